/*
 * Plays a timed event on a simulated clock, from the notice before it starts to the conversion of
 * its leftovers and the start of the next one. The fixture launches with known balances in the
 * normal game, enters the event, climbs its quest ladder and rigs its wheels, so that prizes can
 * be foretold. Event and normal game keep separate balances and cards, and ladder rewards are
 * banked until the player is home. The tests therefore check both sides after a switch, a restart,
 * a jump of the clock or an end at an awkward moment. The pricing rules are also checked alone,
 * without a launch.
 */
#include <gmock/gmock.h>

#include <map>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "engine/scene/Scene.h"
#include "events/EventManager.h"
#include "events/EventRules.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

using testing::HasSubstr;

// Plays the event that runs when the simulated clock starts, and the one after it.
class EventJourney : public Journey {
 protected:
  static constexpr int kStage = 6;
  // The normal game's balances are set to values that the event does not produce by itself, so a
  // mix-up of the two sides shows at once.
  static constexpr int kNormalMoney = 4321;
  static constexpr int kNormalHotdogs = 7;
  static constexpr int kPrize = 100;

  // The rate is a percentage: two event hotdogs become one normal hotdog when the event ends. It
  // is set before any launch of the test.
  EventJourney() { EditSheet("Define", "event_hotdog_exchange_rate", "value", "50"); }

  static EventManager& Events() { return GameRoot::Instance().EventManager; }

  // The balances are set before `edit` runs, so a test can still change them.
  void LaunchInTheWorkshop(const Action& edit = {}) {
    LaunchAtStage(kStage, [&] {
      User().Money.Set(kNormalMoney);
      User().Hotdog.Set(kNormalHotdogs);
      // Qualified because testing::Test has a private member named Run, which the plain name would
      // find first.
      cellworks::Run(edit);
    });
  }

  void UntilMode(bool eventMode) {
    // The mode flag alone is not enough, since the switch can still be running when it has
    // changed.
    UntilTrue([=] { return GameRoot::isEventMode == eventMode && !InGameBase::Instance().IsSwitching(); },
              "the other mode");
    // Leaves time for an ad to come up after the switch, and then waits until it has gone.
    Wait(0.5);
    UntilGone("Intermission");
  }

  void Enter() {
    Press("HUDBottom/EventBtn");
    Press("EnterBtn");
    UntilMode(true);
    ClosePopups();
  }

  // Moves the clock, with no absence, to this many seconds after a moment.
  void SkipTo(DateTime moment, double seconds) {
    // Measured from the time the game itself goes by. Negative seconds land before the moment, as
    // in SkipTo(startDate, -2).
    clock.Advance(moment.AddSeconds(seconds) - TimeSystem::GetCurTime());
  }

  void ClimbOneStep() {
    const int level = User().EventMainQuestLv.Get();
    // The level is read before the climb, because it is the index of the step to be cleared. The
    // money is one more than that step asks for.
    User().EarnMoney(event::LadderOf(event::Entered()).at(level)->clear_value + 1);
    Press("HUDQuest/nextStageBtn");
    Press("PopupEventQuest/confirmBtn");
    Wait(0.5);
    UntilGone("Intermission");
    ClosePopups();
    EXPECT_EQ(User().EventMainQuestLv.Get(), level + 1);
  }

