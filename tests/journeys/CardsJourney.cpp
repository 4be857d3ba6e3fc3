/*
 * Plays with the cards: seating them in rooms, moving and levelling them, listing them, and buying
 * abilities. LaunchWith sets up stage 3 with the given cards owned, and the other helpers find a
 * card's tile by its position in the list on screen. Seatings and levels are checked both on
 * screen and in the user data, and in several tests against the room's value as well. A successful
 * change of seats or levels locks the screen for a presentation, so SitThroughPresentation has to
 * follow before the next press.
 */
#include <gmock/gmock.h>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "cards/PopupNewCard.h"
#include "data/CardExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

using Quv::Tables;
using Quv::CardExtension::GetUpgradeData;
using testing::ElementsAre;

// Two neighbouring rooms: what leaves the first arrives at the second.
constexpr int kSaw = 32301;
constexpr int kSand = 32302;
// All fit both rooms. The first raises the value and is special to the saw.
constexpr int kSawyer = 43301;
constexpr int kRare = 43203;
constexpr int kPlain = 43101;
// Sits in a place of its own outside the rooms and takes its top level from CardUpgrade_Produce.
constexpr int kStakeOut = 45101;

class Cards : public Journey {
 protected:
  // On stage 3 with its rooms open, and with two seats to a room.
  void LaunchWith(const std::vector<int>& cards, const Action& edit = {}) {
    EditSheet("ContentsOpen", "jailer_2nd_slot", "value", "1");
    LaunchAtStage(3, [&] {
      // Or the start would make up for the minigames of the skipped stages, with a card and coins.
      User().isGetPenaltyMinigame = true;
      for (auto& [idx, room] : User().CurRooms()) room.IsOpend = true;
      for (const int card : cards) User().SetReward(Config::Card, card, 1);
      // Comes last, so that an edit can raise or seat the cards given just above.
      cellworks::Run(edit);
    });
  }

  // Holds a card index for each seat, in order, and -1 for an empty or locked one.
  static std::array<int, 3> Seats(int room) { return StaffOf(User(), room)->Seats(); }
  static PrisonRoom& Room(int room) { return *InGameBase::Instance().GetPrisonRoomByIdx(room); }
  // For owned cards only, as there is no manager data for the others.
  static int Level(int card) { return User().GetManagerData(card)->ManagerLv; }

  // The cards whose tiles are in sight below the node, in order.
  static std::vector<int> Tiles(std::string_view below) {
    std::vector<int> cards;
    // Hidden tiles are skipped, so that a position in the result can serve as an index in a path,
    // as Place uses it.
    for (const Ref<ItemCard>& tile : sight::Require(below).node->GetAllInChildren<ItemCard>()) {
      if (tile->GetNode().IsActiveInHierarchy()) cards.push_back(tile->Idx());
    }
    return cards;
  }

  // With the tiles 43301, 43203 and 43101 in sight, 43101 gives [2]. A card that is not listed
  // gives [3], one past the last tile, so the press that follows finds nothing.
  static std::string Place(std::string_view below, int card) {
    const std::vector<int> cards = Tiles(below);
    return fmt::format("[{}]", std::ranges::find(cards, card) - cards.begin());
  }

  void OpenSeats(int room) {
    Reach(fmt::format("{}/btnJailer", room));
    Until("PopupEquipCard/ApplyBtn");
  }

  void Select(int card) {
    // The position is looked up anew for each card, as the list may have been sorted differently.
    // The tile's button can be pressed only once the tile is chosen.
    Press("listObj/cardItem" + Place("listObj", card));
    Press("listObj/EquipBtn");
  }

  void OpenDetail(int card) {
    // The inventory may still be open from the card before.
    if (!IsOpen("PopupCardInventory")) Press("HUDBottom/InvenBtn");
    Until("InventoryScroll");
    Press("InventoryScroll/ItemCard" + Place("InventoryScroll", card));
    Until("PopupCardUpgrade/upgradeBtn");
  }

