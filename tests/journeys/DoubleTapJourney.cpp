#include <algorithm>
#include <functional>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "data/Config.h"
#include "driver/Sight.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"
#include "progress/quests/QuestSystem.h"
#include "shop/ShopSystem.h"
#include "state/UserDataSystem.h"
#include "state/records/CollectionRecords.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

constexpr int kCard = 41102;
constexpr int kQuestStage = 7;
constexpr int kRewardPool = 101;
constexpr int kDoor = 30101;

// A button that lies over a control which a tap on it uncovers or shows.
struct Overlap {
  const char* name;
  // Launches and opens the screen that holds `button`.
  std::function<void()> open;
  const char* button;
  // Drawn below `button` now, or shown by a tap on it; none where a tap on it puts another control in its
  // place.
  const char* below;
  // What a tap on `below` changes.
  std::function<std::string()> outcome;
};

class DoubleTapJourney : public Journey {
 protected:
  // The card at level 4 with 13 copies, which lacks copies for the next level but not hotdogs.
  void OpenCharge(int gems) {
    LaunchAtStage(3, [gems] {
      User().SetReward(Config::Card, kCard, 14);
      User().GetManagerData(kCard)->ManagerLvProperty.Set(4);
      User().Hotdog.Set(380);
      User().Cash.Set(gems);
    });
    Press("HUDBottom/InvenBtn");
    Until("InventoryScroll");
    Press(fmt::format("InventoryScroll/ItemCard[{}]", PlaceOf(kCard)));
    Press("PopupCardUpgrade/upgradeBtn");
    Until("PopupCharge/PurchaseBtn");
  }

  // A quest of the first room that is complete, and its reward popup over the map.
  void OpenQuestReward() {
    for (const auto& [column, value] : {std::pair{"quest_type", int{QuestSystem::RoomLevel}},
                                        {"quest_object_idx", 30101},
                                        {"quest_value", 1},
                                        {"reward_type", Config::Currency},
                                        {"reward_idx", Config::CASH_ITEM_IDX},
                                        {"reward_value", 11}}) {
      EditSheet("StageQuest", std::to_string(kQuestStage), column, std::to_string(value));
    }
    LaunchAtStage(kQuestStage);
    Press("HUDQuest/questComponents1");
    Press("clearBtn");
    Until("Reward/receiveBtn");
  }

  static int PlaceOf(int card) {
    int place = 0;
    for (const Ref<ItemCard>& tile : sight::Require("InventoryScroll").node->GetAllInChildren<ItemCard>()) {
      if (!tile->GetNode().IsActiveInHierarchy()) continue;
      if (tile->Idx() == card) break;
      ++place;
    }
    return place;
  }

  // The middle of where the two lie over each other, in world space. A control that a tap on the button shows
  // is first shown, at rest, in a run of its own.
  Vec2 SpotOver(const Overlap& overlap) {
    const Rect upper = sight::Require(overlap.button).bounds;
    if (!overlap.below) return upper.Center();
    if (!Sees(overlap.below)) {
      TapAt(upper.Center());
      Until(overlap.below);
      Wait(1);
    }
    const Rect both = upper.Intersection(sight::Require(overlap.below).bounds);
    EXPECT_FALSE(both.Empty()) << overlap.button << " does not lie over " << overlap.below;
    return both.Center();
  }

  void Begin(const Overlap& overlap) {
    Kill();
    options.dataDir = scratch.File("run" + std::to_string(++runs_));
    overlap.open();
    Wait(0.5);
  }

  // Each overlap is tried with the second tap 0.1 and 0.2 s after the first, or as given, which a double tap
  // spans; the hide that uncovers lasts 0.12 s.
  void DoubleTapEach(const std::vector<Overlap>& overlaps, std::initializer_list<double> gaps = {0.1, 0.2}) {
    for (const Overlap& overlap : overlaps) {
      Begin(overlap);
      const Vec2 spot = SpotOver(overlap);
      for (const double gap : gaps) {
        SCOPED_TRACE(fmt::format("{}, {} s apart", overlap.name, gap));
        Begin(overlap);

        TapAt(spot);
        Step();
        const std::string before = overlap.outcome();
        Wait(gap - 1.0 / kFramesPerSecond);
        TapAt(spot);
        Wait(1);
        EXPECT_EQ(overlap.outcome(), before)
            << "the second tap reached " << (overlap.below ? overlap.below : "what took the place");

        TapAt(spot);
        Wait(1);
        EXPECT_NE(overlap.outcome(), before)
            << "a later tap did not reach " << (overlap.below ? overlap.below : "what took the place");
      }
    }
  }

