/*
 * Fills one row of a reward list with an icon, a name and a count.
 */
#include "app/rewards/GoodsItem.h"

#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(GoodsItem);

void GoodsItem::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, iconImage, itemName, cntText);
}

void GoodsItem::SetData(int itemType, int itemIdx, int itemCnt) const {
  // Another type gets an empty name and keeps the icon it had, but its count still shows, as "x5"
  // for 5.
  const bool known = itemType == Config::Currency || itemType == Config::Item;
  if (known) iconImage->sprite = Config::GetRewardIcon(itemType, itemIdx);
  itemName->SetText(known ? Quv::LocalizeExtension::GetItemName(itemType, itemIdx) : std::string());
  cntText->SetText(FormatText("x{0}", itemCnt));
}

}  // namespace cellworks
