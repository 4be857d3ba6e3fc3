#include <functional>

#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "data/Config.h"
#include "driver/Sight.h"
#include "engine/input/Input.h"
#include "progress/quests/QuestSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

constexpr int kCard = 41102;
constexpr int kQuestStage = 7;

// A popup whose button lies over a control of what is below it.
struct Overlap {
  const char* name;
  // Launches, opens the screen below and then the popup.
  std::function<void()> open;
  const char* button;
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

  // The middle of where the two lie over each other, in world space.
  static Vec2 SpotOver(std::string_view upper, std::string_view lower) {
    const Rect both = sight::Require(upper).bounds.Intersection(sight::Require(lower).bounds);
    EXPECT_FALSE(both.Empty()) << upper << " does not lie over " << lower;
    return both.Center();
  }

  // A tap that the next frame takes.
  static void TapAt(Vec2 spot) {
    Input::Instance().Press(spot);
    Input::Instance().Release(spot);
  }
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
  // The hide lasts 0.12 s; a double tap, up to 0.3 s.
  int runs = 0;
  for (const Overlap& overlap : overlaps) {
    for (const double gap : {0.1, 0.2}) {
      SCOPED_TRACE(fmt::format("{}, {} s apart", overlap.name, gap));
      Kill();
      options.dataDir = scratch.File("run" + std::to_string(++runs));
      overlap.open();
      Wait(0.5);
      const Vec2 spot = SpotOver(overlap.button, overlap.below);

      TapAt(spot);
      Step();
      const std::string before = overlap.outcome();
      Wait(gap - 1.0 / kFramesPerSecond);
      TapAt(spot);
      Wait(0.4);
      EXPECT_EQ(overlap.outcome(), before) << "the second tap reached " << overlap.below;

      TapAt(spot);
      Wait(0.5);
      EXPECT_NE(overlap.outcome(), before) << "a later tap did not reach " << overlap.below;
    }
  }
}

}  // namespace
}  // namespace cellworks
