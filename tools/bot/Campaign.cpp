/*
 * Plays the game over many days, as a person with a few visits a day would, until a given stage is
 * reached. Play sets the clock and runs Visit, which splits its time between the ordinary stage
 * and a running event. Within PlayUntil the bot claims, buys and works the line, with longer
 * chores at intervals, and NoteStage prints each new stage. Player::Now counts within one visit,
 * so playedBefore_ carries the sum across visits. A logged error, a skipped tutorial step or too
 * many days on one stage ends the run with a DriverError.
 */
#include "bot/Campaign.h"

#include <array>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "bot/Chores.h"
#include "bot/Line.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "events/EventManager.h"
#include "events/EventRules.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "progress/quests/QuestSystem.h"
#include "progress/stages/EventGate.h"
#include "state/RoomLevels.h"
#include "state/User.h"

namespace cellworks::bot {
namespace {

constexpr std::array kVisitHours{8, 12, 17, 21};
constexpr double kVisitSeconds = 600;
// Of each visit, while there is an event with a ladder to climb.
constexpr double kEventSeconds = 200;
constexpr double kSecondsBetweenRounds = 240;
constexpr double kSecondsBetweenWardens = 20;
constexpr int kAllTaughtByStage = 11;
constexpr int kMostDaysOnAStage = 4;

class Campaign {
 public:
  Campaign(Player& player, int untilStage, bool verbose)
      : player_(player),
        untilStage_(untilStage),
        verbose_(verbose),
        firstDay_(player.clock.LocalNow().Date()) {}

  void Play() {
    fmt::print("stage  day  minutes played  longest wait\n");
    for (int visit = 0; stage_ < untilStage_; ++visit) {
      const auto perDay = static_cast<int>(kVisitHours.size());
      day_ = visit / perDay + 1;
      // Visits count from 0, so visit 5 falls on day 5 / 4 + 1 = 2, at kVisitHours[1], which is 12
      // o'clock.
      player_.clock.Set(firstDay_.AddDays(day_ - 1).AddHours(kVisitHours[visit % perDay]));
      Visit();
      // For a stage reached on day 1, day 5 still passes, and the first visit of day 6 throws
      // unless it reached a new stage.
      if (day_ - stageReachedOnDay_ > kMostDaysOnAStage) throw DriverError("stuck: " + StateOfPlay());
      CheckTutorials();
      playedBefore_ += Player::Now();
      player_.Quit();
    }
  }

 private:
  static bool HasLadderToClimb() {
    const EventManager& events = GameRoot::Instance().EventManager;
    if (!HasReachedEvents() || !events.isStartEvent()) return false;
    // While EventIdx differs from the open event, the level is not looked at, so the new ladder
    // counts as unclimbed.
    return User().EventIdx.Get() != events.OpendEvent() ||
           User().EventMainQuestLv.Get() < std::ssize(event::LadderOf(events.current_opend_event));
  }

  // The tutorials lean on the sheets, so rebalancing can leave a step without its target.
  void CheckTutorials() const {
    if (!skippedStep_.empty()) throw DriverError(skippedStep_);
    if (stage_ < kAllTaughtByStage) return;
    for (const char* key : TutorialSystem::kKeys) {
      // "Nine" is forgotten when an event ends.
      if (key == std::string_view("Nine") || User().Tutorial.Contains(key)) continue;
      throw DriverError(fmt::format("the tutorial {} has never come up", key));
    }
  }

  void Visit() {
    player_.Start();
    player_.GetThrough();
    // Taken from the save once, so that NoteStage does not report the starting stage as a new one.
    if (stage_ == 0) stage_ = User().StageIdx.Get();
    const bool hasEvent = HasLadderToClimb();
    PlayUntil(kVisitSeconds - (hasEvent ? kEventSeconds : 0));
    if (!hasEvent || stage_ >= untilStage_) return;

    if (!GameRoot::isEventMode && player_.TryOpen("EventBtn", "PopupEventEnter")) player_.TryTap("EnterBtn");
    player_.GetThrough();
    // The end counts from the start of the visit, so this plays from about second 400 to second
    // 600.
    PlayUntil(kVisitSeconds);
    if (GameRoot::isEventMode && !HasLadderToClimb()) {
      fmt::print("The event's ladder is finished on day {}.\n", day_);
    }
    player_.TryTap("HomeBtn");
    player_.GetThrough();
  }

