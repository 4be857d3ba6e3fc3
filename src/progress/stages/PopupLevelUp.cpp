/*
 * Presents the move from the previous stage to the one in play, which must already have advanced.
 */
#include "progress/stages/PopupLevelUp.h"

#include "app/GameRoot.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupLevelUp);

void PopupLevelUp::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, prevLevelText, nextLevelText, nextBuffInfo, nextBuffDesc);
}

void PopupLevelUp::Init() const {
  const int stage = GameRoot::CurStageIdx();
  // The bonus belongs to the stage that was cleared, one below the current. Whole division turns
  // 200 into x2, and 250 into x2 as well.
  const int factor = Quv::Tables::GetTable<Quv::StageClear>().GetData(stage - 1).buff_value_1 / 100;
  prevLevelText->SetText(FormatText("Lv.{0}", stage - 1));
  nextLevelText->SetText(FormatText("Lv.{0}", stage));
  nextBuffInfo->SetText(FormatText("x{0}", factor));
  nextBuffDesc->SetText(Localized("str_levelup_desc", factor));
}

}  // namespace cellworks
