/*
 * Turns the steps of a test into waits and taps on the running game. Settings and sheet edits only
 * write files in the scratch folder and point `options` at them, so they have to come before the
 * start that reads them. A prepared save takes a full run of its own: the game is started,
 * changed, saved and killed, and the next launch finds the result in the same data folder. Taps on
 * nodes go through a wait for the node to rest, because a tap on something still moving could land
 * beside it.
 */
#include "support/Journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "platform/Files.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShippedAssets = CELLWORKS_BUILD_DIR "/assets";

// The sheets are copied, and all else is linked.
void MirrorAssets(const fs::path& copy) {
  fs::create_directory(copy);
  for (const fs::path& entry : fs::directory_iterator(kShippedAssets)) {
    if (entry.filename() == "tables") {
      fs::copy(entry, copy / "tables");
    } else {
      // Links are enough here, since edits write to the tables alone; a linked table would let an
      // edit reach the shipped one.
      fs::create_symlink(entry, copy / entry.filename());
    }
  }
}

}  // namespace

Journey::Journey() {
  log::SetPrintLevel(log::Level::Warn);
  options.dataDir = scratch.File("data");
  options.assets = kShippedAssets;
}

// The game is stopped first, so that errors logged up to its very end are in the check.
void Journey::TearDown() {
  Kill();
  EXPECT_THAT(errors, testing::IsEmpty());
}

void Journey::UseSettings(std::string_view json) {
  options.settings = scratch.File("settings.json");
  platform::ReplaceFile(options.settings, json);
}

void Journey::EditSheet(std::string_view sheet, std::string_view key, std::string_view column,
                        std::string_view value) {
  options.assets = scratch.File("assets");
  // Only the first edit of a test makes the mirror. Later ones find it there and add to the edits
  // before them.
  if (!fs::exists(options.assets)) MirrorAssets(options.assets);
  const std::string file = fmt::format("{}/tables/{}.tsv", options.assets, sheet);
  const std::string text = platform::ReadFile(file).value();
  const auto lines = Split(text, '\n');
  const auto header = Split(lines.front(), '\t');
  // An unknown column gives the header's size, which no row of that length reaches, so the edit
  // ends in the error below.
  const auto edited = static_cast<size_t>(std::ranges::find(header, column) - header.begin());

  // The remainder turns "not found" into the first column: of 5 columns, "idx" at 2 stays 2, and a
  // missing one gives 5 % 5 = 0.
  const size_t keyColumn =
      static_cast<size_t>(std::ranges::find(header, "idx") - header.begin()) % header.size();

  std::string result;
  bool found = false;
  for (const std::string_view line : lines) {
    auto cells = Split(line, '\t');
    if (edited < cells.size() && cells.at(keyColumn) == key) {
      cells[edited] = value;
      found = true;
    }
    for (size_t i = 0; i < cells.size(); ++i) (result += cells[i]) += i + 1 < cells.size() ? '\t' : '\n';
  }
  // Thrown before anything is written, so a failed edit leaves the sheet as it was.
  if (!found) throw DriverError(fmt::format("{} has no {} in a row {}", sheet, column, key));
  platform::ReplaceFile(file, result);
}

void Journey::Launch() {
  Start();
  // Without this wait the next one could hold at once, before the page has opened at all.
  UntilTrue([this] { return IsOpen("LoadingPage"); }, "the loading page");
  UntilTrue([this] { return !IsOpen("LoadingPage"); }, "the loading page to go");
  // For what opens behind it.
  Wait(0.5);
}

void Journey::Relaunch(double seconds) {
  Quit();
  // The clock moves while no game runs, so the next start meets the whole gap at once.
  clock.Advance(TimeSpan::FromSeconds(seconds));
  Launch();
}

void Journey::PrepareSave(const std::function<void()>& edit) {
  Start();
  UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the save to load");
  staging::MarkTutorialsPlayed();
  // Runs after the tutorials are marked, so an edit can take any of that back.
  cellworks::Run(edit);
  User().Save(SaveDataType::All);
  Kill();
}