  void SitThroughPresentation() {
    // Has to be called right after the press that starts the presentation, while the lock is still
    // on. At the end no popup may be left open.
    ASSERT_TRUE(cellworks::Screens().IsLocked());
    UntilTrue([] { return !cellworks::Screens().IsLocked(); }, "the presentation's end");
    EXPECT_EQ(cellworks::Screens().GetOpenPopupCount(), 0);
  }
};

TEST_F(Cards, ASeatedCardRunsTheRoomAtThePreviewedFigures) {
  EditSheet("CardUpgrade_Value", "3", "bonus_value", "200");
  EditSheet("CardSetBuff", "32301", "buff_value", "300");
  LaunchWith({kSawyer});
  const int special = Tables::GetTable<Quv::Card>().GetData(kSawyer).buff_value;
  const BigInt base = Room(kSaw).CurUpgradeInfo.ObjectValue;
  // The level bonus of 200 percent doubles the value, the card's own percentage applies because
  // this room is its special one, and the set of 300 percent triples it. With a base of 1000 and a
  // special value of 150 that is 2000, then 3000, then 9000. The order matters, as the division
  // drops fractions.
  const BigInt buffed = base * 2 * special / 100 * 3;

  OpenSeats(kSaw);
  EXPECT_TRUE(Sees("unAutoObj"));
  EXPECT_FALSE(Sees("earnBonusText"));
  Select(kSawyer);
  // The preview already shows the buffed value, though the seats below are still empty. Only
  // ApplyBtn fills them.
  EXPECT_EQ(Text("earnText"), "+" + Quv::Utility::CalculateMoneyToString(buffed));
  EXPECT_EQ(Text("earnBonusText"), "(▲" + Quv::Utility::CalculateMoneyToString(buffed - base) + ")");
  EXPECT_TRUE(Sees("AutoObj") && Sees("setBuffEffect0") && !Sees("setBuffEffect1"));
  EXPECT_THAT(Seats(kSaw), ElementsAre(-1, -1, -1));
  Press("ApplyBtn");
  SitThroughPresentation();
  EXPECT_EQ(CountEvents("m_automate_layer", R"("layer":"1")"), 1);

  // Only the door is tapped. The next room is not automatic, so the item waits there with the saw's value.
  Kill();
  Launch();
  ClosePopups();
  // The seating was saved before the kill, and the buffed value is worked out again from it.
  EXPECT_EQ(Room(kSaw).CurUpgradeInfo.ObjectValue, buffed);
  Reach("30101/btnSlot");
  UntilTrue([] { return InGameBase::Instance().GetSlot(kSand, 0)->isWait(); }, "the item to pass the saw",
            60);
}

TEST_F(Cards, ARebuildUnderTheBalloonGivesTheScreenBack) {
  LaunchWith({kSawyer});
  OpenSeats(kSaw);
  Select(kSawyer);
  Press("ApplyBtn");
  Until("RoomMultiple");
  // Tears the rooms down while the balloon hangs over one of them. The presentation must still end
  // and lift the lock, or the press at the end would not get through.
  ASSERT_TRUE(InGameBase::Instance().ClearGame());
  SitThroughPresentation();
  Press("HUDBottom/InvenBtn");
}

