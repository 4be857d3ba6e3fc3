/*
 * Shows a chest's odds and prices and sells one or ten draws from it. Set fills the popup from the
 * chest's row. Each try builds a fresh ChestPrice, and payment, draw and the debt for the cards go
 * into one save. PopupGacha then opens, closes this popup, claims that debt and takes over the
 * cards and later retries.
 */
#include "cards/draws/PopupChest.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/CardLook.h"
#include "cards/draws/ChestDraw.h"
#include "cards/draws/ChestPrice.h"
#include "data/LocalizeExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "progress/quests/QuestSystem.h"
#include "shop/rewards/PopupInsufficient.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

const Quv::ShopChestData& ChestOf(int chestIdx) {
  return Quv::Tables::GetTable<Quv::ShopChest>().GetData(chestIdx);
}

// Counts the draws towards quests before making them. Any number other than 1 draws ten.
PopupGacha::Cards DrawAndCount(int chestIdx, int draws) {
  QuestSystem::AddActiveQuestValue(QuestSystem::OpenChests, draws, false);
  return draws == 1 ? ChestDraw::One(ChestOf(chestIdx)) : ChestDraw::Ten(ChestOf(chestIdx));
}

}  // namespace

CELLWORKS_COMPONENT(PopupChest);

void PopupChest::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, tooltip, tooltipBtn, OneTryBtn, TenTryBtn, NormalRateText, RareRateText,
                 UniqueRateText, OneTryItemCnt, TenTryItemCnt, HaveItemCnt, OneTryItemIcon, TenTryItemIcon,
                 HaveItemIcon, BoxIcon, TitleText, DescText, TenGachaDescText);
}

void PopupChest::OnCreate() {
  UIBase::OnCreate();
  OneTryBtn->Clicked.Connect(this, [this] { OnClickOneTry(); });
  TenTryBtn->Clicked.Connect(this, [this] { OnClickTenTry(); });
  tooltipBtn->Clicked.Connect(this, [this] { OnClickTooltip(); });
}

void PopupChest::Set(int _chestIdx) {
  chestIdx = _chestIdx;
  const Quv::ShopChestData& chest = ChestOf(chestIdx);
  TitleText->SetText(Localized(chest.name));
  DescText->SetText(Localized(chest.desc));
  BoxIcon->sprite = Config::GetShopIcon(chest.img);
  // Grades outside 1 to 3 leave the guarantee line blank.
  const bool namesGrade = chest.guarantee_grade >= 1 && chest.guarantee_grade <= 3;
  TenGachaDescText->SetText(
      namesGrade ? Localized("str_guarantee", CardLook::GradeName(chest.guarantee_grade)) : "");

  const auto odds = Quv::RandomGroupExtension::GetRateByGrade(chest.random_group);
  NormalRateText->SetText(Localized("str_grade_01_ratio", odds.normalRatio));
  RareRateText->SetText(Localized("str_grade_02_ratio", odds.rareRatio));
  UniqueRateText->SetText(Localized("str_grade_03_ratio", odds.uniqueRatio));
  tooltip->SetActive(false);

  const ChestPrice one(chestIdx, 1);
  one.Draw(*OneTryItemIcon, *OneTryItemCnt);
  ChestPrice(chestIdx, ChestDraw::kTenDraws).Draw(*TenTryItemIcon, *TenTryItemCnt);
  HaveItemIcon->sprite = Config::GetRewardIcon(Config::Item, chest.price_idx);
  // The keys held are shown even when they do not cover the price and the buttons ask for gems.
  HaveItemCnt->SetText(std::to_string(one.KeysHeld()));
}

void PopupChest::OnClickTooltip() const {
  tooltip->SetActive(true);
  tooltip->Play("Show");
}

void PopupChest::OnClickOneTry() {
  OnClickTry(1);
}

void PopupChest::OnClickTenTry() {
  OnClickTry(ChestDraw::kTenDraws);
}

void PopupChest::OnClickTry(int draws) {
  // Worked out anew, because the keys or gems may have changed since Set drew the prices.
  const ChestPrice price(chestIdx, draws);
  if (!price.CanPay()) {
    return PopupInsufficient::Open(Config::CASH_ITEM_IDX, Guard(Showing(), [this] { Hide(); }));
  }
  // Asked after the price check, so a try the player cannot afford does not reach it.
  if (!ActOnce()) return;
  UserDataSystem& user = GameRoot::Instance().UserData;
  PopupGacha::Cards cards;
  OwedGrant owed;
  // Saved as one, so the player cannot have paid without being owed the cards, even if the next
  // popup never opens.
  user.SaveTogether([&] {
    price.Pay();
    cards = DrawAndCount(chestIdx, draws);
    owed = PopupGacha::Owe(cards);
  });
  // GameRoot owns the opening because this popup closes in the middle of it. For the same reason
  // the lambda copies the chest index and does not hold this popup.
  Screens().OpenUI<PopupGacha>(GameRoot::Instance(), [chest = chestIdx, draws, cards, owed](PopupGacha& box) {
    Screens().CloseUI<PopupChest>();
    GameRoot::Instance().UserData.SaveTogether([&] {
      // Set owes the cards again through MoreOpenGacha, so the first debt must be claimed
      // beforehand, in the same save. If the claim fails, the box closes without showing them.
      if (!owed.Claim()) return box.Close();
      box.Set(chest, cards, [&box, chest] { box.MoreOpenGacha(DrawAndCount(chest, 1)); });
      // A single draw may be repeated for keys or gems; after ten, -1 turns that button off.
      box.SetRetryType(false, draws == 1 ? chest : -1);
    });
  });
}

}  // namespace cellworks