void Journey::LaunchAtStage(int stage, const std::function<void()>& edit) {
  PrepareSave([&] {
    // The stage is entered first, so the edit has the last word on its state.
    staging::EnterStage(stage);
    cellworks::Run(edit);
  });
  Launch();
  ClosePopups();
}

UserDataSystem& Journey::User() {
  return GameRoot::Instance().UserData;
}

// Compares the node's centre with the one seen at the check before, so it takes two checks in
// reach at least. With x at 100, 140 and 142, the second check sees a move of 40 and the third one
// of 2, which is under 3 and ends the wait.
void Journey::UntilAtRest(std::string_view node, double seconds) {
  std::optional<Vec2> before;
  const auto isAtRest = [&] {
    const auto now = Reaches(node) ? std::optional(CenterOf(node)) : std::nullopt;
    // An empty position is stored too, so a node that was covered in between starts its comparison
    // afresh.
    const auto last = std::exchange(before, now);
    return now && last && (*now - *last).Length() < 3;
  };
  UntilTrue(isAtRest, fmt::format("{} to be within reach", node), seconds);
}

void Journey::Press(std::string_view node, double seconds) {
  UntilAtRest(node, seconds);
  Tap(node);
}

void Journey::DoubleTap(std::string_view node) {
  UntilAtRest(node, kPatience);
  // Found once, before the first tap, because that tap may remove or cover the node.
  const Vec2 point = sight::TapPoint(sight::Require(node)).value();
  for (int tap = 0; tap < 2; ++tap) {
    Input::Instance().Press(point);
    Input::Instance().Release(point);
  }
  Wait(0.2);
}

void Journey::Reach(std::string_view node) {
  // The condition does work of its own: while the node is out of reach, each check calls
  // `Approach` on the first match. The press afterwards waits for the map to settle.
  const auto approach = [&] {
    const auto found = sight::Locate(node);
    return Reaches(node) || (!found.empty() && Approach(found.front()));
  };
  UntilTrue(approach, fmt::format("{} to be found", node));
  Press(node);
}

void Journey::WatchAd() {
  // The ad has to be seen open first, or the wait for its end could hold before it began.
  Until("Intermission", 1);
  UntilGone("Intermission");
}

void Journey::SkipAd() {
  Press("Intermission/skipBtn", 1);
  UntilGone("Intermission", 1);
}

void Journey::ClosePopups() {
  // Bounded, so that a popup that keeps coming back ends in an error and not in an endless loop.
  for (int left = 20; left > 0; --left) {
    const Ref<Quv::UIBase> popup = Quv::UISystem::Instance().GetOpenPopupLastUI();
    if (!popup) return;
    popup->Close();
    Wait(0.5);
  }
  throw DriverError("popups keep opening");
}

void Journey::SkipToResult() {
  Press("skipBtn");
  Wait(0.5);
  while (IsOpen("PopupNewCard")) {
    Back();
    Wait(0.5);
  }
}

void Journey::EnterEvent() {
  InGameBase::Instance().StartEventGame();
  UntilTrue([] { return GameRoot::isEventMode; }, "the event");
  // `ClosePopups` returns as soon as no popup is open, so popups that come later need this time to
  // appear.
  Wait(10);
  ClosePopups();
}

// Counts lines, not matches. A missing file counts as none, and an empty `part` is found in every
// line. The closing quote in the pattern keeps a name from matching a longer one that starts with
// it.
int Journey::CountEvents(std::string_view name, std::string_view part) const {
  const std::string lines = platform::ReadFile(DataFile("analytics.jsonl")).value_or("");
  const std::string event = fmt::format(R"("service":"product","event":"{}")", name);
  return static_cast<int>(std::ranges::count_if(Split(lines, '\n'), [&](std::string_view line) {
    return line.find(event) != std::string_view::npos && line.find(part) != std::string_view::npos;
  }));
}

}  // namespace cellworks