  void PlayUntil(double end) {
    double nextRounds = 0, nextWardens = 0, lastChance = Player::Now();
    while (Player::Now() < end && stage_ < untilStage_) {
      if (!player_.errors.empty()) throw DriverError("an error was logged");
      player_.GetThrough();
      if (Player::Now() >= nextRounds) {
        DoTheRounds(player_);
        nextRounds = Player::Now() + kSecondsBetweenRounds;
      }
      if (Player::Now() >= nextWardens) {
        TendWardens(player_);
        if (GameRoot::isEventMode) TendRoulette();
        nextWardens = Player::Now() + kSecondsBetweenWardens;
        if (player_.TryTap("FlyAds/clickBtn")) player_.GetThrough();
      }

      const double turnStart = Player::Now();
      const bool claimed = ClaimQuests(player_);
      if (claimed || CanAffordAnything()) lastChance = Player::Now();
      // The wait grows only in turns with nothing to claim or afford: with the last chance at 100
      // s, a turn that starts at 130 s counts 30. After a chance, lastChance is no earlier than
      // turnStart, and nothing is added.
      if (!GameRoot::isEventMode) longestWait_ = std::max(longestWait_, turnStart - lastChance);
      // Makes the wardens due in the next turn instead of after the usual interval.
      if (claimed) nextWardens = 0;
      NoteStage();
      const bool bought = Invest(player_);
      // WorkTheLine stands first in the condition so that it runs even after a purchase or a
      // claim. The wait lets time pass in a turn that found nothing to do.
      if (!WorkTheLine(player_) && !bought && !claimed) player_.Wait(0.5);
    }
    if (verbose_) fmt::print("  day {}: {}\n", day_, StateOfPlay());
  }

  void TendRoulette() {
    const EventRouletteData& roulette = User().EvtRouletteData;
    // A higher level can need more for its automation. A roulette that runs by itself is upgraded
    // only if it still would at the next level; one that does not has nothing to lose.
    const bool keepsRunning = !User().isRoomAuto(roulette.RouletteIdx) ||
                              User().isRoomAuto(roulette.RouletteIdx, roulette.Level + 1);
    if (keepsRunning) player_.TryTap(FormatText("Panel{0}/UgradeBtn", roulette.RouletteIdx));
    player_.GetThrough();
    player_.TryTap("rouletteTrans/btnSlot");
    SpinEventWheel(player_);
  }

  void NoteStage() {
    if (User().StageIdx.Get() == stage_) return;
    stage_ = User().StageIdx.Get();
    stageReachedOnDay_ = day_;
    // The wait printed beside a new stage is the longest of the stage just left.
    fmt::print("{:5}  {:3}  {:14.1f}  {:10.0f} s\n", stage_, day_, (playedBefore_ + Player::Now()) / 60,
               longestWait_);
    std::fflush(stdout);
    longestWait_ = 0;
  }

  static std::string StateOfPlay() {
    using Quv::Utility::CalculateMoneyToString;
    std::string text = fmt::format("stage {}, money {}, hotdogs {}, gems {}, ladder {}; quests",
                                   GameRoot::CurStageIdx(), CalculateMoneyToString(User().Money.Get()),
                                   User().Hotdog.Get(), User().Cash.Get(), User().EventMainQuestLv.Get());
    for (const int order : User().CurQuestActiveOrders()) {
      const auto* row = QuestSystem::RowOf(order);
      if (!row) continue;
      text += fmt::format(" [{}: type {} of {}, {}/{}]", order, row->quest_type, row->quest_object_idx,
                          CalculateMoneyToString(QuestSystem::RecordOf(order)->QvProperty.Get()),
                          CalculateMoneyToString(row->quest_value));
    }
    text += "; levels";
    for (const auto& [idx, room] : User().CurRooms()) {
      // A closed room shows as 0 and an automated one ends in "a", so "0 12 7a" stands for three
      // rooms.
      text += fmt::format(" {}{}", room.IsOpend ? room.Level : 0, User().isRoomAuto(idx) ? "a" : "");
    }
    return text;
  }

  Player& player_;
  const int untilStage_;
  const bool verbose_;
  const DateTime firstDay_;
  int day_ = 1;
  int stage_ = 0;
  int stageReachedOnDay_ = 1;
  double playedBefore_ = 0;
  double longestWait_ = 0;
  std::string skippedStep_;
  // Declared after skippedStep_, so the string exists before a line can arrive and outlives the
  // listener.
  const log::Listener listener_{[this](log::Level /*level*/, std::string_view line) {
    if (line.starts_with("Skipped the tutorial step")) skippedStep_ = line;
  }};
};

}  // namespace

void PlayCampaign(Player& player, int untilStage, bool verbose) {
  Campaign(player, untilStage, verbose).Play();
}

}  // namespace cellworks::bot
