/*
 * Offers a second spin for the prize just won on the event's wheel, and lets a miss be retried.
 * Set names the stake, and the popup then moves from Offered to Won or Missed, with Missed leading
 * back into RunRoulette through OnClickRetry. RunRoulette settles the outcome and records the
 * extra prize before the wheel turns; the animation and ShowResult only reveal it. `stage_` and
 * `stake_` are shared by all these steps, and CanSpin checks both before a spin is started or paid
 * for.
 */
#include "events/roulette/PopupEventJackpot.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/Bonus.h"
#include "shop/minigames/RouletteWheelCompoent.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "state/TimeSystem.h"
#include "state/User.h"

namespace cellworks {
namespace {

// The full multiple, counting the share from the first wheel: a stake of 20 adds 80 here and is
// shown as 100.
constexpr int kJackpotFactor = 5;

int Group() {
  return event::RouletteLevel().jackpot_random_group;
}

}  // namespace

CELLWORKS_COMPONENT(PopupEventJackpot);

void PopupEventJackpot::Bind(Fields& fields) {
  WheelPopup::Bind(fields);
  CELLWORKS_BIND(fields, AdsBtn, VipBtn, ResultObj, RetryTicketBtn, RetryCashBtn, ClaimBtn, RetryTicketImg,
                 RetryTicketText, RetryCashText, RetryCashCntText, DescText, rouletteReward, currentReward,
                 rewardReward, JackPotResultText, CharacterText, host_);
}

void PopupEventJackpot::OnCreate() {
  WheelPopup::OnCreate();
  for (const Ref<Button>& button : {AdsBtn, VipBtn}) {
    // The two buttons differ only in looks; the handler itself asks whether the player is a VIP.
    button->Clicked.Connect(this, [this] { OnClickRouletteRun(); });
  }
  for (const Ref<Button>& button : {RetryTicketBtn, RetryCashBtn}) {
    // RetryJackpot chooses the means of payment and reports it back, so both buttons can share one
    // handler.
    button->Clicked.Connect(this, [this] { OnClickRetry(); });
  }
  ClaimBtn->Clicked.Connect(this, [this] { Hide(); });
}

void PopupEventJackpot::OnShowBefore() {
  WheelPopup::OnShowBefore();
  // Set has to run after this reset. While the stake is empty, CanSpin refuses and OnHideBefore
  // flies nothing.
  stake_ = {};
  stage_ = Stage::Offered;
  retryType = 0;
  SetSpinning(false);
  const bool vip = GameRoot::Instance().ShopSystem.VIP;
  VipBtn->SetActive(vip);
  AdsBtn->SetActive(!vip);
  ResultObj->SetActive(false);
  currentReward->SetActive(false);
  CharacterText->SetText(Localized("str_popup_jackpot_dial"));
  DescText->SetText(Localized("str_popup_desc_jackpot", DefineValue("jackpot_chance_bonus")));
  host_->sprite = Config::GetDynamicIcon(fmt::format("Event_Host_{:02}_0", event::Entered().theme));
  const auto& ticket = Quv::Tables::GetTable<Quv::Item>().GetData(Config::JACKPOT_TICKET);
  RetryTicketImg->sprite = Config::GetDynamicIcon(ticket.icon);
  LoadPieces(Group(), {});
  // Every visit collects the premium pass's tickets of the day.
  User().CheckEnableRetryJackpot();
}

void PopupEventJackpot::OnShowAfter() {
  ShowAfter();
}

void PopupEventJackpot::ShowAfter() {
  GameRoot::Instance().TutorialSystem.StartTutorial("Eleven");
}

void PopupEventJackpot::Set(int curRouletteReward) {
  // The stake is looked up in the jackpot's own pool, so its type and amount come from that row
  // and not from the first wheel's.
  stake_ = Quv::Tables::GetTable<Quv::RandomGroup>().GetData(Group(), curRouletteReward);
  rouletteReward->Set(stake_.reward_type, stake_.reward_idx, stake_.reward_value, true);
}

bool PopupEventJackpot::CanSpin(Stage from) const {
  // A pool that lacks the stake cannot be won, so it takes no ad, ticket or gem.
  return IsShown() && !isSpinning && stage_ == from && Wheel() && stake_.reward_idx != 0;
}

void PopupEventJackpot::OnClickRouletteRun() {
  if (!CanSpin(Stage::Offered)) return;
  const GameRoot& root = GameRoot::Instance();
  // Tested ahead of VIP and ad, so the tutorial's spin shows no ad and is a sure win.
  if (root.TutorialSystem.IsActive()) return RunRouletteSameReward();
  if (root.ShopSystem.VIP) return RunRoulette(-1);
  bonus::WatchAd(Showing(), "jackpot", [this] {
    // The popup may have closed or moved on while the ad played, so the conditions are tested
    // again.
    if (CanSpin(Stage::Offered)) RunRoulette(-1);
  });
}

void PopupEventJackpot::RunRouletteSameReward() {
  if (CanSpin(Stage::Offered)) RunRoulette(stake_.reward_idx);
}

void PopupEventJackpot::OnClickRetry() {
  if (!CanSpin(Stage::Missed)) return;
  // The ticket or the gems are saved with the prize.
  User().SaveTogether([this] {
    const int paidWith = User().RetryJackpot();
    // Nothing was paid, so no spin follows; the retry buttons are drawn anew from the current
    // counts.
    if (paidWith == 0) return SetFailedButton();
    retryType = paidWith;
    RunRoulette(-1);
  });
}

void PopupEventJackpot::RunRoulette(int fixingReward) {
  namespace pool = Quv::RandomGroupExtension;
  // The tutorial passes the stake's own index and thereby skips the draw, while -1 draws from the
  // pool.
  const Quv::RandomGroupData drawn = fixingReward >= 0 ? stake_ : pool::DrawPrize(Group());
  // Winning means the same `reward_idx`; type and amount are not compared.
  stage_ = drawn.reward_idx == stake_.reward_idx ? Stage::Won : Stage::Missed;
  if (stage_ == Stage::Won) {
    // The first wheel has paid one of the five.
    prize_ = User().Owe({{stake_.reward_type, stake_.reward_idx, stake_.reward_value * (kJackpotFactor - 1)}},
                        false);
  }

  // Stops the count-down of an earlier miss, which could otherwise bring the retry buttons back
  // while the wheel turns.
  disposables.Clear();
  SetSpinning(true);
  AdsBtn->SetActive(false);
  VipBtn->SetActive(false);
  ResultObj->SetActive(false);
  currentReward->SetActive(false);
  // Filled while hidden, and revealed by ShowResult once the wheel has stopped.
  currentReward->Set(drawn.reward_type, drawn.reward_idx, drawn.reward_value);
  // The slot only steers the animation. Falling back to slot 0 does not alter the outcome, which
  // `stage_` already holds.
  const int slot = RouletteWheelCompoent::SlotOf(Group(), drawn.reward_idx).value_or(0);
  Wheel()->Spin(slot, Showing(), [this] { ShowResult(); }, {});
}

BigInt PopupEventJackpot::AmountWon() const {
  // A miss leaves the player the single prize of the first wheel, so the result is never less than
  // the stake.
  return stake_.reward_value * (stage_ == Stage::Won ? kJackpotFactor : 1);
}

void PopupEventJackpot::ShowResult() {
  const bool won = stage_ == Stage::Won;
  prize_.Settle();
  SetSpinning(false);
  closeBtn->SetActive(false);
  currentReward->SetActive(true);
  ResultObj->SetActive(true);
  ResultObj->Play(won ? "Success" : "Fail");
  CharacterText->SetText(Localized(won ? "str_jackpot_success_dial" : "str_jackpot_fail_dial"));
  JackPotResultText->SetText(Localized(won ? "str_jackpot_success_title" : "str_jackpot_fail_title"));
  rewardReward->Set(stake_.reward_type, stake_.reward_idx, AmountWon(), won);
  // Both are hidden for a win; on a miss SetFailedButton brings back the one that applies.
  RetryTicketBtn->SetActive(false);
  RetryCashBtn->SetActive(false);
  if (!won) SetFailedButton();

  event::Report("m_roulette_jackpot", {{"result", won ? "1" : "0"},
                                       {"ref", std::to_string(retryType)},
                                       {"idx", std::to_string(stake_.reward_idx)}});
}

void PopupEventJackpot::SetFailedButton() {
  UserDataSystem& user = User();
  // This method runs again after a failed payment and when the count-down ends, so the old
  // subscription is dropped before a new one is made.
  disposables.Clear();
  const bool possible = user.CheckEnableRetryJackpot();
  const int tickets = user.JackpotTicketCnt();
  // Tickets go before gems: with 2 tickets the label reads "2/1" and the gem button stays hidden
  // until none are left.
  RetryTicketBtn->SetActive(tickets > 0);
  RetryTicketText->SetText(fmt::format("{}/1", tickets));
  RetryCashBtn->SetActive(tickets <= 0);
  RetryCashBtn->SetInteractable(possible);
  RetryCashText->SetText(std::to_string(DefineValue("jackpot_retry_gem_cost")));
  RetryCashCntText->SetText(
      fmt::format("{} {}", Localized("str_remaining_chance"), user.RemainJackpotRetryCnt()));
  // The count-down appears only when the retries are used up. If something else prevents a retry,
  // the remaining number stays on show.
  if (!possible && user.RemainJackpotRetryCnt() <= 0) {
    user.JackpotRetryResetTime.Subscribe(disposables, [this] { DrawResetTime(); });
  }
}

void PopupEventJackpot::DrawResetTime() {
  // The stored moment decides, not the count-down: a check moves it to tomorrow at once.
  const TimeSpan left = User().JackpotRetryNextResetTime() - TimeSystem::GetCurTime();
  // The reset time has passed, so the buttons and the remaining count are worked out afresh.
  if (left.ticks <= 0) return SetFailedButton();
  RetryCashCntText->SetText(Localized("str_reset_in") + " " +
                            Quv::Utility::GetTimeStringFormattingShort(left.WholeSeconds()));
}

void PopupEventJackpot::OnHideBefore() {
  WheelPopup::OnHideBefore();
  disposables.Clear();
  if (stake_.reward_idx == 0) return;
  // The first wheel skips its own reward popup when it leads here, so this flight shows the whole
  // amount: the single stake after a miss or without a spin, five times it after a win.
  UtilityVellory::PlayGoodsEffect(rewardReward->GetNode().WorldPosition(), stake_.reward_type,
                                  stake_.reward_idx, AmountWon(), [] { User().RefreshUICurrency(); });
}

}  // namespace cellworks
