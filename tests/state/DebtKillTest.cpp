#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/draws/PopupGacha.h"
#include "data/Tables.h"
#include "driver/Staging.h"
#include "events/EventRules.h"
#include "progress/quests/QuestSystem.h"
#include "shop/bonuses/Bonus.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

using Quv::Tables;

// Enough for the chests of every round.
constexpr int kGems = 20'000'000;
// The gold chests cost 90 gems a draw, and every draw from them is one copy.
constexpr int kChestPrice = 90;
// A spin of the wheel costs 10 coins and always wins 7 minigame coins, which an ad doubles.
constexpr int kSpinPrice = 10;
constexpr int kPrize = 7;
constexpr int kSpinCoins = 1'000'000;
// Every absence pays the same ten minutes, which gems triple.
constexpr int kPaidAway = 600;
// The cards' bonus to what an absence pays.
constexpr int kAwayValueAbility = 201;

// What a player writes on its pipe as it goes: a popup holds goods that have been paid for and not yet
// granted, or a popup has closed.
constexpr char kOwed = 'o';
constexpr char kClosed = 'x';

// False once the test has stopped listening.
bool Report(int pipe, char moment) {
  return write(pipe, &moment, 1) == 1;
}

// What the save holds after a restart, summed over every round so far: the payments, and the goods in
// the normal game and in the event.
struct Tally {
  int paid = 0;
  int normal = 0;
  int event = 0;
};

struct Popup;

// Some of a popup's rounds. A popup's rounds are shared out among several tests, so that each stays well
// within the time that one test may take, under the sanitizers too.
struct Rounds {
  const Popup* popup;
  int first;
  int count;
};

// A player pays for a popup's goods in a child process, in a loop, and is killed soon after a moment that it
// reported, picked at random: at the next start the save holds both the payment and the goods, or neither,
// and never the goods twice. As the kill follows the player's own reports, a busy machine only slows a round.
class DebtKill : public Journey, public testing::WithParamInterface<Rounds> {
 protected:
  void SetUp() override;

  // Half a second with the game in the background, as a phone leaves it while a popup is open.
  void WaitInBackground() {
    SetPaused(true);
    Wait(0.5);
    SetPaused(false);
  }

  // The copies of cards that the save owes, in either mode. It reads a copy, which SQLite may recover, so
  // that the game finds the files as the kill left them.
  int OwedCopies() const {
    const std::string copy = scratch.File("owed.db");
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(copy + part);
    for (const char* part : {"", "-wal"}) {
      const std::string file = DataFile("MasterNew.db") + part;
      if (std::filesystem::exists(file)) std::filesystem::copy_file(file, copy + part);
    }
    SQLite::Database save(copy);
    return save
        .execAndGet(fmt::format("SELECT total(RewardCnt) FROM OwedData WHERE RewardType = {}", Config::Card))
        .getInt();
  }
  // The copies that the box screen shows at a start.
  int ShownCopies() {
    Wait(1);
    if (!IsOpen("PopupGacha")) return 0;
    int copies = 0;
    for (const PopupGacha::GachaData& card : Screens().GetUI<PopupGacha>()->RandomGroupDatas) {
      copies += card.ItemCnt;
    }
    return copies;
  }

  static int Copies(const RecordList<ManagerData>& cards) {
    int copies = 0;
    for (const ManagerData& card : cards) copies += card.ManagerCount + 1;
    return copies;
  }

 public:
  // Each of these plays until it is killed, and reports each popup that holds goods owed and each that
  // closes.
  void PlayChests(int pipe, std::mt19937& random, bool inEvent);
  void PlayWheel(int pipe, std::mt19937& random, bool inEvent);
  void PlayAbsences(int pipe, std::mt19937& random, bool inEvent);
  void PlayQuests(int pipe, std::mt19937& random, bool inEvent);
  void PlayEventWheel(int pipe, std::mt19937& random, bool inEvent);

  Tally CountChests() const {
    return {(kGems - static_cast<int>(User().Cash.Get())) / kChestPrice, Copies(User().ManagerData),
            Copies(User().EvtManagerData)};
  }
  Tally CountSpins() const {
    return {static_cast<int>((kSpinCoins - User().RouletteCoin.Get()).Saturate64()) / kSpinPrice,
            User().MiniCoin.Get() / kPrize};
  }
  Tally CountQuests() const { return {QuestSystem::ReceivedCount(), User().MiniCoin.Get() / kPrize}; }
  Tally CountEventSpins() const {
    return {User().EvtRouletteData.RouletteCnt, (User().Cash.Get() - kGems) / kPrize};
  }
  Tally CountAbsences() const {
    const BigInt earnings = User().GetOfflineValue(kPaidAway) *
                            BuffManager::GetAbilityBuffValue(kAwayValueAbility).buffValue / 100;
    return {(kGems - static_cast<int>(User().Cash.Get())) / bonus::GemPriceOfIdleTime(kPaidAway),
            static_cast<int>((User().Money.Get() / earnings).Saturate64())};
  }
};

