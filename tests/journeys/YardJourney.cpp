/*
 * Plays the yard through the real screens: placing book pieces, collecting their coins, following
 * the arrow back to a ready piece and using the stake-out seats. Each test launches at a chosen
 * stage, in some cases with a prepared save, presses widgets by name, and compares the balances in
 * User() with those noted beforehand. Time passes by moving the clock across a restart or by
 * waiting in play, so the results also depend on what the save kept.
 */
#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "driver/Staging.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {
namespace {

// The CardUpgrade_Produce edits below are keyed by the same number as text; change both together.
constexpr int kLookout = 45101;

class YardJourney : public Journey {
 protected:
  // Pins every amount the tests assert. Only piece 1 has a short cool-down: pieces 2 and 3 need
  // 9000 s, longer than any wait here, so they can't become ready and disturb a result.
  YardJourney() {
    EditSheet("Collection", "1", "cooltime", "600");
    EditSheet("Collection", "2", "cooltime", "9000");
    EditSheet("Collection", "3", "cooltime", "9000");
    EditSheet("Collection", "1", "coin_type", "1");
    EditSheet("Collection", "1", "count", "7");
    EditSheet("Define", "collection_furniture_install_gem", "value", "10");
    EditSheet("Define", "collection_group_complete_gem", "value", "100");
    EditSheet("CardUpgrade_Produce", "45101", "time", "600");
    EditSheet("CardUpgrade_Produce", "45101", "reward_idx", "10201");
    EditSheet("CardUpgrade_Produce", "45101", "reward_value", "10");
    EditSheet("CardUpgrade_Produce", "45101", "value_upgrade", "150");
  }

  // With their gems taken.
  static void InstallPieces(int count) {
    for (int idx = 1; idx <= count; ++idx) User().AddBookData(1, idx)->isReceive = 1;
  }

  void ComeBackAfter(double seconds) {
    Relaunch(seconds);
    ClosePopups();
  }

  // Fits only a book that opens at Room_1; the tests at stages 11 and 25 press BookObject
  // themselves.
  void OpenBook() {
    Press("BookObject");
    Until("PopupBook/Room_1", 1);
  }

