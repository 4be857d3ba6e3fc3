#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <random>

#include "app/GameRoot.h"
#include "driver/Staging.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

constexpr int kPrice = 90;
constexpr int kGems = 2'000'000;

// The gold chests cost 90 gems a draw, and every draw from them is one copy. A player plays them in a child
// process, in the normal game or in the event, and is killed at a random moment: at the next start every draw
// paid for has its copy, once, in the mode where it was drawn.
class DebtKill : public Journey {
 protected:
  void SetUp() override {
    for (const char* chest : {"60003", "69003"}) EditSheet("RandomGroup", chest, "reward_value", "1");
    EditSheet("MiniGameGive", "6", "card", "0");
    PrepareSave([] {
      staging::EnterStage(6);
      User().Cash.Set(kGems);
    });
  }

  static int Copies(const RecordList<ManagerData>& cards) {
    int copies = 0;
    for (const ManagerData& card : cards) copies += card.ManagerCount + 1;
    return copies;
  }

  // Ten draws, or one and one more from the box; some boxes wait in the background. Writes a byte for each
  // box that has been closed.
  [[noreturn]] void PlayChests(int pipe, unsigned seed, bool inEvent) {
    std::mt19937 random(seed);
    try {
      Launch();
      ClosePopups();
      if (inEvent) EnterEvent();
      Press("HUDBottom/ShopBtn");
      Press("ChestTab");
      for (int box = 0;; ++box) {
        Press("boxList2/CashBtn");
        const bool ten = box % 2 == 0;
        Press(ten ? "TenTryBtn" : "OneTryBtn");
        Until("pushBtn");
        Wait(std::uniform_real_distribution(0.0, 1.0)(random));
        SkipToResult();
        if (!ten) {
          Press("retryCashBtn");
          SkipToResult();
        }
        if (box % 3 == 0) {
          SetPaused(true);
          Wait(0.5);
          SetPaused(false);
        }
        Press("PopupGacha/closeBtn");
        UntilGone("PopupGacha");
        if (write(pipe, "x", 1) < 0) break;
      }
    } catch (const std::exception& error) {
      std::cerr << error.what() << '\n';
    }
    _exit(1);
  }
};

TEST_F(DebtKill, EveryDrawPaidForHasItsCardsOnceAfterAKill) {
  constexpr int kRounds = 100;
  std::mt19937 random(7);
  int boxes = 0;
  int lost = 0;
  int twice = 0;
  int elsewhere = 0;
  int normalCopies = 0;
  int eventCopies = 0;
  int draws = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::array<int, 2> closed{};
    ASSERT_EQ(pipe(closed.data()), 0);
    const pid_t player = fork();
    ASSERT_GE(player, 0);
    const bool inEvent = round % 2 == 1;
    if (player == 0) PlayChests(closed[1], static_cast<unsigned>(round), inEvent);
    close(closed[1]);
    usleep(std::uniform_int_distribution(50'000, 1'500'000)(random));
    kill(player, SIGKILL);
    waitpid(player, nullptr, 0);
    char byte = 0;
    while (read(closed[0], &byte, 1) > 0) ++boxes;
    close(closed[0]);

    // Ahead of all that the player has played.
    clock.Advance(TimeSpan::FromSeconds(600));
    Launch();
    const int paid = kGems - User().Cash.Get();
    ASSERT_EQ(paid % kPrice, 0);
    const int drawn = paid / kPrice - std::exchange(draws, paid / kPrice);
    const int normal = Copies(User().ManagerData) - std::exchange(normalCopies, Copies(User().ManagerData));
    const int event =
        Copies(User().EvtManagerData) - std::exchange(eventCopies, Copies(User().EvtManagerData));
    lost += normal + event < drawn;
    twice += normal + event > drawn;
    elsewhere += (inEvent ? normal : event) != 0;
    Kill();
  }
  std::cout << kRounds << " kills: " << lost << " lost what was paid, " << twice << " granted it twice, "
            << elsewhere << " granted it to the other mode, " << boxes << " boxes closed\n";
  EXPECT_GT(boxes, kRounds);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace cellworks