  // The wheel always pays `kPrize` event hotdogs, and the jackpot always hits or always misses.
  static void RigWheels(bool jackpotHits) {
    constexpr int kWheel = 9001;
    constexpr int kJackpot = 9002;
    auto& pools = Quv::Tables::EditTable<Quv::RandomGroup>();
    pools.Put({kWheel, Config::Currency, Config::EVENT_HOTDOG_ITEM_IDX, kPrize, 1});
    // The last field is the weight. With 1 against 0, only one of the jackpot's two rows can be
    // drawn.
    pools.Put({kJackpot, Config::Currency, Config::EVENT_HOTDOG_ITEM_IDX, kPrize, jackpotHits ? 1 : 0});
    pools.Put({kJackpot, Config::Currency, Config::CASH_ITEM_IDX, 1, jackpotHits ? 0 : 1});
    // Copies the row of the wheel's current level, points it at the rigged pools and puts it back.
    // Calling this again, as the tests do between a miss and a hit, replaces the earlier rigging.
    Quv::RouletteUpgradeData level = event::RouletteLevel();
    level.random_group = kWheel;
    level.jackpot_random_group = kJackpot;
    Quv::Tables::EditTable<Quv::RouletteUpgrade>().Put(level);
  }

  void OpenWheel() {
    User().EarnRouletteCoin(100'000);
    Reach("RouletteBtn");
  }

  // Runs the wheel and skips its turning. Whether a prize popup or the jackpot follows depends on
  // how many spins came before.
  void Spin() {
    Press("PopupEventRoulette/runBtn");
    Press("PopupEventRoulette/skipBtn");
  }
};

TEST(EventRules, PricesAndConversionsDropTheirRemainders) {
  EXPECT_EQ(event::SpinPrice({.spin_cost = 1000, .spin_cost_add = 150}, 0), 1000);
  // Each step multiplies by 1.5 and drops the fraction, so 1 becomes 1.5 and falls back to 1 every
  // time. Rounding only at the end would give 38 after nine steps.
  EXPECT_EQ(event::SpinPrice({.spin_cost = 1, .spin_cost_add = 150}, 9), 1) << "at every step, not once";
  // 1000, 1500, 2250, 3375 and then 5062.5, which loses its half.
  EXPECT_EQ(event::SpinPrice({.spin_cost = 1000, .spin_cost_add = 150}, 4), 5062);
  // Counts of spins that only a damaged save holds.
  EXPECT_EQ(event::SpinPrice({.spin_cost = 1, .spin_cost_add = 150}, INT_MAX), 1);
  // A growing price must end at the largest number that BigInt holds instead of growing through
  // two thousand million steps.
  EXPECT_GE(event::SpinPrice({.spin_cost = 1000, .spin_cost_add = 150}, INT_MAX).ToString().size(),
            BigInt::kMaxDigits);
  EXPECT_EQ(event::ConvertedHotdogs(3, 50), 1);
  // The product before the division by 100 is 100'000'000'000, which does not fit in 32 bits.
  EXPECT_EQ(event::ConvertedHotdogs(2'000'000'000, 50), 1'000'000'000);
}

TEST_F(EventJourney, LivesThroughAWholeEventAndIntoTheNext) {
  // Every second spin leads to the jackpot, so the first spin below pays a plain prize and the
  // next one opens the jackpot.
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "2");
  EditSheet("EventQuest", "101", "reward_type", "1");
  EditSheet("EventQuest", "101", "reward_idx", "10301");
  EditSheet("EventQuest", "101", "reward_value", "10");
  EditSheet("EventQuest", "101", "pass_reward_type", "1");
  EditSheet("EventQuest", "101", "pass_reward_idx", "10401");
  EditSheet("EventQuest", "101", "pass_reward_value", "3");
  clock.Set(*DateTime::FromCivil({2026, 12, 28, 23}));
  LaunchInTheWorkshop();
  // Noted before the event, because only the difference that the pass rewards make is checked
  // later.
  const int miniCoins = User().MiniCoin.Get();

  // The notice.
  Press("HUDBottom/EventBtn");
  // Before the start this button must leave the popup open and begin no switch.
  Press("EnterBtn");
  EXPECT_THAT(Text("PopupEventEnter/EventTime"), HasSubstr("Starts in"));
  EXPECT_FALSE(InGameBase::Instance().IsSwitching());
  // The popup stays open across the start: two seconds before it plus five of waiting. Its text
  // has to turn from the start to the end by itself.
  SkipTo(Events().startDate, -2);
  Wait(5);
  EXPECT_THAT(Text("PopupEventEnter/EventTime"), HasSubstr("Ends in 11d"));
  Press("EnterBtn");
  UntilMode(true);
  ClosePopups();
  const int firstEvent = User().EventIdx.Get();
  EXPECT_EQ(User().Money.Get(), 0);
  EXPECT_EQ(User().Hotdog.Get(), 0);

  // Two steps of the ladder, which are banked, and the premium pass.
  ClimbOneStep();
  ClimbOneStep();
  // Both steps are counted as banked, while the gems stay at 0 until the player goes home.
  EXPECT_EQ(User().EventMainQuestValue.Get(), 2);
  EXPECT_EQ(User().Cash.Get(), 0);
  Press("HUDQuest/eventProgressBtn");
  Press("PopupEventProgress/PassBtn");
  Press("PremiumPassBtn");
  Until("PopupEventProgress/PassObj");
  Press("PopupEventProgress/OkBtn");
  // The tickets came with the pass. Their number is kept so that the retry below can be seen to
  // take exactly one.
  const int tickets = User().JackpotTicketCnt();
  EXPECT_GT(tickets, 0);

  // One cycle of the machine pays for the first spin.
  RigWheels(false);
  Reach("Event_Roulette_01/btnSlot");
  UntilTrue([] { return User().EvtRouletteCoin.Get() >= event::SpinPrice(); }, "the first coins");
  Reach("RouletteBtn");
  Spin();
  // The balance is empty again, so one cycle brought the price of the first spin and no more.
  EXPECT_EQ(User().EvtRouletteCoin.Get(), 0);
  Press("Reward/closeBtn");
  Wait(1);
  EXPECT_EQ(User().Hotdog.Get(), kPrize);

  // The second leads to the jackpot: a miss, and then a hit for a ticket.
  User().EarnRouletteCoin(1000);
  Spin();
  Press("PopupEventJackpot/AdsBtn");
  WatchAd();
  // The back key must not close the jackpot while its wheel turns, for the skip button is pressed
  // next.
  Back();
  Press("PopupEventJackpot/skipBtn");
  // The second spin's own prize is paid, and the jackpot's miss adds nothing to it.
  EXPECT_EQ(User().Hotdog.Get(), 2 * kPrize);
  RigWheels(true);
  Press("RetryTicketBtn");
  Until("ClaimBtn");
  EXPECT_FALSE(Sees("RetryTicketBtn") || Sees("RetryCashBtn"));
  Press("ClaimBtn");
  Press("PopupEventRoulette/closeBtn");
  // 200 before the hit and 400 from it make 600.
  EXPECT_EQ(User().Hotdog.Get(), 6 * kPrize);
  EXPECT_EQ(User().JackpotTicketCnt(), tickets - 1);

  // Home, where the banked rewards are paid once.
  Press("HUDBottom/HomeBtn");
  UntilMode(false);
  Press("PopupEventReward/OkBtn");
  // The rewards have been accepted, so a restart must neither show nor pay them again.
  Relaunch();
  EXPECT_FALSE(IsOpen("PopupEventReward"));
  ClosePopups();
  EXPECT_EQ(User().Cash.Get(), 20);
  EXPECT_EQ(User().MiniCoin.Get(), miniCoins + 6);
  EXPECT_EQ(User().Money.Get(), kNormalMoney);
  EXPECT_EQ(User().Hotdog.Get(), kNormalHotdogs);

  // The end, left by the back key.
  SkipTo(Events().endDate, 1);
  Until("PopupEventEnd");
  EXPECT_THAT(Text("PopupEventEnd/titleText"), HasSubstr(Localized(event::Entered().name)));
  Back();
  // The 600 event hotdogs are halved by the exchange rate, which adds 300 to the normal 7.
  EXPECT_EQ(User().Hotdog.Get(), kNormalHotdogs + 3 * kPrize);
  EXPECT_FALSE(event::HasPass());

  // The next event is introduced, and starts from nothing.
  User().Tutorial.Add("Nine");
  // With "Nine" in the list, the event's introduction counts as seen and does not play over the
  // steps that follow. It is saved so that the restart finds it.
  User().Save(SaveDataType::UserData);
  Relaunch(3 * 86'400);
  ClosePopups();
  Enter();
  EXPECT_EQ(User().EventIdx.Get(), firstEvent + 1);
  EXPECT_TRUE(Sees("Event_Roulette_02"));
  // One sum stands for three checks: none of these balances goes below zero, so a total of 0 means
  // that each is 0.
  EXPECT_EQ(User().Money.Get() + User().Hotdog.Get() + User().EvtRouletteCoin.Get(), 0);
  EXPECT_EQ(
      User().EventMainQuestLv.Get() + User().JackpotTicketCnt() + User().EvtRouletteData.JackPotCheckCnt, 0);
  EXPECT_FALSE(event::HasPass());
}

TEST_F(EventJourney, EndsCleanlyAtEveryAwkwardMoment) {
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "2");
  EditSheet("EventQuest", "101", "reward_type", "1");
  EditSheet("EventQuest", "101", "reward_idx", "10301");
  EditSheet("EventQuest", "101", "reward_value", "10");
  // A minimum this long keeps the offline reward popup away, although the clock jumps by days.
  EditSheet("Define", "offline_min_time", "value", "99999999");
  const auto goHome = [this] {
    Press("HUDBottom/HomeBtn");
    UntilMode(false);
    ClosePopups();
  };
  struct Moment {
    const char* name;
    // From inside the event, with one step banked and 20 event hotdogs.
    Action reach;
    // Event hotdogs that the moment itself brings in, on top of the 20. Half of the total reaches
    // the normal game.
    int hotdogsWon = 0;
  };
  const Moment moments[] = {
      {"entry popup", [&] { goHome(), Press("HUDBottom/EventBtn"), Until("EnterBtn"); }},
      {"pass popup",
       [&] { goHome(), Press("HUDBottom/EventBtn"), Press("PassBtn"), Until("PremiumPassBtn"); }},
      {"curtain, going in", [&] { goHome(), Press("HUDBottom/EventBtn"), Press("EnterBtn"); }},
      {"curtain, going out", [&] { Press("HUDBottom/HomeBtn"); }},
      {"unpaid, in the workshop",
       [&] {
         // Going home has paid the banked step. This puts the step back as unpaid and takes its 10
         // gems away, so the end has to pay it and the final balance is again 10.
         goHome(), User().EventMainQuestLv.Set(1), User().ReceiveEventMainQuestLv = 0, User().ConsumCash(10);
       }},
      {"spin", [&] { OpenWheel(), Press("runBtn"); }, kPrize},
      {"prize popup", [&] { OpenWheel(), Spin(), Until("Reward/closeBtn"); }, kPrize},
      {"jackpot spin",
       [&] { User().EvtRouletteData.IncreaseRouletteCnt(), OpenWheel(), Spin(), Press("AdsBtn"), WatchAd(); },
       5 * kPrize},
      {"jackpot tutorial",
       [&] {
         // Removing "Eleven" lets the jackpot's tutorial play. The extra count makes the next spin
         // the second one, which leads to the jackpot.
         User().Tutorial.Remove("Eleven"), User().EvtRouletteData.IncreaseRouletteCnt(), OpenWheel(), Spin(),
             Until("clickobj");
       },
       kPrize},
      {"box",
       [&] {
         constexpr int kPool = 9003;
         // The pool holds a single card, so both boxes give event cards, which must not be left in
         // the normal collection at the end.
         Quv::Tables::EditTable<Quv::RandomGroup>().Put({kPool, Config::Card, 41198, 1, 1});
         for (int box = 0; box < 2; ++box) User().SetReward(Config::Gacha, kPool, 3);
         Until("PopupGacha");
       }},
      {"game closed in a spin",
       [&] { OpenWheel(), Press("runBtn"), Quit(), clock.Advance(TimeSpan::FromDays(6)), Launch(); }, kPrize},
  };

  const DateTime start = clock.LocalNow();
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    Kill();
    clock.Set(start);
    // Each moment gets its own save directory and the same starting time, so nothing carries over
    // from the one before.
    options.dataDir = scratch.File(moment.name);
    LaunchInTheWorkshop();
    const size_t normalCards = User().ManagerData.size();
    Enter();
    RigWheels(true);
    ClimbOneStep();
    User().EarnHotDog(20);
    moment.reach();
    // A moment that moved the clock itself may already be past the end, and then there is no
    // running event to skip.
    if (Events().OpendEvent() > 0) SkipTo(Events().endDate, 1);

    // The back key is enough to get through all that follows.
    for (int second = 0; second < 40 && User().EventIdx.Get() > 0; ++second) {
      Wait(1);
      // While the player is still inside the event, the message about its end must be the only
      // popup open and must name that event.
      if (IsOpen("PopupMessage") && GameRoot::isEventMode && !InGameBase::Instance().IsSwitching()) {
        EXPECT_EQ(Quv::UISystem::Instance().GetOpenPopupCount(), 1);
        EXPECT_THAT(Text("PopupMessage/Title"), HasSubstr(Localized(event::Entered().name)));
      }
      // Back is pressed only once the event is over and something is open. With no popup open it
      // would ask whether to quit.
      if (Events().OpendEvent() < 0 && Quv::UISystem::Instance().GetOpenPopupCount() > 0) Back();
    }
    // A kill instead of a quit: what the end paid must already be in the save, and its popup must
    // not come back.
    Kill();
    Launch();
    EXPECT_FALSE(IsOpen("PopupEventEnd"));
    ClosePopups();
    EXPECT_EQ(User().EventIdx.Get(), -1);
    EXPECT_EQ(User().Cash.Get(), 10);
    // For the jackpot spin that is 7 + (20 + 500) / 2 = 267. For a moment that wins nothing it is
    // 7 + 10 = 17.
    EXPECT_EQ(User().Hotdog.Get(), kNormalHotdogs + (20 + moment.hotdogsWon) / 2);
    EXPECT_EQ(User().Money.Get(), kNormalMoney);
    EXPECT_EQ(User().ManagerData.size(), normalCards);
    EXPECT_TRUE(User().EvtManagerData.empty());
  }
}

