/*
 * Sells spins of the event's wheel for roulette coins and passes each prize on to a reward popup
 * or to the jackpot. A click draws the prize, then takes the coins and records the prize as owed
 * in one save, all before the wheel moves. The animation then ends in HandOver, which decides
 * where the prize is shown. The price and the run button follow the coin balance for as long as
 * the popup is showing.
 */
#include "events/roulette/PopupEventRoulette.h"

#include "app/Utility.h"
#include "app/rewards/RewardIcons.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/RandomGroupExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/roulette/PopupEventJackpot.h"
#include "events/widgets/ThemedPiece.h"
#include "progress/quests/QuestSystem.h"
#include "shop/minigames/RouletteWheelCompoent.h"
#include "shop/packages/PackageBannerComponent.h"
#include "shop/rewards/OwedReward.h"
#include "shop/rewards/PopupReward.h"
#include "state/User.h"

namespace cellworks {
namespace {

Color ThemeColor(std::string_view prefix) {
  // The theme is padded to two digits: theme 3 with "Event_TextColor_Desc_" gives
  // "Event_TextColor_Desc_03".
  return Config::GetColor(fmt::format("{}{:02}", prefix, event::Entered().theme));
}

int SpinsPerJackpot() {
  return DefineValue("jackpot_chance_roulette_count");
}

}  // namespace

CELLWORKS_COMPONENT(PopupEventRoulette);

void PopupEventRoulette::Bind(Fields& fields) {
  WheelPopup::Bind(fields);
  CELLWORKS_BIND(fields, runBtn, coinImage, coinImage2, priceText, descText, goodsTrans, banner);
}

void PopupEventRoulette::OnCreate() {
  WheelPopup::OnCreate();
  runBtn->Clicked.Connect(this, [this] { OnClickRouletteRun(); });
}

void PopupEventRoulette::OnShowBefore() {
  WheelPopup::OnShowBefore();
  CompSpinning = false;
  SetSpinning(false);
  runBtn->SetActive(true);
  banner->Init();
  coinImage->sprite = coinImage2->sprite = RouletteCoinIcon();
  descText->SetText(Localized("str_event_roulette_desc", SpinsPerJackpot()));
  descText->color = ThemeColor("Event_TextColor_Desc_");

  // The coin label is part of the loaded piece, so its first text has to wait for this callback.
  goodsTrans->Load(event::Entered().theme, [this] { ShowOwnedCoins(); });
  // The run button needs a wheel to be enabled, so price and button are judged again once the
  // pieces are there.
  LoadPieces(event::RouletteLevel().random_group, [this] { SetPriceInfo(); });
  User().EvtRouletteCoin.Subscribe(Showing(), [this] {
    ShowOwnedCoins();
    SetPriceInfo();
  });
  event::Report("m_roulette_open");
}

void PopupEventRoulette::ShowOwnedCoins() const {
  const Ref<Label> ownCurrency = goodsTrans->Find<Label>();
  // The coin subscription can call this before the themed piece has loaded; the load callback then
  // fills the label.
  if (!ownCurrency) return;
  ownCurrency->SetText(Quv::Utility::CalculateMoneyToString(User().EvtRouletteCoin.Get()));
  ownCurrency->color = ThemeColor("Event_TextColor_Goods_");
}

void PopupEventRoulette::SetPriceInfo() const {
  const BigInt price = event::SpinPrice();
  priceText->SetText(Quv::Utility::CalculateMoneyToString(price));
  runBtn->SetInteractable(Wheel() && User().EvtRouletteCoin.Get() >= price);
}

void PopupEventRoulette::OnClickRouletteRun() {
  UserDataSystem& user = User();
  const BigInt price = event::SpinPrice();
  // The button's state alone is not relied on: popup, wheel and balance are tested again at the
  // click.
  if (!IsShown() || isSpinning || !Wheel() || price > user.EvtRouletteCoin.Get()) return;
  const int group = event::RouletteLevel().random_group;
  const Quv::RandomGroupData prize = Quv::RandomGroupExtension::DrawPrize(group);
  const auto slot = RouletteWheelCompoent::SlotOf(group, prize.reward_idx);
  // The slot is found before anything is charged, so a prize that the wheel does not show costs no
  // coins.
  if (!slot) return;

  event::Report("m_roulette_hit");
  OwedReward owed;
  // Price, spin count, quest progress and debt belong to one save, so that the coins are not
  // recorded as spent without the prize being owed.
  user.SaveTogether([&] {
    user.ConsumeRouletteCoin(price);
    user.EvtRouletteData.IncreaseRouletteCnt();
    QuestSystem::AddActiveQuestValue(QuestSystem::RouletteSpins, 1, true);
    owed = OwedReward(prize.reward_type, prize.reward_idx, prize.reward_value);
  });
  prize_ = owed.Debt();
  SetSpinning(true);
  runBtn->SetActive(false);
  CompSpinning = false;
  // The first callback marks the stop and the second hands the prize over. `owed` is captured by
  // value because it must outlive this click.
  Wheel()->Spin(
      *slot, Showing(), [this] { CompSpinning = true; },
      [this, owed, idx = prize.reward_idx] { HandOver(owed, idx); });
}

void PopupEventRoulette::HandOver(const OwedReward& prize, int rewardIdx) {
  SetSpinning(false);
  runBtn->SetActive(true);
  Wheel()->rouletteWheelTween->SetActive(false);
  SetPriceInfo();

  // The first test guards the modulo against a setting of 0, which turns the jackpot off. With a
  // setting of 10, counts of 10 and 20 lead to it.
  if (SpinsPerJackpot() > 0 && User().EvtRouletteData.JackPotCheckCnt % SpinsPerJackpot() == 0) {
    // The debt is settled here because this path returns without opening the PopupReward that
    // would present the prize.
    prize_.Settle();
    Screens().OpenUI<PopupEventJackpot>(this,
                                        [rewardIdx](PopupEventJackpot& popup) { popup.Set(rewardIdx); });
    return;
  }
  Screens().OpenUI<PopupReward>(User(), prize.Presenter(PopupReward::REWARD_TYPE::NORMAL));
}

}  // namespace cellworks