TEST_F(Cards, MovesAreConfirmedOneByOneAndChangeNothingUntilTheLast) {
  EditSheet("ContentsOpen", "jailer_3rd_slot", "value", "1");
  LaunchWith({kSawyer, kRare, kPlain}, [] {
    // Seats are filled in the order of the calls, which gives the row expected below.
    for (const int card : {kSawyer, kPlain, kRare}) User().EquipManager(kSaw, card);
  });
  OpenSeats(kSand);
  // Both cards sit in the saw room, so applying asks twice. The first round confirms one move and
  // closes the second box, and even the confirmed move must not have happened.
  Select(kRare);
  Select(kSawyer);
  Press("ApplyBtn");
  Press("changeBtn");
  Press("PopupCardChange/closeBtn");
  EXPECT_THAT(Seats(kSaw), ElementsAre(kSawyer, kPlain, kRare));
  EXPECT_THAT(Seats(kSand), ElementsAre(-1, -1, -1));

  Press("ApplyBtn");
  Press("changeBtn");
  Press("changeBtn");
  SitThroughPresentation();
  // The card that stays moves up to the first seat, so no gap is left in front of it.
  EXPECT_THAT(Seats(kSaw), ElementsAre(kPlain, -1, -1));
  EXPECT_THAT(Seats(kSand), ElementsAre(kRare, kSawyer, -1));
  // The room is valued anew for the one card that is left, at room level 1.
  EXPECT_EQ(Room(kSaw).CurUpgradeInfo.ObjectValue, BuffedRoomLevel(kSaw, 1)->ObjectValue);
  // The second room gets its first cards here, but moving cards over is not logged as automating a
  // room.
  EXPECT_EQ(CountEvents("m_automate_layer"), 0);
}

TEST_F(Cards, TheSelectionIsCappedAndOnlyKeptWhenThePlayerSaysSo) {
  LaunchWith({kSawyer, kRare, kPlain}, [] { User().EquipManager(kSaw, kPlain); });
  OpenSeats(kSaw);
  EXPECT_THAT(Tiles("listObj"), ElementsAre(kSawyer, kRare, kPlain));
  Press("sortingDropdown");
  Press("SortEntry[1]");
  EXPECT_THAT(Tiles("listObj"), ElementsAre(kPlain, kRare, kSawyer));
  UntilGone("sortingList");

  // One of the two seats is taken by the plain card, so this one fills the second and the next is
  // turned away with a toast.
  Select(kRare);
  Select(kSawyer);
  Until("Toast");
  EXPECT_EQ(Text("Toast/Context"), Localized("str_officer_full"));
  EXPECT_THAT(Tiles("Seats"), ElementsAre(kPlain, kRare));
  UntilGone("Toast");
  Back();
  UntilGone("PopupEquipCard");
  // The same key has brought up the exit box.
  ClosePopups();
  EXPECT_THAT(Seats(kSaw), ElementsAre(kPlain, -1, -1));

  // Both rounds take the card out of the selection and close the popup. Cancelling drops that
  // change, so the card stays seated for the second round, where the confirmation empties the
  // seat.
  for (const auto& [answer, seated] : {std::pair("cancelBtn", kPlain), std::pair("okBtn", -1)}) {
    OpenSeats(kSaw);
    // The sorting chosen earlier is not remembered; each opening starts with the default order.
    EXPECT_THAT(Tiles("listObj"), ElementsAre(kSawyer, kRare, kPlain));
    Press("equipCard0/cardItem");
    Press("UnEquipBtn");
    Press("PopupEquipCard/closeBtn");
    Press(std::string("PopupEquipCloseConfirm/") + answer);
    UntilGone("PopupEquipCard");
    EXPECT_THAT(Seats(kSaw), ElementsAre(seated, -1, -1));
    EXPECT_EQ(Room(kSaw).isAuto(), seated > 0);
  }
}

TEST_F(Cards, AnAutomaticChoiceThatFindsNothingKeepsTheSelection) {
  LaunchWith({kPlain}, [] {
    // The only card is seated already, so the automatic choice has nothing to offer. It must not
    // clear the seat on that account.
    staging::RaiseCard(kPlain, 9);
    User().EquipManager(kSaw, kPlain);
  });
  OpenSeats(kSaw);
  Press("AutoEquipBtn");
  Until("Toast");
  EXPECT_EQ(Text("Toast/Context"), Localized("str_no_officer"));
  Press("ApplyBtn");
  EXPECT_THAT(Seats(kSaw), ElementsAre(kPlain, -1, -1));
}

