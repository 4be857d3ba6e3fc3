/*
 * Queues the popups and tutorials that greet the player once a mode has loaded, and runs them one
 * after another. LoadInitPopups empties SeqUIEvent, refills it in the order of showing and starts
 * the first entry. Each later entry waits until NextEventQueue or ResumeEventQueue is called.
 * Whether an entry is wanted is decided when it is queued, while a reward for time away is claimed
 * when its popup is filled.
 */
#include "world/InGameBase.h"
#include "app/GameRoot.h"
#include "cards/draws/PopupGacha.h"
#include "data/DefineExtension.h"
#include "events/EventManager.h"
#include "events/EventRules.h"
#include "events/ladder/PopupEventEnd.h"
#include "events/ladder/PopupEventReward.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "progress/stages/EventGate.h"
#include "shop/bonuses/PopupAdsTime.h"
#include "shop/bonuses/PopupOfflineReward.h"
#include "shop/packages/Packages.h"
#include "shop/packages/PopupPackage.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/TimeAway.h"

namespace cellworks {
namespace {

// The badge is up while another ad's worth of boost still fits.
void RefreshBoostBadge(const GameRoot& game) {
  const int additions = PopupAdsTime::AdditionsLeft(game.UserData.RemainBoostTimeProperty.Get());
  // A boost end time that is not set raises the badge whatever the remaining time says.
  game.NotificationSystem.SetOnceNotification(NotificationCategory::BoostCnt,
                                              !game.UserData.GetBoostEndTime().IsSet() || additions >= 1);
}

bool IsOnOffer(const PackageData& package) {
  const Quv::ShopPackageData& row = packages::Row(package.PackageIdx);
  return package.RemainTimeProperty.Get() >= 1 && row.type != packages::kDaily &&
         !packages::IsSoldOut(row, &package);
}

}  // namespace

void InGameBase::AddUISequence(Action openAction) {
  SeqUIEvent.push_back(std::move(openAction));
}

// Sets the waiting entries aside, lets add fill an empty queue and puts them back behind. If X and
// Y wait and add queues A and B, the order becomes A, B, X, Y, so the new entries keep their own
// order too.
void InGameBase::QueueFirst(const Action& add) {
  const std::deque<Action> waiting = std::exchange(SeqUIEvent, {});
  add();
  SeqUIEvent.insert(SeqUIEvent.end(), waiting.begin(), waiting.end());
}

void InGameBase::NextEventQueue() {
  if (SeqUIEvent.empty()) return;
  // Taken off the queue before it runs, so that an entry which itself adds to or advances the
  // queue does not meet itself again.
  const Action entry = std::move(SeqUIEvent.front());
  SeqUIEvent.pop_front();
  // Forgets the previous entry's screen, so that ResumeEventQueue does not judge by it when the
  // new entry opens none.
  queuedScreen_ = nullptr;
  Run(entry);
}

// Moves on unless a queued screen is still up, so that a tutorial's end does not put the next
// popup over one that is showing.
void InGameBase::ResumeEventQueue() {
  if (!queuedScreen_ || !queuedScreen_->IsShown()) NextEventQueue();
}

void InGameBase::QueueTutorial(std::string key) {
  AddUISequence([this, key = std::move(key)] {
    TutorialSystem& tutorials = GameRoot::Instance().TutorialSystem;
    // Set before the start, so that the callback is in place even if the tutorial ends within
    // StartTutorial.
    tutorials.OnActiveTutoEnd = Guard(this, [this] { ResumeEventQueue(); });
    tutorials.StartTutorial(key);
  });
}

// Queues at most one package, the first match, and keeps its index rather than the data object.
void InGameBase::QueuePackageOffer() {
  if (const Ref<PackageData> offer =
          GameRoot::Instance().UserData.CurShopData().packageDatas.Find(IsOnOffer)) {
    AddUISequence<PopupPackage>([idx = offer->PackageIdx](PopupPackage& popup) { popup.Set(idx); });
  }
}

void InGameBase::QueueOfflineReward(int seconds, bool isRoulette) {
  const OwedGrant owed = PopupOfflineReward::Owe(seconds, isRoulette);
  const auto fill = [=](PopupOfflineReward& popup) {
    // Claiming and filling share one save. If the claim returns false, the popup closes instead of
    // showing a reward.
    GameRoot::Instance().UserData.SaveTogether(
        [&] { owed.Claim() ? popup.Set(seconds, isRoulette) : popup.Close(); });
  };
  AddUISequence<PopupOfflineReward>(fill, {}, isRoulette);
}

void InGameBase::QueueUnseenCards() {
  PopupGacha::Cards cards;
  for (const OwedGoods& card : GameRoot::Instance().UserData.TakeUnseenCards()) {
    PopupGacha::Merge(cards, {card.idx, Saturate32(card.count)});
  }
  if (cards.empty()) return;
  AddUISequence<PopupGacha>([cards](PopupGacha& popup) { popup.ShowGranted(cards); });
}

void InGameBase::LoadInitPopups() {
  const GameRoot& game = GameRoot::Instance();
  const UserDataSystem& player = game.UserData;
  // Entries left from an earlier load go first, before anything is queued below.
  SeqUIEvent.clear();
  RefreshBoostBadge(game);
  // The draw that was cut short comes before what is new.
  QueueUnseenCards();
  QueueTimeAway();

  if (GameRoot::isEventMode) {
    QueueTutorial("Ten");
    // The offer waits for a later visit if this one still has to run the tutorial.
    if (player.Tutorial.Contains("Ten")) QueuePackageOffer();
    return NextEventQueue();
  }

  const int enteredEvent = player.EventIdx.Get();
  const int openEvent = game.EventManager.current_opend_event_idx;
  if (player.HasBankedEventRewards()) AddUISequence<PopupEventReward>();
  // Until the clock has seen the player's event end, its data is kept and no other event is offered.
  const bool keepsEvent = enteredEvent > 0 && !event::EnteredHasEnded();
  if (event::EnteredHasEnded() && enteredEvent != openEvent) AddUISequence<PopupEventEnd>();

  // An invitation is queued ahead of the package offer and rules out the "Thirteen" tutorial,
  // which would come after it.
  const bool invitesToEvent = HasReachedEvents() && openEvent > 0 && game.EventManager.isStartEvent() &&
                              openEvent != enteredEvent && !keepsEvent;
  if (invitesToEvent) QueueTutorial("Nine");
  QueuePackageOffer();
  if (!invitesToEvent && player.StageIdx.Get() > 1) QueueTutorial("Thirteen");
  NextEventQueue();
}

// Stricter than the rule on returning from the background: the absence must last twice the minimum.
void InGameBase::QueueTimeAway() {
  UserDataSystem& player = GameRoot::Instance().UserData;
  const DateTime left = player.GetUserLastLoginTime();
  // A login time that is not set counts as no absence, so it pays nothing.
  const int64_t away = left.IsSet() ? (TimeSystem::GetCurTime() - left).WholeSeconds() : 0;
  const int64_t minimum = DefineValue("offline_min_time");
  if (away - minimum <= minimum || !player.Tutorial.Contains("One")) return;

  const int64_t cap = MaxPaidSecondsAway();
  // With a minimum of 600 and a cap of 7200 seconds, an absence of 1200 pays nothing, 1201 pays
  // for 601, and 9000 pays for 7200.
  const int seconds = Saturate32(away >= cap ? cap : away - minimum);
  QueueOfflineReward(seconds, false);
  if (EarnsRouletteCoinsAway()) QueueOfflineReward(seconds, true);
}

}  // namespace cellworks