TEST_F(EventJourney, ANewStakeOutCardIsIntroducedBeforeTheEndPopup) {
  EditSheet("Define", "offline_min_time", "value", "99999999");
  // The first step now banks a card, 45101, in place of a currency, so paying it brings up the
  // popup for a new card.
  EditSheet("EventQuest", "101", "reward_type", "2");
  EditSheet("EventQuest", "101", "reward_idx", "45101");
  LaunchInTheWorkshop();
  Enter();
  ClimbOneStep();
  SkipTo(Events().endDate, 1);
  Press("PopupMessage/OKBtn");
  Press("PopupEventReward/OkBtn");
  Wait(2);
  // The order matters here: the end popup waits until the new card has been shown and closed.
  EXPECT_TRUE(IsOpen("PopupNewCard"));
  EXPECT_FALSE(IsOpen("PopupEventEnd"));
  Back();
  Press("PopupEventEnd/btnGet");
  EXPECT_EQ(User().EventIdx.Get(), -1);
  EXPECT_TRUE(User().GetManagerData(45101));
}

TEST_F(EventJourney, AnEndBehindTheGreetingsShowsTheBankedRewardsOnce) {
  LaunchInTheWorkshop();
  Enter();
  ClimbOneStep();
  // An hour away is enough for the offline reward here, because this test leaves its minimum time
  // as it is. The event then ends behind that popup.
  Relaunch(3600);
  Until("PopupOfflineReward");
  SkipTo(Events().endDate, 1);
  Wait(2);
  Press("NormalBtn");
  Press("PopupEventReward/OkBtn");
  Press("PopupEventEnd/btnGet");
  EXPECT_EQ(User().EventIdx.Get(), -1);
}