TEST_F(Cards, ALevelCostsHotdogsOnlyAndIsShownOverTheRoom) {
  LaunchWith({kSawyer, kPlain}, [] {
    User().SetReward(Config::Card, kPlain, GetUpgradeData(kPlain, 1).needCard);
    // Leaves the player one hotdog short. With a price of 100 and 30 in hand this earns 69, which
    // makes 99.
    User().EarnHotDog(GetUpgradeData(kPlain, 1).needCurrency - 1 - User().Hotdog.Get());
    User().EquipManager(kSaw, kPlain);
  });
  const int copies = User().GetManagerData(kPlain)->ManagerCount;
  const BigInt valueBefore = Room(kSaw).CurUpgradeInfo.ObjectValue;
  OpenDetail(kPlain);
  EXPECT_TRUE(Sees("CardItem/EnableUpgradeObj"));
  Press("upgradeBtn");
  // The shortage opens the offer to buy more, and the level stays as it was.
  Press("PopupCharge/closeBtn");
  EXPECT_EQ(Level(kPlain), 1);

  User().EarnHotDog(1);
  Press("upgradeBtn");
  EXPECT_EQ(Level(kPlain), 2);
  EXPECT_EQ(User().Hotdog.Get(), 0);
  // The copies are needed for the level but are not used up by it.
  EXPECT_EQ(User().GetManagerData(kPlain)->ManagerCount, copies);
  // The card is seated, so its new level reaches the room's value at once.
  EXPECT_GT(Room(kSaw).CurUpgradeInfo.ObjectValue, valueBefore);
  EXPECT_EQ(CountEvents("m_upgrade_card", R"("lv":"2")"), 1);

  Wait(0.5);
  TapThrough("PopupLevelUpCard");
  Until("TouchTab");
  EXPECT_EQ(Text("PopupLevelUpCard/CardExp"), "0");
  Press("PopupLevelUpCard/closeBtn");
  SitThroughPresentation();
}

TEST_F(Cards, AStakeOutCardStopsAtItsOwnTopLevel) {
  // Lowers this card's own limit to 2. With 99 more copies and 99999 hotdogs, nothing but the
  // limit can stop the second level-up.
  EditSheet("CardUpgrade_Produce", "45101", "max_level", "2");
  LaunchWith({kStakeOut, kPlain}, [] {
    User().SetReward(Config::Card, kStakeOut, 99);
    User().EarnHotDog(99999);
  });
  OpenDetail(kStakeOut);
  // The value announced for the next level, which must be the current one after the level-up.
  const std::string promised = Text("nextBuffValue");
  EXPECT_TRUE(Sees("RemainTimeObj"));
  Press("upgradeBtn");
  Until("TouchTab");
  Press("PopupLevelUpCard/closeBtn");
  SitThroughPresentation();

  OpenDetail(kStakeOut);
  EXPECT_EQ(Text("curBuffValue"), promised);
  EXPECT_EQ(Text("PriceText"), "MAX");
  EXPECT_FALSE(Sees("nextLevelObj"));
  // The tap must have no effect, although hotdogs and copies would do for another level.
  TapThrough("upgradeBtn");
  EXPECT_EQ(Level(kStakeOut), 2);

  // The same popup serves the next card.
  Press("PopupCardUpgrade/closeBtn");
  OpenDetail(kPlain);
  EXPECT_FALSE(Sees("RemainTimeObj"));
  // Once it has been on screen for a moment.
  Wait(0.5);
  EXPECT_TRUE(sight::IsTappable(sight::Require("upgradeBtn")));
}