struct Popup {
  const char* name;
  int stage;
  int rounds;
  // A round's kill follows one of the player's reports up to this popup's closing, and never comes before the
  // first popup has closed.
  int closings = 6;
  // How far the clock moves on between a kill and the restart, ahead of all that the player has played.
  double secondsAhead = 600;
  void (DebtKill::*play)(int pipe, std::mt19937& random, bool inEvent);
  Tally (DebtKill::*count)() const;
  // The goods that each payment may have granted.
  int least = 1;
  int most = 1;
  // Goods that a popup open at the kill may have granted without a payment: those it gives for nothing.
  int unpaid = 0;
  // Every other round is played in the event.
  bool alsoInEvent = false;
  // Each round begins with a new save, for goods that run out.
  bool afresh = false;
  // Only the player is paid for being away: the checking start never is.
  bool onlyPlayAway = false;
  // The cards that a kill left owed are shown at the next start.
  bool showsOwedCards = false;
};

// Ten draws, or one and one more from the box; some boxes wait in the background.
void DebtKill::PlayChests(int pipe, std::mt19937& random, bool inEvent) {
  ClosePopups();
  if (inEvent) EnterEvent();
  Press("HUDBottom/ShopBtn");
  Press("ChestTab");
  for (int box = 0;; ++box) {
    Press("boxList2/CashBtn");
    const bool ten = box % 2 == 0;
    Press(ten ? "TenTryBtn" : "OneTryBtn");
    Until("pushBtn");
    if (!Report(pipe, kOwed)) return;
    Wait(std::uniform_real_distribution(0.0, 1.0)(random));
    SkipToResult();
    if (!ten) {
      Press("retryCashBtn");
      SkipToResult();
    }
    if (box % 3 == 0) {
      WaitInBackground();
    }
    Press("PopupGacha/closeBtn");
    UntilGone("PopupGacha");
    if (!Report(pipe, kClosed)) return;
  }
}

// Spins, and sometimes doubles the prize with an ad or waits with it in the background.
void DebtKill::PlayWheel(int pipe, std::mt19937& random, bool) {
  ClosePopups();
  auto& prizes = Tables::EditTable<Quv::RandomGroup>();
  prizes.Add({9001, Config::Currency, Config::MINIGAME_COIN_IDX, kPrize, 1});
  Tables::EditTable<Quv::Roulette>().Put({.stage = 4, .cost = kSpinPrice, .random_group = 9001});
  Reach("RouletteObject");
  Until("PopupRoulette");
  for (int spin = 0;; ++spin) {
    Press("runBtn");
    Until("PopupReward", 8);
    if (!Report(pipe, kOwed)) return;
    Wait(std::uniform_real_distribution(0.0, 0.5)(random));
    if (spin % 2 == 0) {
      Press("PopupReward/ADBtn");
      WatchAd();
    }
    if (spin % 3 == 0) {
      WaitInBackground();
    }
    Press("PopupReward/receiveBtn");
    UntilGone("PopupReward");
    if (!Report(pipe, kClosed)) return;
  }
}

// Leaves, comes back, and triples the earnings with gems.
void DebtKill::PlayAbsences(int pipe, std::mt19937& random, bool) {
  for (;;) {
    Wait(1);
    if (!IsOpen("PopupOfflineReward")) Away(kPaidAway + 100);
    Until("OfflineReward");
    if (!Report(pipe, kOwed)) return;
    Wait(std::uniform_real_distribution(0.0, 0.5)(random));
    Press("OfflineReward/CashBtn");
    UntilGone("PopupOfflineReward");
    if (!Report(pipe, kClosed)) return;
  }
}

