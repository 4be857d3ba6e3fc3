/*
 * Draws one card at its present and next level and sells the step between them. Open hands the
 * table row to SetData, and DrawInfo fills the parts common to all cards before it branches by
 * type into DrawLevels. UpgradeCard checks the price against the player's live record, pays and
 * levels up in one save, then opens the celebration and redraws. Once the celebration closes,
 * ShowOnMap clears the card popups away and hands over to SeatPresentation. SetData has to come
 * before anything is drawn or bought.
 */
#include "cards/detail/PopupCardUpgrade.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "cards/CardLook.h"
#include "cards/CardProgress.h"
#include "cards/ItemCard.h"
#include "cards/PopupCardInventory.h"
#include "cards/SeatPresentation.h"
#include "cards/detail/PopupLevelUpCard.h"
#include "cards/equip/PopupEquipCard.h"
#include "data/CardExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/rewards/PopupCharge.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// LevelBlock::Draw reads this row for cards of each type, although only stake-out cards show the
// time in it.
const Quv::CardUpgrade_ProduceData& ProductionOf(const Quv::CardData& card) {
  return Quv::Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(card.idx);
}

}  // namespace

CELLWORKS_COMPONENT(PopupCardUpgrade);

void PopupCardUpgrade::Open(int cardIdx, const Owner& owner, Action onClose) {
  const auto& card = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  // The row is captured by reference and SetData keeps its address, so table rows have to stay in
  // place for as long as the popup uses them.
  Screens().OpenUI<PopupCardUpgrade>(
      owner, [&card](PopupCardUpgrade& popup) { popup.SetData(card); }, std::move(onClose));
}

void PopupCardUpgrade::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, TitleText, GradeText, TypeText, typeIcon_, CardItem, SkillObj, spBuffTargetImg,
                 spBuffIcon, spBuffValue, arrowObj, RemainTimeObj, remainTimeTxt, PriceText, upgradeBtn,
                 upgradeCurrencyIcon, levelPosX, min_width, max_width);
  // Both blocks share one set of field names and differ by prefix: "cur" reads curLevelObj where
  // "next" reads nextLevelObj.
  const auto bindBlock = [&fields](const std::string& prefix, LevelBlock& block) {
    fields.Read(prefix + "LevelObj", block.root);
    fields.Read(prefix + "LevelTxt", block.levelTxt);
    fields.Read(prefix + "BuffName", block.buffName);
    fields.Read(prefix + "BuffValue", block.buffValue);
    fields.Read(prefix + "BuffIcon", block.buffIcon);
    fields.Read(prefix + "StakeOutCoolTime", block.coolTime);
  };
  bindBlock("cur", cur_);
  bindBlock("next", next_);
}

void PopupCardUpgrade::OnCreate() {
  UIBase::OnCreate();
  upgradeBtn->Clicked.Connect(this, [this] { UpgradeCard(); });
}

void PopupCardUpgrade::SetData(const Quv::CardData& card) {
  mInfo = &card;
  DrawInfo();
}

// Runs again after a purchase and when PopupCharge closes, so it must leave nothing over from the
// draw before.
void PopupCardUpgrade::DrawInfo() {
  TitleText->SetText(Localized(mInfo->name));
  CardItem->Init(mInfo->idx, false);
  CardItem->CardBGtoFrameColor();
  GradeText->SetText(CardLook::GradeName(mInfo->grade));
  TypeText->SetText(Localized(fmt::format("str_card_type_{:02}", mInfo->type)));
  typeIcon_->sprite = CardLook::TypeIcon(mInfo->type);

  // A negative buff_object hides the whole block, whatever the sprites below are set to.
  SkillObj->SetActive(mInfo->buff_object >= 0);
  spBuffTargetImg->sprite = CardLook::RoomIcon(mInfo->buff_object);
  spBuffIcon->sprite = CardLook::BuffIcon(mInfo->buff_type);
  spBuffValue->SetText(CardLook::Multiplier(mInfo->buff_value));

  // Without this, a redraw would leave the earlier countdown subscribed beside the new one.
  disposables.Clear();
  switch (mInfo->type) {
    case Config::MiniGame: return SetMinigameBuffInfo();
    case Config::StakeOut: return SetStakeOutBuffInfo();
    default: return SetBuffInfo();
  }
}

void PopupCardUpgrade::LevelBlock::Draw(const Quv::CardData& card, int level) const {
  levelTxt->SetText(fmt::format("Lv.{}", level));
  buffName->SetText(CardLook::BonusName(card));
  buffIcon->sprite = CardLook::BonusIcon(card);
  buffValue->SetText(CardLook::BonusValue(card, level));
  // The bonus name and the clock stand in for each other by type. Both are switched on each draw,
  // because the block may have shown another type before.
  buffName->SetActive(card.type != Config::StakeOut);
  coolTime->GetNode().Parent()->SetActive(card.type == Config::StakeOut);
  coolTime->SetText(Quv::Utility::GetTimeStringFormattingShort(ProductionOf(card).time));
}

