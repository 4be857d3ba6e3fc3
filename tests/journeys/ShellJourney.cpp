/*
 * Plays with the back key, the exit box, and quits or absences at awkward moments. The tests steer
 * the game through the Journey fixture's taps and waits, and judge it by the popups that are open,
 * by whether the game still runs and by the player's money.
 */
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

using Shell = Journey;

TEST_F(Shell, TheBackKeyOpensAndDismissesTheExitBoxAndConfirmingQuits) {
  LaunchAtStage(1);
  Back();
  Until("PopupMessage");
  Back();
  Wait(1);
  EXPECT_FALSE(IsOpen("PopupMessage"));

  Back();
  Press("PopupMessage/OKBtn");
  // Sent right after the confirmation, while the game still runs, to show that the exit box cannot
  // be called up again.
  Back();
  EXPECT_FALSE(IsOpen("PopupMessage")) << "the last second takes no input";
  for (int frames = 0; frames < 2 * kFramesPerSecond && IsRunning(); ++frames) Step();
  EXPECT_FALSE(IsRunning());
}

TEST_F(Shell, ABackPressThatClosesAPopupOnlyClosesIt) {
  struct Row {
    const char* button;
    const char* popup;
  };
  const Row rows[] = {{"HUD/OptionBtn", "PopupOption"},
                      {"HUD/WorldBtn", "PopupWorldmap"},
                      {"HUDRight/tower", "PopupIAPTower"},
                      {"HUDBottom/InvenBtn", "PopupCardInventory"},
                      {"HUDBottom/ShopBtn", "PopupShop"}};
  LaunchAtStage(7);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.popup);
    Press(row.button);
    Until(row.popup);
    Wait(1);
    Back();
    UntilGone(row.popup);
    Wait(1);
    EXPECT_FALSE(IsOpen("PopupMessage"));
    ClosePopups();
  }
  Back();
  Until("PopupMessage");
}

TEST_F(Shell, QuittingUnderTheLoadingPageKeepsTheAbsence) {
  LaunchAtStage(1);
  Quit();
  Start();
  Wait(1);
  Away(3600);
  Quit();
  Launch();
  Until("OfflineReward");
}

TEST_F(Shell, ASecondReturnWaitsBehindAnUnclaimedOfflinePopup) {
  LaunchAtStage(1);
  Away(3600);
  Until("OfflineReward");
  Away(3600);
  Press("OfflineReward/NormalBtn");
  Wait(5);
  const BigInt first = User().Money.Get();
  Press("OfflineReward/NormalBtn");
  Wait(5);
  EXPECT_GT(first, 0);
  // The second absence pays as much as the first, since both last an hour: 500 after one claim
  // makes 1000 after two.
  EXPECT_EQ(User().Money.Get(), first * 2);
}

}  // namespace
}  // namespace cellworks