// Claims whatever quest is done, and sometimes doubles its reward with an ad.
void DebtKill::PlayQuests(int pipe, std::mt19937& random, bool) {
  ClosePopups();
  for (QuestData& quest : User().CurQuestData()) quest.QvProperty.Set(1'000'000);
  for (int quest = 0;; ++quest) {
    std::string card;
    UntilTrue(
        [&] {
          for (int slot = 0; slot < 3; ++slot) {
            card = fmt::format("HUDQuest/questComponents{}", (quest + slot) % 3);
            if (Sees(card + "/Claim")) return true;
          }
          return false;
        },
        "a quest to claim");
    Press(card);
    Press("clearBtn");
    Until("PopupReward");
    if (!Report(pipe, kOwed)) return;
    Wait(std::uniform_real_distribution(0.0, 0.5)(random));
    if (quest % 2 == 0) {
      Press("PopupReward/ADBtn");
      WatchAd();
    }
    Press("PopupReward/receiveBtn");
    UntilGone("PopupReward");
    ClosePopups();
    if (!Report(pipe, kClosed)) return;
  }
}

constexpr Popup kChests{.name = "Chests",
                        .stage = 6,
                        .rounds = 100,
                        .play = &DebtKill::PlayChests,
                        .count = &DebtKill::CountChests,
                        .alsoInEvent = true,
                        .showsOwedCards = true};
constexpr Popup kWheel{.name = "Wheel",
                       .stage = 4,
                       .rounds = 60,
                       .play = &DebtKill::PlayWheel,
                       .count = &DebtKill::CountSpins,
                       .most = 2};
// Spins the event's wheel, which pays gems, and sometimes waits with the prize in the background.
void DebtKill::PlayEventWheel(int pipe, std::mt19937& random, bool) {
  ClosePopups();
  EnterEvent();
  Tables::EditTable<Quv::RandomGroup>().Put({9001, Config::Currency, Config::CASH_ITEM_IDX, kPrize, 1});
  Quv::RouletteUpgradeData level = event::RouletteLevel();
  level.random_group = 9001;
  Tables::EditTable<Quv::RouletteUpgrade>().Put(level);
  User().EarnRouletteCoin(event::SpinPrice());
  Reach("RouletteBtn");
  for (int spin = 0;; ++spin) {
    User().EarnRouletteCoin(event::SpinPrice());
    Press("PopupEventRoulette/runBtn");
    if (spin % 2 == 0) Press("PopupEventRoulette/skipBtn");
    Until("PopupReward", 8);
    if (!Report(pipe, kOwed)) return;
    Wait(std::uniform_real_distribution(0.0, 0.5)(random));
    if (spin % 3 == 0) {
      WaitInBackground();
    }
    Press("PopupReward/closeBtn");
    UntilGone("PopupReward");
    if (!Report(pipe, kClosed)) return;
  }
}

// The three quests on show are done; those that take their places are not.
constexpr Popup kQuests{.name = "Quests",
                        .stage = 4,
                        .rounds = 150,
                        .closings = 3,
                        .play = &DebtKill::PlayQuests,
                        .count = &DebtKill::CountQuests,
                        .most = 2,
                        .afresh = true};
constexpr Popup kEventWheel{.name = "EventWheel",
                            .stage = 6,
                            .rounds = 60,
                            .play = &DebtKill::PlayEventWheel,
                            .count = &DebtKill::CountEventSpins};
// A day ahead, so that the next start offers a whole absence or none.
constexpr Popup kAbsence{.name = "Absence",
                         .stage = 4,
                         .rounds = 60,
                         .secondsAhead = 86'400,
                         .play = &DebtKill::PlayAbsences,
                         .count = &DebtKill::CountAbsences,
                         .least = 3,
                         .most = 3,
                         .unpaid = 1,
                         .onlyPlayAway = true};

void DebtKill::SetUp() {
  // Every quest of the stage pays what the wheel pays.
  EditSheet("StageQuest", "4", "reward_type", std::to_string(Config::Currency));
  EditSheet("StageQuest", "4", "reward_idx", std::to_string(Config::MINIGAME_COIN_IDX));
  EditSheet("StageQuest", "4", "reward_value", std::to_string(kPrize));
  // Only the wheel's own prize follows a spin.
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "0");
  for (const char* chest : {"60003", "69003"}) EditSheet("RandomGroup", chest, "reward_value", "1");
  EditSheet("MiniGameGive", "6", "card", "0");
  const Popup& popup = *GetParam().popup;
  if (popup.onlyPlayAway) EditSheet("Define", "offline_max_time", "value", std::to_string(kPaidAway));
  PrepareSave([&popup] {
    staging::EnterStage(popup.stage);
    User().Cash.Set(kGems);
    if (popup.play != &DebtKill::PlayChests) {
      // The stage's minigame gift is taken, so that only the wheel and the quests pay minigame coins.
      User().isGetPenaltyMinigame = true;
      User().EernRouletteCoin(kSpinCoins);
    }
  });
}