void PopupCardUpgrade::DrawLevels(int level) const {
  const bool top = IsTopLevel(level);
  cur_.Draw(*mInfo, level);
  // With the default sizes, a card below the top has its block at x -155 and 250 wide, beside the
  // arrow and the next level. At the top it stands alone at x 0, 560 wide.
  cur_.root->anchoredPosition.x = top ? 0 : levelPosX;
  cur_.root->sizeDelta.x = top ? max_width : min_width;
  arrowObj->SetActive(!top);
  next_.root->SetActive(!top);
  if (!top) next_.Draw(*mInfo, level + 1);

  // The price belongs to the level being left: at level 4 it is the cost of reaching 5.
  const int price = Quv::CardExtension::GetUpgradeData(mInfo->idx, level).needCurrency;
  upgradeCurrencyIcon->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  upgradeBtn->SetInteractable(!top);
  PriceText->SetText(top ? "MAX" : Quv::Utility::CalculateMoneyToString(price));
}

void PopupCardUpgrade::SetBuffInfo() {
  DrawLevels(CardProgress::Of(mInfo->idx).level);
  RemainTimeObj->SetActive(false);
}

void PopupCardUpgrade::SetStakeOutBuffInfo() {
  DrawLevels(CardProgress::Of(mInfo->idx).level);
  RemainTimeObj->SetActive(true);
  const Ref<ManagerData> owned = GameRoot::Instance().UserData.GetManagerData(mInfo->idx);
  // A card the player does not own has no record to follow, so no countdown is subscribed.
  if (!owned) return;
  owned->RemainTimeProperty.Subscribe(disposables, [this](int elapsed) { UpdateRemainTime(elapsed); });
}

void PopupCardUpgrade::UpdateRemainTime(int elapsed) const {
  // With a time of 600, 450 elapsed leaves 150, while 700 elapsed gives -100 and is shown as 0.
  // The subtraction is done in 64 bits so that it cannot overflow.
  const int left = Saturate32(int64_t{ProductionOf(*mInfo).time} - elapsed);
  remainTimeTxt->SetText(Quv::Utility::GetTimeStringFormattingShort(std::max(left, 0)));
}

bool PopupCardUpgrade::IsTopLevel(int level) const {
  return Quv::CardExtension::IsTopLevel(mInfo->idx, level);
}

void PopupCardUpgrade::UpgradeCard() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const int idx = mInfo->idx;
  const Ref<ManagerData> owned = user.GetManagerData(idx);
  // The level is read from the record rather than from what is drawn. The loading check keeps a
  // second tap from buying another level while the celebration is still on its way.
  if (!owned || IsTopLevel(owned->ManagerLv) || Screens().IsLoading<PopupLevelUpCard>()) return;

  // Taken before the level changes, since the price depends on it. The spending report below needs
  // this same price.
  const Config::CardUpgradeInfo need = Quv::CardExtension::GetUpgradeData(idx, owned->ManagerLv);
  // Either shortage, of copies or of hotdogs, leads to PopupCharge, and nothing has been taken by
  // then. Closing it redraws this popup.
  if (owned->ManagerCount < need.needCard || user.Hotdog.Get() < need.needCurrency) {
    return Screens().OpenUI<PopupCharge>(
        Showing(), [idx](PopupCharge& popup) { popup.SetData(idx); }, [this] { DrawInfo(); });
  }

  const int roomIdx = Quv::CardExtension::getEquipRoom(idx);
  const auto isAuto = [&] { return roomIdx > 0 && user.isRoomAuto(roomIdx); };
  // Has to be asked before the level-up, or a room that has just become automatic could not be
  // told from one that already was.
  const bool wasAuto = isAuto();
  // Payment and level go into one save, so that neither is stored without the other.
  user.SaveTogether([&] {
    user.ConsumHotDog(need.needCurrency);
    owned->ManagerLevelUp();
  });
  // An ordinary room announces automation only when this level brought it about. A roulette
  // announces it whenever it is automatic afterwards: automatic before and after gives false for a
  // room, true for a roulette.
  const bool setAuto = isAuto() && (!wasAuto || mInfo->type == Config::Roulette);

  // The map has to wait for the celebration to close, while the redraw below shows the new level
  // underneath it at once.
  Screens().OpenUI<PopupLevelUpCard>(
      Showing(), [idx](PopupLevelUpCard& popup) { popup.Show(idx); },
      [this, roomIdx, setAuto] { ShowOnMap(roomIdx, setAuto); });
  DrawInfo();
  // ManagerLv has already risen here, so the report carries the level reached.
  analytics::SendWithStage("m_upgrade_card", {{"grade", std::to_string(mInfo->grade)},
                                              {"idx", std::to_string(idx)},
                                              {"lv", std::to_string(owned->ManagerLv)}});
  analytics::SendWithStage("m_spend_hotdog",
                           {{"quantity", std::to_string(need.needCurrency)}, {"ref", "upgrade_card"}});
  if (roomIdx > 0) SeatPresentation::RefreshSeats(roomIdx);
}

void PopupCardUpgrade::ShowOnMap(int roomIdx, bool setAuto) {
  const bool isStakeOut = mInfo->type == Config::StakeOut;
  // A seated card or a stake-out card has something to show on the map. For any other card this
  // popup stays open for the next purchase.
  if (!isStakeOut && roomIdx <= 0) return;

  // The card popups go first, so that the map is in view when the animation starts. mInfo outlives
  // the hiding, which drops no more than the subscriptions.
  Hide();
  Screens().CloseUI<PopupCardInventory>();
  Screens().CloseUI<PopupEquipCard>();
  if (isStakeOut) return SeatPresentation::PlayStakeOutLevelUpAni(mInfo->idx);
  if (mInfo->type == Config::Roulette) return SeatPresentation::PlayRouletteLevelUpAni(roomIdx, setAuto);
  SeatPresentation::PlayLevelUpAni(roomIdx, setAuto);
}

}  // namespace cellworks