TEST_F(EventJourney, NothingIsPaidTwiceOrForNothing) {
  // Every spin leads to the jackpot, and no paid retries are allowed. With 1000 gems in hand, a
  // refused retry cannot be put down to a lack of gems.
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "1");
  EditSheet("Define", "jackpot_retry_chance", "value", "0");
  LaunchInTheWorkshop([] { User().Cash.Set(1000); });
  Enter();

  // Far more than one step costs, so a second tap that got through would have money to climb
  // again.
  User().EarnMoney(1'000'000'000);
  Press("HUDQuest/nextStageBtn");
  Press("PopupEventQuest/confirmBtn");
  // Taps the confirm button once more after the press that was accepted. The level must still be
  // 1.
  TapThrough("PopupEventQuest/confirmBtn");
  Wait(0.5);
  UntilGone("Intermission");
  EXPECT_EQ(User().EventMainQuestLv.Get(), 1);

  // A day without paid retries counts down to the next, across midnight too.
  RigWheels(false);
  OpenWheel();
  Spin();
  Press("PopupEventJackpot/AdsBtn");
  WatchAd();
  Press("PopupEventJackpot/skipBtn");
  // The date of the next day at time zero is midnight. The popup is open as the day changes, and
  // the countdown has to start over from just under 24 hours.
  SkipTo(TimeSystem::GetCurTime().Date().AddDays(1), 0);
  Wait(2);
  Press("RetryCashBtn");
  EXPECT_THAT(Text("RetryCashCntText"), HasSubstr("23h"));
  // The press on the retry neither spun the wheel for gems nor took any.
  EXPECT_EQ(User().Cash.Get(), 1000);
  Press("ClaimBtn");

  Quv::RouletteUpgradeData level = event::RouletteLevel();
  // No rows belong to this group, so there is nothing to win and the spin must not be charged.
  level.random_group = -1;
  Quv::Tables::EditTable<Quv::RouletteUpgrade>().Put(level);
  const BigInt coins = User().EvtRouletteCoin.Get();
  Press("PopupEventRoulette/runBtn");
  EXPECT_EQ(User().EvtRouletteCoin.Get(), coins) << "an empty pool";
}