TEST_P(DebtKill, EveryPaymentHasItsGoodsOnceAfterAKill) {
  const Popup& popup = *GetParam().popup;
  const int first = GetParam().first;
  const int end = first + GetParam().count;
  std::mt19937 random(7 + first);
  int popups = 0;
  int lost = 0;
  int twice = 0;
  int elsewhere = 0;
  int unshown = 0;
  int showings = 0;
  int stopped = 0;
  Tally before;
  for (int round = first; round < end; ++round) {
    const bool inEvent = popup.alsoInEvent && round % 2 == 1;
    if (popup.onlyPlayAway) EditSheet("Define", "offline_min_time", "value", "60");
    if (round == first || popup.afresh) {
      if (round > first) SetUp();
      Launch();
      before = (this->*popup.count)();
      Kill();
    }
    std::array<int, 2> closed{};
    ASSERT_EQ(pipe(closed.data()), 0);
    const pid_t player = fork();
    ASSERT_GE(player, 0);
    if (player == 0) {
      try {
        std::mt19937 own(static_cast<unsigned>(round));
        Launch();
        (this->*popup.play)(closed[1], own, inEvent);
      } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
      }
      _exit(1);
    }
    close(closed[1]);
    // Two reports at least: the first popup's goods owed, and its closing.
    const int last = std::uniform_int_distribution(2, 2 * popup.closings)(random);
    int reports = 0;
    int closedNow = 0;
    char byte = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point firstReport;
    Clock::time_point lastReport;
    while (reports < last || closedNow == 0) {
      if (read(closed[0], &byte, 1) <= 0) break;
      lastReport = Clock::now();
      if (reports++ == 0) firstReport = lastReport;
      closedNow += byte == kClosed;
    }
    const bool playing = reports >= last && closedNow > 0;
    stopped += !playing;
    if (playing) {
      // Anywhere within the next popup, as long as it takes on this machine now: the time of two reports.
      const double gap = std::chrono::duration<double>(lastReport - firstReport).count() / (reports - 1);
      usleep(static_cast<useconds_t>(std::uniform_real_distribution(0.0, 2 * gap)(random) * 1e6));
    }
    kill(player, SIGKILL);
    waitpid(player, nullptr, 0);
    while (read(closed[0], &byte, 1) > 0) closedNow += byte == kClosed;
    close(closed[0]);
    popups += closedNow;

    if (popup.onlyPlayAway) EditSheet("Define", "offline_min_time", "value", "100000000");
    clock.Advance(TimeSpan::FromSeconds(popup.secondsAhead));
    const int owedCopies = popup.showsOwedCards ? OwedCopies() : 0;
    Launch();
    if (popup.showsOwedCards) {
      const int shown = ShownCopies();
      unshown += shown != owedCopies;
      showings += shown > 0;
    }
    const Tally now = (this->*popup.count)();
    const int paid = now.paid - before.paid;
    const int normal = now.normal - before.normal;
    const int event = now.event - before.event;
    const int granted = normal + event;
    lost += granted < paid * popup.least;
    twice += granted > paid * popup.most + popup.unpaid;
    elsewhere += (inEvent ? normal : event) != 0;
    before = now;
    Kill();
  }
  std::cout << end - first << " kills: " << lost << " lost what was paid, " << twice << " granted it twice, "
            << elsewhere << " granted it to the other mode, " << unshown
            << " showed other cards than were owed, " << showings << " showed cards, " << popups
            << " popups closed, " << stopped << " players stopped before their kill\n";
  EXPECT_GT(popups, (end - first) / 2);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(unshown, 0);
}

// At most this many rounds to a test, shared out evenly.
constexpr int kMostRoundsPerTest = 30;

std::vector<Rounds> AllRounds() {
  std::vector<Rounds> all;
  for (const Popup* popup : {&kChests, &kWheel, &kQuests, &kEventWheel, &kAbsence}) {
    const int tests = (popup->rounds + kMostRoundsPerTest - 1) / kMostRoundsPerTest;
    for (int test = 0; test < tests; ++test) {
      const int first = popup->rounds * test / tests;
      all.push_back({popup, first, popup->rounds * (test + 1) / tests - first});
    }
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Popups, DebtKill, testing::ValuesIn(AllRounds()),
                         [](const testing::TestParamInfo<Rounds>& info) {
                           const Rounds& rounds = info.param;
                           return fmt::format("{}_{}to{}", rounds.popup->name, rounds.first,
                                              rounds.first + rounds.count - 1);
                         });

}  // namespace
}  // namespace cellworks