  // How many nodes of that name are in sight.
  static int CountSeen(std::string_view name) {
    return static_cast<int>(std::ranges::count_if(
        sight::Everything(), [name](const sight::Seen& seen) { return seen.node->name == name; }));
  }

  static std::string Vip() {
    return fmt::format("VIP {}, {} points", GameRoot::Instance().ShopSystem.VIP, User().IAPPoint);
  }

  // A tap that the next frame takes.
  static void TapAt(Vec2 spot) {
    Input::Instance().Press(spot);
    Input::Instance().Release(spot);
  }

 private:
  int runs_ = 0;
};

TEST_F(DoubleTapJourney, TheSecondTapOfOneThatClosesAPopupDoesNotReachWhatItUncovers) {
  const auto level = [] {
    return fmt::format("level {}, {} copies, {} hotdogs", User().GetManagerData(kCard)->ManagerLv,
                       User().GetManagerData(kCard)->ManagerCount, User().Hotdog.Get());
  };
  const auto isOpen = [this](const char* screen) {
    return [this, screen] { return std::string(IsOpen(screen) ? "open" : "closed"); };
  };
  const std::vector<Overlap> overlaps{
      {"the charge's Buy over the card's Level up", [this] { OpenCharge(1000); }, "PopupCharge/PurchaseBtn",
       "PopupCardUpgrade/upgradeBtn", level},
      {"the shortage over the charge that opened it",
       [this] {
         OpenCharge(0);
         Press("PopupCharge/PurchaseBtn");
         Until("PopupInsufficient/closeBtn");
       },
       "PopupInsufficient/closeBtn", "PopupCharge/closeBtn", isOpen("PopupCharge")},
      {"a quest's reward over the yard", [this] { OpenQuestReward(); }, "Reward/receiveBtn",
       "Yard/BookObject", isOpen("PopupBook")},
  };
  DoubleTapEach(overlaps);
}