// The means for more are there; only the top level stops them, and its dots go with the level-up.
TEST_F(Cards, ACardLevelledToItsTopLosesItsDotsAtOnce) {
  LaunchWith({kPlain, kStakeOut}, [] {
    // Puts each card one level below its own top, which is MAX_MANAGER_LEVEL for one and 10 for
    // the other.
    for (const auto& [card, level] : {std::pair(kPlain, Config::MAX_MANAGER_LEVEL - 1), {kStakeOut, 9}}) {
      User().SetReward(Config::Card, card, 999);
      staging::RaiseCard(card, level);
    }
    User().EquipManager(kSaw, kPlain);
    User().EarnHotDog(999999);
  });
  // The 9 above rests on this figure, so a change in the sheet stops the test here and not at a
  // puzzling dot.
  ASSERT_EQ(Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(kStakeOut).max_level, 10);
  const auto dotted = [](std::string_view marker) {
    return !sight::Locate(fmt::format("{}/RedDot", marker)).empty();
  };
  const std::string wardens = "HUDBottom/InvenBtn";
  const std::string stakeOutSeat = "stakeOutJailersTrans0";
  const std::string sawSeat = fmt::format("{}/btnJailer", kSaw);
  // The dots must be there to begin with, or their absence later would prove nothing.
  ASSERT_TRUE(dotted(wardens) && dotted(stakeOutSeat) && dotted(sawSeat));

  // Each card keeps the Wardens button's dot up until the other one is done.
  for (const auto& [card, seat] : {std::pair(kPlain, sawSeat), {kStakeOut, stakeOutSeat}}) {
    OpenDetail(card);
    Press("upgradeBtn");
    Until("TouchTab");
    Press("PopupLevelUpCard/closeBtn");
    SitThroughPresentation();
    EXPECT_TRUE(Quv::CardExtension::IsTopLevel(card, Level(card)));
    EXPECT_FALSE(dotted(seat)) << card;
    EXPECT_EQ(dotted(wardens), card == kPlain) << card;
  }
}

TEST_F(Cards, TheEventRouletteSeatsAndLevelsItsOwnCards) {
  constexpr int kRoulette = 39901;
  constexpr int kCroupier = 49101;
  LaunchAtStage(6, [] { User().SetReward(Config::Card, kPlain, 1); });
  Press("HUDBottom/EventBtn");
  Press("EnterBtn");
  // The mode changes before the rooms are ready, so both conditions are awaited.
  UntilTrue([] { return GameRoot::isEventMode && !InGameBase::Instance().IsSwitching(); }, "the event");
  UntilGone("Intermission");
  ClosePopups();
  User().SetReward(Config::Card, kCroupier, 99);
  User().EarnHotDog(9999);

  Reach("jailers0/btnJailer");
  Press("AutoEquipBtn");
  // The player owns the plain card too, but the roulette takes only cards of its own.
  EXPECT_THAT(Tiles("Seats"), ElementsAre(kCroupier));
  EXPECT_TRUE(Sees("setBuffDim") && Sees("AutoObj") && !Sees("SeatLock"));
  const std::string previewed = Text("earnText");
  Press("ApplyBtn");
  SitThroughPresentation();
  EXPECT_THAT(Seats(kRoulette), ElementsAre(kCroupier, -1, -1));
  // Cards are compared by the figure shown before applying and the value of roulette level 1 with
  // the card seated.
  EXPECT_EQ(previewed,
            "+" + Quv::Utility::CalculateMoneyToString(BuffedRouletteLevel(kRoulette, 1).ObjectValue));

  Reach("jailers0/btnJailer");
  Press("equipCard0/cardItem");
  // Leads from the seat straight to the card's details, so levelling works there without the
  // inventory.
  Press("InfoBtn");
  Press("upgradeBtn");
  Until("TouchTab");
  Press("PopupLevelUpCard/closeBtn");
  SitThroughPresentation();
  EXPECT_EQ(Level(kCroupier), 2);

  Press("HUDBottom/InvenBtn");
  Until("InventoryScroll");
  EXPECT_THAT(Tiles("InventoryScroll"), testing::Not(testing::Contains(kStakeOut)));
  // Counts only the roulette's card, not the one owned in the normal game.
  EXPECT_THAT(Text("cardCntText"), testing::StartsWith("1/"));
}

