/*
 * Plays the game with seeded random actions until the count is reached or something breaks. Each
 * turn starts the game if it is down, acts once, and then looks at the balances and the logged
 * errors; every 150th turn also makes sure that the screen can be cleared. An action may end the
 * game, so the code asks IsRunning again before each step that needs it running. A failure is
 * thrown on with the number of its action, after the remembered actions are printed, oldest first.
 */
#include "bot/Monkey.h"

#include <deque>
#include <random>

#include "app/GameRoot.h"
#include "driver/Sight.h"
#include "state/User.h"
#include "world/InGameBase.h"

namespace cellworks::bot {
namespace {

// Every so often the monkey behaves, which proves that the game can still be played.
constexpr int kActionsBetweenCheckUps = 150;
// Counted in entries, not turns: a double tap leaves two entries and a restart may do so too, so
// the list can reach back fewer than 25 turns.
constexpr size_t kActionsRemembered = 25;
constexpr double kStartingPause = 0.5;

class Monkey {
 public:
  // Its own generator, so that its choices do not shift the game's draws.
  explicit Monkey(Player& player)
      : player_(player), dice_(player.options.seed), clockDice_(player.options.seed + 1) {}

  void Run(int actions) {
    for (int action = 1; action <= actions; ++action) {
      try {
        if (!player_.IsRunning()) player_.Start();
        Act();
        // If the action of turn 150 ended the game, that check-up is dropped and the next falls on
        // turn 300.
        if (player_.IsRunning() && action % kActionsBetweenCheckUps == 0) CheckUp();
        if (player_.IsRunning()) CheckBalances();
        // Asked whether or not the game still runs, so that an error logged while it was closing
        // counts as well.
        if (!player_.errors.empty()) throw DriverError(player_.errors.front());
      } catch (const DriverError& failure) {
        for (const std::string& done : history_) fmt::print(stderr, "  {}\n", done);
        throw DriverError(fmt::format("at action {}: {}", action, failure.what()));
      }
    }
    fmt::print("{} actions without damage\n", actions);
  }

 private:
  // Gives 0 to count - 1. The count must not be 0, as the remainder would be undefined.
  size_t Below(size_t count) { return dice_() % count; }

  // Each axis is drawn in thousandths: a draw of 500 on a width of 800 gives 400. The largest draw
  // is 999, so the far edge itself is never hit.
  Vec2 Anywhere() {
    return player_.options.size * Vec2{static_cast<float>(Below(1000)), static_cast<float>(Below(1000))} /
           1000;
  }

  void Remember(std::string action) {
    history_.push_back(std::move(action));
    if (history_.size() > kActionsRemembered) history_.pop_front();
  }

  Vec2 SomeControl() {
    std::vector<sight::Seen> controls = sight::Everything();
    std::erase_if(controls, [](const sight::Seen& seen) { return seen.node->PointerHandlers().empty(); });
    // The draws may repeat, so even with a tappable control on the screen every try can miss, and
    // the tap then goes anywhere.
    for (size_t tries = controls.size(); tries > 0; --tries) {
      const sight::Seen& control = controls[Below(controls.size())];
      if (!sight::IsTappable(control)) continue;
      Remember("tap " + control.node->Path());
      const Vec2 point = sight::TapPoint(control).value();
      return player_.ToPixels({point, point}).min;
    }
    Remember("tap anywhere");
    return Anywhere();
  }

  void Act() {
    // Nearly nothing answers while the game starts, and it starts often, so most turns then go by waiting.
    if (player_.IsOpen("LoadingPage") && Below(4) > 0) {
      Remember("wait for the start");
      return player_.Wait(kStartingPause);
    }
    // Out of 1000 rolls, 520 are single taps on a control, 140 double taps, 60 taps anywhere, 80
    // drags, 50 backs, 138 waits, 8 absences and 4 restarts.
    const size_t roll = Below(1000);
    if (roll < 520) return player_.Tap(SomeControl());
    if (roll < 660) {
      const Vec2 point = SomeControl();
      Remember("and again");
      player_.Tap(point);
      // The first tap may have ended the game.
      if (player_.IsRunning()) player_.Tap(point);
    } else if (roll < 720) {
      Remember("tap anywhere");
      player_.Tap(Anywhere());
    } else if (roll < 800) {
      Remember("drag");
      // Drawn in a statement of its own because C++ does not fix the order in which arguments are
      // evaluated, and a seed has to give the same drag everywhere.
      const Vec2 from = Anywhere();
      player_.Drag(from, Anywhere());
    } else if (roll < 850) {
      Remember("back");
      player_.Back();
    } else if (roll < 988) {
      Remember("wait");
      player_.Wait(0.2 * static_cast<double>(1 + Below(10)));
    } else if (roll < 996) {
      // Doubles from 1 second up to 2^17 = 131072 seconds, about 36 hours, so short and long
      // absences are equally likely.
      const auto seconds = static_cast<double>(1 << Below(18));
      Remember(fmt::format("away {}", seconds));
      player_.Away(seconds);
    } else {
      // Rolls 996 and 998 quit, 997 and 999 kill.
      Remember(roll % 2 == 0 ? "quit" : "kill");
      roll % 2 == 0 ? player_.Quit() : player_.Kill();
      SetTheClockBack();
    }
  }

  // Now and then the next start finds the clock set back, as a flight west or a hand on the settings leaves
  // it: the game must read the file that it wrote ahead of it. Dice of its own keep the other choices.
  void SetTheClockBack() {
    constexpr double kHoursBack[] = {1, 19, 28, 240};
    // Of eight outcomes, the first four pick an entry of the list and the other four leave the
    // clock alone.
    const size_t roll = clockDice_() % (2 * std::size(kHoursBack));
    if (roll >= std::size(kHoursBack)) return;
    Remember(fmt::format("the clock set {} h back", kHoursBack[roll]));
    player_.clock.Set(player_.clock.LocalNow().AddHours(-kHoursBack[roll]));
  }

  void CheckUp() {
    Remember("check-up");
    player_.GetThrough();
    if (!player_.IsRunning()) return;
    // Popups still in the queue get five seconds to show and are then answered, so a queue that is
    // not empty afterwards will not empty by itself.
    player_.Wait(5);
    player_.GetThrough();
    if (player_.IsRunning() && !InGameBase::Instance().IsQueueEmpty()) {
      throw DriverError("the popup queue is stuck");
    }
    if (player_.IsRunning() && !player_.Reaches("HUD/OptionBtn")) {
      throw DriverError("the HUD is out of reach");
    }
  }

  static void CheckBalances() {
    UserDataSystem& user = User();
    const auto check = [](std::string_view name, const BigInt& amount) {
      if (amount < 0) throw DriverError(fmt::format("the balance of {} is {}", name, amount.ToString()));
    };
    check("money", user.Money.Get());
    check("stored money", user.StoreMoney.Get());
    check("hotdogs", user.Hotdog.Get());
    check("gems", user.Cash.Get());
    check("minigame coins", user.MiniCoin.Get());
    check("roulette coins", user.RouletteCoin.Get());
    check("event roulette coins", user.EvtRouletteCoin.Get());
    for (const ItemData& item : user.CurItemData()) check("an item", item.Count);
    for (const ManagerData& card : user.CurManagerData()) check("a card's copies", card.ManagerCount);
  }

  Player& player_;
  std::mt19937_64 dice_;
  std::mt19937_64 clockDice_;
  std::deque<std::string> history_;
};

}  // namespace

void MonkeyAround(Player& player, int actions) {
  Monkey(player).Run(actions);
}

}  // namespace cellworks::bot