TEST_F(EventJourney, ASwitchOfModeTakesTheExitQuestionAway) {
  LaunchInTheWorkshop();
  ClosePopups();
  // With no popup left open, the back key asks whether to quit.
  Back();
  Until("PopupMessage");
  // The event's introduction can lead in past the open box, whose OK would then quit from the event.
  InGameBase::Instance().StartEventGame();
  UntilMode(true);
  EXPECT_FALSE(IsOpen("PopupMessage"));
}

TEST_F(EventJourney, TheEndStopsItsIntroduction) {
  PrepareSave([] {
    staging::EnterStage(kStage);
    // Without "Nine" in the saved list, the introduction plays at the launch that follows.
    User().Tutorial.Remove("Nine");
  });
  Launch();
  const TutorialSystem& tutorials = GameRoot::Instance().TutorialSystem;
  // Asserted first, because the checks after the end would also pass if the introduction had never
  // begun.
  ASSERT_TRUE(tutorials.IsPlaying("Nine"));
  SkipTo(Events().endDate, 1);
  Wait(2);
  EXPECT_FALSE(tutorials.IsActive());
  // Stopping the introduction is not the same as finishing it, so it must not be marked as seen.
  EXPECT_FALSE(User().Tutorial.Contains("Nine")) << "the next event would go unannounced";
}

