/*
 * Runs one spin at a time of the current stage's wheel. OnClickRouletteRun draws the prize first,
 * charges the coins and records the prize as owed, and only then starts the wheel, so the turning
 * merely shows a result that is already settled. When the wheel has rested, HandOver opens the
 * reward popup with the owed prize. isSpinning links the steps: it goes with the swap of the run
 * and skip buttons and blocks both a second spin and Hide.
 */
#include "shop/minigames/PopupRoulette.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/minigames/RouletteWheelCompoent.h"
#include "shop/rewards/OwedReward.h"
#include "shop/rewards/PopupReward.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

const Quv::RouletteData& StageWheel() {
  return Quv::Tables::GetTable<Quv::Roulette>().GetData(GameRoot::Instance().UserData.StageIdx.Get());
}

bool IsFree() {
  return GameRoot::Instance().TutorialSystem.IsActive();
}

}  // namespace

CELLWORKS_COMPONENT(PopupRoulette);

void PopupRoulette::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, skipBtn, runBtn, priceText, ownCurrency, wheelInfo);
}

void PopupRoulette::OnCreate() {
  UIBase::OnCreate();
  runBtn->Clicked.Connect(this, [this] { OnClickRouletteRun(); });
  skipBtn->Clicked.Connect(this, [this] { OnRouletteSkip(); });
}

void PopupRoulette::OnShowBefore() {
  UIBase::OnShowBefore();
  CompSpinning = false;
  SetSpinning(false);
  // Comes before the coin subscription, whose callback compares the coins with need_price.
  SetPriceInfo();
  wheelInfo->SetInfo(StageWheel().random_group);
  GameRoot::Instance().UserData.RouletteCoin.Subscribe(
      Showing(), [this](const BigInt& coin) { ChangeRouletteCoin(coin); });
  analytics::Send("m_roulette_open", {{"season", "000"}});
}

void PopupRoulette::Hide() {
  // Guards against closings that do not come from the disabled close button.
  if (!isSpinning) UIBase::Hide();
}

void PopupRoulette::SetPriceInfo() {
  need_price = StageWheel().cost;
  priceText->SetText(Quv::Utility::CalculateMoneyToString(need_price));
  wheelInfo->rouletteWheelTween->SetActive(false);
}

// Owning exactly the price is enough: at a cost of 100, 99 coins leave the button off and 100
// light it.
void PopupRoulette::ChangeRouletteCoin(const BigInt& coin) const {
  ownCurrency->SetText(Quv::Utility::CalculateMoneyToString(coin));
  runBtn->SetInteractable(coin >= need_price || IsFree());
}

void PopupRoulette::SetSpinning(bool spinning) {
  isSpinning = spinning;
  closeBtn->SetInteractable(!spinning);
  runBtn->SetActive(!spinning);
  skipBtn->SetActive(spinning);
  skipBtn->SetInteractable(true);
}

void PopupRoulette::OnClickRouletteRun() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (isSpinning || !IsShown()) return;
  // The button can still be lit from a tutorial that has ended.
  if (need_price > user.RouletteCoin.Get() && !IsFree()) return ChangeRouletteCoin(user.RouletteCoin.Get());

  const int group = StageWheel().random_group;
  const Quv::RandomGroupData prize = Quv::RandomGroupExtension::DrawPrize(group);
  const std::optional<int> slot = RouletteWheelCompoent::SlotOf(group, prize.reward_idx);
  // Leaves before anything is charged. It also ends here when the drawn prize is not among the
  // rows the wheel shows.
  if (!slot) return log::Warn("Stage {} has no wheel to spin", user.StageIdx.Get());

  analytics::Send("m_roulette_hit", {{"season", "000"}});
  OwedReward owed;
  // The charge and the prize belong in one save: apart, a kill in between could take the coins and
  // leave no prize.
  user.SaveTogether([&] {
    if (!IsFree()) user.ConsumInGameRouletteCoin(need_price);
    owed = OwedReward(prize.reward_type, prize.reward_idx, prize.reward_value);
  });
  CompSpinning = false;
  SetSpinning(true);
  wheelInfo->Spin(
      *slot, this, [this] { CompSpinning = true; }, [this, owed] { HandOver(owed); });
}

void PopupRoulette::OnRouletteSkip() const {
  // One skip per spin; SetSpinning enables the button again for the next.
  skipBtn->SetInteractable(false);
  wheelInfo->Skip();
}

void PopupRoulette::HandOver(const OwedReward& prize) {
  SetSpinning(false);
  SetPriceInfo();
  Screens().OpenUI<PopupReward>(GameRoot::Instance(),
                                prize.Presenter(PopupReward::REWARD_TYPE::INGAME_ROULETTE));
}

}  // namespace cellworks