TEST_F(Cards, TheInventoryListsTheModesCardsWithTheOwnedFirst) {
  constexpr int kOtherPlain = 41101;
  // The raised card must come before the other plain one, although its index is higher, and both
  // come after the rare one.
  LaunchWith({kOtherPlain, kPlain, kRare}, [] { staging::RaiseCard(kPlain, 3); });
  Press("HUDBottom/InvenBtn");
  Until("InventoryScroll");
  const auto& table = Tables::GetTable<Quv::Card>();
  const std::vector<int> listed = Tiles("InventoryScroll");
  EXPECT_THAT(std::span(listed).first(3), ElementsAre(kRare, kPlain, kOtherPlain));
  // Behind the three owned cards, those not owned start with grade 4.
  EXPECT_EQ(table.GetData(listed.at(3)).grade, 4);
  // All cards of the table are listed except those with open_type 1.
  EXPECT_EQ(listed.size(), table.DataList().size() - table.Where(&Quv::CardData::open_type, 1).size());
  EXPECT_EQ(Text("cardCntText"), fmt::format("3/{}", listed.size()));

  Wait(0.5);
  // The fourth tile is the first card not owned, and tapping it must not open any details.
  TapThrough("InventoryScroll/ItemCard[3]");
  Wait(0.5);
  EXPECT_FALSE(IsOpen("PopupCardUpgrade"));
}

TEST_F(Cards, NewCardsAreAnnouncedOneByOne) {
  LaunchWith({});
  cellworks::Screens().OpenUI<PopupNewCard>(GameRoot::Instance(), [](PopupNewCard& popup) {
    popup.Show({kSawyer, kPlain, kStakeOut});
  });
  for (const int card : {kSawyer, kPlain, kStakeOut}) {
    Wait(1);
    EXPECT_EQ(Text("PopupNewCard/CardName"), Localized(Tables::GetTable<Quv::Card>().GetData(card).name));
    EXPECT_EQ(Sees("spBuffObj"), card == kSawyer);
    // The second card is dismissed with the back key and the others with the button; both lead to
    // the next card and do not skip the rest.
    card == kPlain ? Back() : Press("PopupNewCard/closeBtn");
  }
  UntilGone("PopupNewCard", 1);
}

TEST_F(Cards, AnAbilityIsBoughtUpToOneAboveItsMaximum) {
  // The first row, which raises the offline earnings.
  for (const auto& [column, value] : {std::pair("basic_value", "120"),
                                      {"upgrade_value", "5"},
                                      {"max_level", "1"},
                                      {"cost", "10"},
                                      {"upgrade_cost", "7"}}) {
    EditSheet("Ability", "1", column, value);
  }
  // Brings the purse to exactly 26, whatever the start has put into it.
  LaunchWith({}, [] { User().EarnMiniCoin(26 - User().MiniCoin.Get()); });
  Press("HUDBottom/SharedBtn");
  Until("lvUpBtn");
  // The basic value of 120 percent is shown as what it adds, 20.
  EXPECT_EQ(Text("buffValueText"), "+20%");
  Press("lvUpBtn");
  // 26 - 10 = 16 coins are left. The next level costs 10 + 7 = 17, so the button is locked for
  // want of a single coin.
  EXPECT_EQ(Text("minigameCoinTxt"), "16");
  EXPECT_EQ(Text("buffValueText"), "+5%");
  EXPECT_EQ(Text("lvUpPriceText"), "17");
  EXPECT_FALSE(sight::IsTappable(sight::Require("lvUpBtn")));

  User().EarnMiniCoin(101);
  Press("lvUpBtn");
  // With 16 + 101 - 17 = 100 coins left, level 2 is the last, one above the max_level of 1.
  EXPECT_EQ(Text("buffValueText"), "MAX");
  // The two levels add up: 20 + 5 = 25.
  EXPECT_EQ(Text("descText"), Localized("str_ability_desc_1_1", 25));
  // 100 coins would pay for more, so the unchanged purse after the relaunch shows that a tap at
  // the top level buys nothing.
  TapThrough("lvUpBtn");
  Kill();
  Launch();
  EXPECT_EQ(User().MiniCoin.Get(), 100);
  EXPECT_EQ(User().GetAbilityData(1)->AbilityLv, 2);
}

}  // namespace
}  // namespace cellworks