TEST_F(EventJourney, AClockSetBackKeepsTheEventUntilItsTimeComesAgain) {
  EditSheet("Define", "offline_min_time", "value", "99999999");
  const DateTime inEvent = *DateTime::FromCivil({2028, 1, 15, 12});
  clock.Set(inEvent);
  LaunchInTheWorkshop();
  Enter();
  ClimbOneStep();
  User().EarnHotDog(20);
  const int entered = User().EventIdx.Get();
  // The event's cards and rooms are counted before leaving, to be compared once the clock is back
  // in the event.
  const size_t cards = User().EvtManagerData.size();
  const size_t rooms = User().CurRooms().size();
  Quit();

  // A year earlier another event runs, which neither ends the player's nor can be entered meanwhile.
  clock.Set(inEvent.AddDays(-365));
  Launch();
  Wait(3);
  EXPECT_FALSE(IsOpen("PopupEventEnd"));
  ClosePopups();
  EXPECT_EQ(User().EventIdx.Get(), entered);
  // Both conditions are needed for the rest to mean anything: an event is open at the earlier
  // date, and it is not the player's own.
  ASSERT_GT(Events().OpendEvent(), 0);
  ASSERT_NE(Events().OpendEvent(), entered);
  EXPECT_EQ(User().Money.Get(), kNormalMoney) << "the normal game goes on";
  Press("HUDBottom/EventBtn");
  Press("EnterBtn");
  Wait(2);
  // The enter button must not lead into the other event, since the player's own has not been
  // settled yet.
  EXPECT_FALSE(GameRoot::isEventMode || InGameBase::Instance().IsSwitching());
  ClosePopups();
  // This is the end of the other event, which must not settle the one that the player is in.
  SkipTo(Events().endDate, 1);
  Wait(3);
  EXPECT_FALSE(IsOpen("PopupEventEnd"));
  EXPECT_EQ(User().EventIdx.Get(), entered);
  Quit();

  clock.Set(inEvent.AddDays(1));
  Launch();
  ClosePopups();
  Enter();
  // The same event goes on with its ladder step, hotdogs, cards and rooms as they were left.
  EXPECT_EQ(User().EventIdx.Get(), entered);
  EXPECT_EQ(User().EventMainQuestLv.Get(), 1);
  EXPECT_EQ(User().Hotdog.Get(), 20);
  EXPECT_EQ(User().EvtManagerData.size(), cards);
  EXPECT_EQ(User().CurRooms().size(), rooms);
}

