/*
 * Fills the list with a row for each ability whenever the popup is about to show, then keeps the
 * coin count and the buttons in step with the player's coins.
 */
#include "progress/abilities/PopupAbility.h"

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "progress/abilities/ItemAbility.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupAbility);

void PopupAbility::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, minigameCoinTxt, scrollView, itemBuff);
}

void PopupAbility::OnShowBefore() {
  UIBase::OnShowBefore();
  const auto& abilities = Quv::Tables::GetTable<Quv::Ability>().DataList();
  const auto rows = buffList.Show(abilities.size(), itemBuff, scrollView->Content());
  // A row needs its ability before any coin change reaches it, because `UpdateBtnActive` reads the
  // price from it.
  for (size_t i = 0; i < abilities.size(); ++i) rows[i]->SetInfo(abilities[i].idx);
  GameRoot::Instance().UserData.MiniCoin.Subscribe(Showing(),
                                                   [this](int value) { UpdateMinigameCoin(value); });
}

void PopupAbility::UpdateMinigameCoin(int value) const {
  minigameCoinTxt->SetText(std::to_string(value));
  // Coins affect only whether a level can be bought; the rows' texts follow the level.
  for (const Ref<ItemAbility>& row : buffList.Shown()) row->UpdateBtnActive();
}

}  // namespace cellworks