TEST_F(DoubleTapJourney, TheSecondTapOfOneThatOpensSomethingDoesNotReachWhatItShows) {
  const std::vector<Overlap> overlaps{
      {"the boost's VIP banner under the VIP's Buy",
       [this] {
         LaunchAtStage(3);
         Press("HUDBottom/BoostBtn");
       },
       "PopupAdsTime/vipMoveButton", "PopupVip/PurchaseBtn", Vip},
      {"the store money's VIP banner under the VIP's Buy",
       [this] {
         LaunchAtStage(4, [] { User().EarnStoreMoney(12'345); });
         Press("storeMoneyTag");
       },
       "PopupGetAllAtOnce/VipBannerBtn", "PopupVip/PurchaseBtn", Vip},
      {"the draw's VIP retry under the VIP's Buy",
       [this] {
         LaunchAtStage(4);
         User().SetReward(Config::Gacha, kRewardPool, 1);
         SkipToResult();
       },
       "retryVipBtn", "PopupVip/PurchaseBtn", Vip},
      {"the settings' Language under Japanese",
       [this] {
         LaunchAtStage(3);
         Press("HUD/OptionBtn");
       },
       "LangBtn", "langBtns2", [] { return std::to_string(static_cast<int>(User().Language)); }},
  };
  DoubleTapEach(overlaps, {1.0 / kFramesPerSecond, 0.1, 0.2});
}

// A button that stays where it is takes every tap, and a press held past the guard acts from its end: the
// upgrade repeats every half second that it is held. Between two grades, so that no grade's reward shows.
TEST_F(DoubleTapJourney, AButtonThatStaysTakesEveryTapAndAHoldActsOnceTheGuardEnds) {
  const auto level = [] { return GameRoot::RoomData(kDoor)->Level; };
  LaunchAtStage(4, [] {
    User().CurRooms().at(kDoor).Level = 26;
    User().Cash.Set(80);
    User().Hotdog.Set(0);
  });
  // 40 gems for 50 hotdogs, which opens nothing.
  Press("HUDBottom/ShopBtn");
  Press("CurrencyTab");
  DoubleTap("Pack80201/PurchaseBtn");
  EXPECT_EQ(User().Hotdog.Get(), 100);
  EXPECT_EQ(User().Cash.Get(), 0);
  Press("PopupShop/closeBtn");

  User().EarnMoney(*BigInt::Parse("1000000000000000000000"));
  Reach("Panel30101/UgradeBtn");
  Wait(0.5);
  const Vec2 button = sight::Require("Panel30101/UgradeBtn").bounds.Center();
  const int tapped = level();
  for (int tap = 0; tap < 10; ++tap) {
    TapAt(button);
    Wait(0.1);
  }
  EXPECT_EQ(level(), tapped + 10);

  for (const double after : {0.1, 0.5}) {
    SCOPED_TRACE(fmt::format("held from {} s after the settings closed", after));
    Press("HUD/OptionBtn");
    Wait(0.5);
    TapAt(sight::Require("PopupOption/closeBtn").bounds.Center());
    Step();
    Wait(after - 1.0 / kFramesPerSecond);
    const int held = level();
    Hold(CenterOf("Panel30101/UgradeBtn"), 2);
    EXPECT_EQ(level(), held + 3);
  }
}

// Where a tap puts another control in the place of the one tapped, by refilling it, re-sorting a list or
// taking away what lay over it, the second tap of a double one reaches nothing: not a frame apart, nor at the
// end of a double tap.
TEST_F(DoubleTapJourney, TheSecondTapOfOneThatPutsAnotherControlUnderTheFingerDoesNothing) {
  const std::vector<Overlap> overlaps{
      {"a one-off package's Get over the next package's",
       [this] {
         LaunchAtStage(5);
         GameRoot::Instance().ShopSystem.AssignPackage(5);
         Press("HUDBottom/ShopBtn");
         Press("PackageTab");
       },
       "PackageCard/PurchaseBtn", nullptr, [] { return fmt::format("{} products", User().IAPPoint); }},
      {"a settings page's close over the main page's",
       [this] {
         LaunchAtStage(3);
         Press("HUD/OptionBtn");
         Press("LangBtn");
       },
       "PopupOption/closeBtn", nullptr,
       [this] { return std::string(IsOpen("PopupOption") ? "open" : "closed"); }},
      {"a warden's Seat over the card that the list sorts into its place",
       [this] {
         EditSheet("ContentsOpen", "jailer_2nd_slot", "value", "1");
         LaunchAtStage(3, [] {
           User().isGetPenaltyMinigame = true;
           for (auto& [idx, room] : User().CurRooms()) room.IsOpend = true;
           for (const int card : {43301, 43203, 43101}) User().SetReward(Config::Card, card, 1);
         });
         Reach("32301/btnJailer");
         Until("PopupEquipCard/ApplyBtn");
         Press("listObj/cardItem");
       },
       "listObj/EquipBtn", nullptr, [] { return fmt::format("{} chosen", CountSeen("SelectObj")); }},
      {"the exchange's deselect cross over its card",
       [this] {
         LaunchAtStage(4, [] { User().SetReward(Config::Card, 41101, 5); });
         for (int i = 0; i < 4; ++i) Drag({270, 700}, {270, 300});
         Reach("CardExchangeCall");
         Until("PopupCardExchange");
         Press("listScroll/ExchangeCard");
       },
       "listScroll/deselectBtn", nullptr, [this] { return Text("curPointText"); }},
  };
  DoubleTapEach(overlaps, {1.0 / kFramesPerSecond, 0.2});
}

// A control that stays as it is takes taps a frame apart, though what is around it changes at each.
TEST_F(DoubleTapJourney, ACardThatStaysInItsPlaceTakesTapsAFrameApart) {
  LaunchAtStage(4, [] { User().SetReward(Config::Card, 41101, 5); });
  for (int i = 0; i < 4; ++i) Drag({270, 700}, {270, 300});
  Reach("CardExchangeCall");
  Until("PopupCardExchange");
  Wait(0.5);
  DoubleTap("listScroll/ExchangeCard");
  EXPECT_EQ(Text("curPointText"), "2");
}

// A quest card that turns from its count to "Claim" takes no tap for a moment, and then opens the claim.
TEST_F(DoubleTapJourney, AQuestCardThatTurnsToClaimTakesNoTapForAMoment) {
  for (const auto& [column, value] : {std::pair{"quest_type", int{QuestSystem::RoomLevel}},
                                      {"quest_object_idx", kDoor},
                                      {"quest_value", 1000}}) {
    EditSheet("StageQuest", std::to_string(kQuestStage), column, std::to_string(value));
  }
  LaunchAtStage(kQuestStage);
  Wait(1);
  const Vec2 card = sight::Require("HUDQuest/questComponents1").bounds.Center();
  for (int order = 0; order < 30; ++order) {
    if (const Ref<QuestData> record = QuestSystem::RecordOf(order)) record->QvProperty.Set(BigInt(1000));
  }
  Until("questComponents1/Claim");
  TapAt(card);
  Wait(1);
  EXPECT_FALSE(IsOpen("PopupQuest")) << "the tap reached the claim as it came";
  TapAt(card);
  Until("PopupQuest");
  EXPECT_TRUE(sight::Require("clearBtn").node->Get<Button>()->IsInteractable());
}

// The back key closes only what has been on the screen for a moment, as a tap does: two presses close one
// popup, not the one that it bares, nor do they ask whether to quit; one press closes what has been shown.
TEST_F(DoubleTapJourney, TheBackKeyClosesOnlyWhatHasBeenShownForAMoment) {
  const auto back = [this] {
    Input::Instance().Back();
    Step();
  };
  OpenCharge(1000);
  Wait(0.5);
  back();
  Wait(0.1);
  back();
  Wait(1);
  EXPECT_FALSE(IsOpen("PopupCharge"));
  EXPECT_TRUE(IsOpen("PopupCardUpgrade")) << "the second press closed what the first bared";
  back();
  Wait(1);
  EXPECT_FALSE(IsOpen("PopupCardUpgrade"));
  Wait(1);
  back();
  Wait(0.1);
  back();
  Wait(1);
  EXPECT_EQ(Screens().GetOpenPopupCount(), 0);
  EXPECT_FALSE(IsOpen("PopupMessage")) << "two presses asked whether to quit";

  Press("HUD/OptionBtn");
  Step();
  back();
  Wait(1);
  EXPECT_TRUE(IsOpen("PopupOption")) << "a press closed what it had not yet shown";
  back();
  Wait(1);
  EXPECT_FALSE(IsOpen("PopupOption"));
}

// A tab that the tap on another has just turned off takes no tap for a moment: the player saw it on, where a
// tap does nothing. The tab tapped stays as it is and takes the next tap.
TEST_F(DoubleTapJourney, ATabThatAnotherHasJustTurnedTakesNoTapForAMoment) {
  const auto page = [this] {
    for (const char* shown : {"PackagePage", "ChestPage", "CurrencyPage", "VipPage"}) {
      if (Sees(shown)) return std::string(shown);
    }
    return std::string("none");
  };
  LaunchAtStage(5);
  Press("HUDBottom/ShopBtn");
  Press("PackageTab");
  Wait(1);
  const Vec2 package = sight::Require("PackageTab").bounds.Center();
  const Vec2 currency = sight::Require("CurrencyTab").bounds.Center();
  TapAt(currency);
  Wait(0.1);
  TapAt(package);
  Wait(1);
  EXPECT_EQ(page(), "CurrencyPage") << "the tap reached a tab that had just turned";
  TapAt(package);
  Wait(1);
  EXPECT_EQ(page(), "PackagePage");
  TapAt(currency);
  Wait(0.1);
  TapAt(currency);
  Wait(1);
  EXPECT_EQ(page(), "CurrencyPage");
}

}  // namespace
}  // namespace cellworks