TEST_F(EventJourney, SeatedCardsRunTheMachineAndALevelRenewsTheSpinPrice) {
  LaunchInTheWorkshop();
  Enter();
  const auto& cards = Quv::Tables::GetTable<Quv::Card>();
  const int card = cards.Where(&Quv::CardData::type, Config::Roulette).at(0)->idx;
  User().SetReward(Config::Card, card, 1);
  Reach("Event_Roulette_01/jailers0/btnJailer");
  Press("PopupEquipCard/AutoEquipBtn");
  Press("PopupEquipCard/ApplyBtn");
  // The coins that one cycle of the machine brings at the wheel's current level.
  const BigInt batch = event::RouletteLevel().value;
  UntilTrue([&] { return User().EvtRouletteCoin.Get() >= batch * 2; }, "two cycles without a tap", 60);

  const BigInt coins = User().EvtRouletteCoin.Get();
  Away(3600);
  Press("OfflineReward/NormalBtn");
  Press("OfflineReward/ClaimBtn");
  // An hour away has to bring more than a hundred cycles, so the seated card also works while the
  // game is not running.
  EXPECT_GT(User().EvtRouletteCoin.Get(), coins + batch * 100);

  // A spin on the counter raises the price above the level's base. Gaining a level must clear that
  // rise, so the label shows the new level's plain spin_cost.
  User().EvtRouletteData.IncreaseRouletteCnt();
  User().EarnMoney(event::RouletteLevel().cost);
  User().EvtRouletteData.IncreaseLevel();
  EXPECT_EQ(Text("rouletteCoinTxt"), "/" + event::RouletteLevel().spin_cost.ToString());
}

