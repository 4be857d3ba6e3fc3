#include <set>

#include "app/GameRoot.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "engine/scene/Scene.h"
#include "progress/hud/HUDBottom.h"
#include "progress/hud/HUDLeft.h"
#include "progress/hud/HUDRight.h"
#include "shop/ShopSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/map/MapScroll.h"

namespace cellworks {
namespace {

struct View {
  const char* name;
  Vec2 size;
  // 0 is the normal game; else the event of that theme.
  int theme;
};

// The map scrolls under the top and bottom bars, but nothing of the HUD that floats over the map between them
// may hide a control of the map.
class MapView : public Journey, public testing::WithParamInterface<View> {
 protected:
  static constexpr int kStage = 12;
  static constexpr double kMostHidden = 0.25;

  static bool IsHud(const Node& node) {
    return node.GetInParents<HUDLeft>() || node.GetInParents<HUDRight>() || node.GetInParents<HUDBottom>();
  }

  static float Area(const Rect& rect) { return rect.Empty() ? 0 : rect.Size().x * rect.Size().y; }

  // The band between the bars, in world space.
  static Rect OpenField() {
    Rect field = Scene::ScreenRect();
    field.max.y = std::min(field.max.y, sight::Require("HUDQuest/HUDFrame").bounds.min.y);
    for (const char* bar : {"HUDBottom/Bar", "HUDBottom/Tiles"}) {
      field.min.y = std::max(field.min.y, sight::Require(bar).bounds.max.y);
    }
    return field;
  }

  float MapTop() const { return sight::Locate("MapScroll/scroll/content").front()->WorldPosition().y; }

  // Adds to `covers` every pair of a map control and a HUD control that hides a quarter or more of it, as
  // "HUD control over map control".
  void LookForCovers() {
    const Rect field = OpenField();
    std::vector<sight::Seen> controls;
    std::vector<sight::Seen> huds;
    for (const sight::Seen& seen : sight::Everything()) {
      if (!sight::IsControl(*seen.node)) continue;
      if (seen.node->GetInParents<MapScroll>()) controls.push_back(seen);
      if (IsHud(*seen.node)) huds.push_back(seen);
    }
    for (const sight::Seen& control : controls) {
      const Rect whole = control.node->WorldBounds();
      const Rect open = whole.Intersection(field);
      for (const sight::Seen& hud : huds) {
        ++pairs;
        if (Area(open.Intersection(hud.bounds)) >= kMostHidden * Area(whole)) {
          covers.insert(fmt::format("{} over {}", hud.node->name, control.node->Path()));
        }
      }
    }
  }

  // Watches the map as it comes to rest after a drag.
  void DragAndWatch(Vec2 from, Vec2 to) {
    Drag(from, to);
    for (int frame = 0; frame < 60; frame += 3) {
      LookForCovers();
      Step(3);
    }
  }

  void Open() {
    options.size = GetParam().size;
    if (GetParam().theme == 2) clock.Set(*DateTime::FromCivil({2027, 1, 14, 12}));
    // Every room open, and the left column as long as it grows: each offer and the VIP window.
    LaunchAtStage(kStage, [] {
      staging::AutomateEverything(10);
      User().BuyInappIds.Add("package_70001");
      GameRoot::Instance().ShopSystem.AssignPackage(kStage);
    });
    for (int ad = 0; ad < 50; ++ad) GameRoot::Instance().ShopSystem.AddADCount();
    if (GetParam().theme != 0) {
      EnterEvent();
      for (int level = 0; level < 10; ++level) GameRoot::Instance().ShopSystem.CheckEventPackage(level);
      for (int level = 0; level < 10; ++level)
        GameRoot::Instance().ShopSystem.CheckEventPackageForRoulette(level);
    }
    Wait(2);
  }

  std::set<std::string> covers;
  int pairs = 0;
};

TEST_P(MapView, NoFloatingControlOfTheHudHidesAControlOfTheMapFromEndToEnd) {
  Open();
  const Vec2 size = options.size;
  // Up to the roof, then down to the yard a little at a time.
  for (int drag = 0; drag < 20; ++drag) {
    const float before = MapTop();
    DragAndWatch({size.x / 2, size.y * 0.3f}, {size.x / 2, size.y * 0.7f});
    if (MapTop() == before) break;
  }
  for (int steps = 0; steps < 60; ++steps) {
    const float before = MapTop();
    DragAndWatch({size.x / 2, size.y * 0.6f}, {size.x / 2, size.y * 0.45f});
    if (MapTop() == before) break;
  }
  EXPECT_GT(pairs, 0) << "nothing was compared";
  for (const std::string& cover : covers) ADD_FAILURE() << cover;
}

INSTANTIATE_TEST_SUITE_P(Views, MapView,
                         testing::Values(View{"Normal960", {540, 960}, 0}, View{"Normal1260", {540, 1260}, 0},
                                         View{"Event960", {540, 960}, 1}, View{"Event1260", {540, 1260}, 1},
                                         View{"SecondTheme960", {540, 960}, 2},
                                         View{"SecondTheme1260", {540, 1260}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cellworks