  void ScrollYardAway() {
    for (int i = 0; i < 3; ++i) Drag({270, 350}, {270, 800});
    Wait(1);
  }
};

TEST_F(YardJourney, AnInstalledPiecePaysItsGemsOnceAndItsCoinsOnceHoweverLongTheWait) {
  LaunchAtStage(2);
  const int gems = User().Cash.Get();
  const BigInt coins = User().RouletteCoin.Get();
  OpenBook();

  Press("Room_1/02/Btn");
  EXPECT_EQ(Text("ToolTipText"), "Clear stage 2 to place this piece.");
  EXPECT_FALSE(User().GetBookData(2));

  Press("Room_1/01/Btn");
  Press("GemRewardBtn");
  EXPECT_FALSE(Sees("GemRewardBtn"));
  Press("PopupCollectionInfo/closeBtn");
  EXPECT_EQ(Text("ProgressValue"), "1/10");
  // Killed before the clock moves, so the piece and its gems must come from the save. The 5000 s
  // then span eight cool-downs of 600 s, yet only 7 coins are due.
  Kill();

  clock.Advance(TimeSpan::FromSeconds(5000));
  Launch();
  ClosePopups();
  EXPECT_EQ(User().Cash.Get(), gems + 10);
  OpenBook();
  Press("Room_1/01/Btn");
  EXPECT_EQ(User().RouletteCoin.Get(), coins + 7);

  // Collecting restarted the cool-down, so the same button now opens the piece's details instead
  // of paying.
  Press("Room_1/01/Btn");
  Until("PopupCollectionInfo/RemainTimeText");
  EXPECT_FALSE(Sees("GemRewardBtn"));
  EXPECT_EQ(User().RouletteCoin.Get(), coins + 7);
}

TEST_F(YardJourney, TheTenthPieceBringsTheCat) {
  LaunchAtStage(11, [] { InstallPieces(9); });
  const int gems = User().Cash.Get();
  Press("BookObject");
  Press("PrevBtn");
  Press("Room_1/11/Btn");
  EXPECT_TRUE(Sees("ToolTipText"));
  EXPECT_FALSE(User().GetBookData(1, 11));

  Press("Room_1/10/Btn");
  Press("PopupCollectionInfo/closeBtn");
  UntilTrue([] { return static_cast<bool>(User().GetBookData(1, 11)); }, "the cat", 2);
  Press("GemRewardBtn");
  // Exactly 100 more: the tenth piece's own 10 gems were left untaken, which the red dot below
  // relies on.
  EXPECT_EQ(User().Cash.Get(), gems + 100);
  Press("PopupCollectionInfo/closeBtn");

  // The tenth piece still has its gems.
  Press("NextBtn");
  Until("PrevReddot", 1);
  EXPECT_FALSE(Sees("NextReddot"));
}

TEST_F(YardJourney, AStageBeyondTheLastWorldOpensTheLastPage) {
  EditSheet("WorldInfo", "3", "world", "9");
  LaunchAtStage(25);
  Press("BookObject");
  Wait(1);
  EXPECT_EQ(Text("RoomTitle"), "Beach House");
  EXPECT_FALSE(Sees("NextBtn"));
}

TEST_F(YardJourney, TheArrowComesWhenACoolDownFromBeforeTheStartRunsOut) {
  LaunchAtStage(4, [] {
    InstallPieces(3);
    for (auto& [idx, room] : User().CurRooms()) room.SetOpend(true);
  });
  // Leaves 60 s of piece 1's 600 s cool-down, so the arrow has to appear during play, not at the
  // start.
  ComeBackAfter(540);
  ScrollYardAway();
  EXPECT_FALSE(Sees("CollectionNavi/Btn"));

  Until("CollectionNavi/Btn", 60);
  Press("CollectionNavi/Btn");
  OpenBook();
  Press("Room_1/01/Btn");
  Press("PopupBook/closeBtn");
  UntilGone("PopupBook");
  ScrollYardAway();
  EXPECT_FALSE(Sees("CollectionNavi/Btn"));
}

TEST_F(YardJourney, AStakeOutSeatPaysOnceWhenItsRingIsFullAndOtherwiseOpensTheCard) {
  LaunchAtStage(4, [] {
    User().SetReward(Config::Card, kLookout, 1);
    staging::RaiseCard(kLookout, 3);
  });
  const int hotdogs = User().Hotdog.Get();
  const std::string seat = "stakeOutJailersTrans0/btnJailer";
  EXPECT_TRUE(Sees("stakeOutJailersTrans1/emptyJailer"));

  ComeBackAfter(5000);
  Press(seat);
  // One payment however long the absence: 23 matches 10 × 1.5 × 1.5 = 22.5 rounded up.
  EXPECT_EQ(User().Hotdog.Get(), hotdogs + 23);

  Press(seat);
  Until("PopupCardUpgrade");
  EXPECT_EQ(User().Hotdog.Get(), hotdogs + 23);
}

TEST_F(YardJourney, ANewStakeOutCardIsIntroducedAndGivesTheInputBack) {
  LaunchAtStage(4);
  User().SetReward(Config::Card, kLookout, 1);
  GameRoot::Instance().StakeOutSystem.ShowStackOutJailerAni({kLookout});
  Wait(1);
  EXPECT_TRUE(Quv::UISystem::Instance().IsLocked());
  Wait(1.5);
  EXPECT_FALSE(Quv::UISystem::Instance().IsLocked());
  EXPECT_TRUE(Sees("stakeOutJailersTrans0/JailerAnim"));
}

}  // namespace
}  // namespace cellworks