// A card taken from the wheel for a room leaves the wheel alone; the room keeps the cards it had.
TEST_F(EventJourney, ACardTakenFromTheWheelLeavesOnlyTheWheel) {
  LaunchInTheWorkshop();
  Enter();
  const auto& cards = Quv::Tables::GetTable<Quv::Card>();
  const std::vector<const Quv::CardData*> wheelCards = cards.Where(&Quv::CardData::type, Config::Roulette);
  // One card sits on the wheel and another in a room, so the table needs at least two of this
  // type.
  ASSERT_GE(wheelCards.size(), 2U);
  const int onWheel = wheelCards.at(0)->idx;
  const int inRoom = wheelCards.at(1)->idx;
  User().SetReward(Config::Card, onWheel, 1);
  User().SetReward(Config::Card, inRoom, 1);
  ASSERT_TRUE(User().EquipRouletteManager(onWheel));
  const auto open =
      std::ranges::find_if(User().CurRooms(), [](const auto& room) { return room.second.IsOpend; });
  ASSERT_NE(open, User().CurRooms().end());
  const int room = open->first;
  ASSERT_TRUE(User().EquipManager(room, inRoom));

  // The wheel is emptied through the same call as a room, told apart by its own index. Only the
  // seat under that index may change.
  User().UnEquipmanager(User().EvtRouletteData.RouletteIdx, onWheel);
  EXPECT_EQ(std::ranges::count(User().EvtRouletteData.Seats(), onWheel), 0);
  EXPECT_EQ(std::ranges::count(User().GetRoomData(room)->Seats(), inRoom), 1);
}

// The wheel's screen and the jackpot's keep their controls at the bottom of any screen, with the wheel
// between them and the top bar.
TEST_F(EventJourney, TheWheelsTakeTheRoomOfATallScreen) {
  // Every spin leads to the jackpot, so a single spin brings up the second screen to be measured.
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "1");
  std::map<std::string, std::vector<float>> gaps;
  const auto measure = [&](const std::string& screen, const std::string& control, Vec2 size) {
    Until(screen + '/' + control);
    Wait(1);
    const Rect spin = sight::Require(screen + '/' + control).bounds;
    const Rect wheel = sight::Require(screen + "/WheelTargetObj").bounds;
    const Rect close = sight::Require(screen + "/closeBtn").bounds;
    // World y grows upwards: the wheel's lower edge must lie above the spin button, and its upper
    // edge below the close button.
    EXPECT_GT(wheel.min.y, spin.max.y) << screen << ' ' << size.y;
    EXPECT_LT(wheel.max.y, close.min.y) << screen << ' ' << size.y;
    // The distance from the bottom of the screen to the spin button, added once for each screen
    // size in the order of the loop.
    gaps[screen].push_back(spin.min.y - Scene::ScreenRect().min.y);
  };
  for (const Vec2 size : {Vec2{540, 960}, Vec2{540, 1260}}) {
    options.size = size;
    // The size is an option of the launch, so the game has to be started again for the second one.
    if (IsRunning()) Quit();
    LaunchInTheWorkshop();
    Enter();
    RigWheels(false);
    OpenWheel();
    measure("PopupEventRoulette", "runBtn", size);
    Spin();
    measure("PopupEventJackpot", "AdsBtn", size);
  }
  for (const auto& [screen, gap] : gaps) {
    // The first gap comes from the 960 high screen and the second from the 1260 high one. They may
    // differ by 1 at most, so the extra 300 go to the wheel's side of the button.
    EXPECT_NEAR(gap[1], gap[0], 1) << screen
                                   << ": the room below the spin button must not grow with the screen";
  }
}

}  // namespace
}  // namespace cellworks
