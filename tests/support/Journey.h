#pragma once

#include <gtest/gtest.h>

#include "driver/Harness.h"
#include "driver/TempFolder.h"

namespace cellworks {

class UserDataSystem;

// The fixture of the tests that play the shipped game, from a new data folder. It is the harness itself, so a
// test reads as a script. Any error that is logged fails the test, unless the test takes it out of `errors`.
//
//   TEST_F(Journey, OpensTheShop) {
//     LaunchAtStage(3);
//     Press("HUDBottom/ShopBtn");
//     Until("PopupShop");
//   }
class Journey : public testing::Test, public Harness {
 protected:
  Journey();
  void TearDown() override;

  // These take effect at the next start.
  void UseSettings(std::string_view json);
  // In a copy of the sheet, sets `column` of every row whose "idx", or else first cell, is `key`.
  void EditSheet(std::string_view sheet, std::string_view key, std::string_view column,
                 std::string_view value);

  // Starts the game and waits until the loading page has gone.
  void Launch();
  // Quits in order, lets `seconds` pass and launches again.
  void Relaunch(double seconds = 0);
  // Writes a save with every tutorial played, after `edit` has changed the loaded state. The game is not
  // running before or after.
  void PrepareSave(const std::function<void()>& edit = {});
  // Launches a prepared save at the start of `stage`, and closes the popups that greet the player.
  void LaunchAtStage(int stage, const std::function<void()>& edit = {});

  // Waits until the node can be reached and has come to rest, then taps it.
  void Press(std::string_view node, double seconds = kPatience);
  // Presses the node, and at once taps the same place again.
  void DoubleTap(std::string_view node);
  // Drags the map until the node is in the open, and taps it.
  void Reach(std::string_view node);
  // Taps where the node is, whatever covers it, as a tutorial asks.
  void TapThrough(std::string_view node) { Tap(CenterOf(node)); }
  // Sits through the rewarded ad that a tap has asked for, or closes it early.
  void WatchAd();
  void SkipAd();
  // Closes popups, whatever they say, until only the pages are left.
  void ClosePopups();
  // Skips the rest of a box's reveal, and the introductions of the new cards.
  void SkipToResult();
  // Switches to the open event without its front door, and closes the popups that greet the player.
  void EnterEvent();

  std::string DataFile(std::string_view name) const { return options.dataDir + '/' + std::string(name); }
  // How often the product analytics have recorded the event, with `part` in its line of JSON.
  int CountEvents(std::string_view name, std::string_view part = {}) const;
  // The player state of the running game.
  static UserDataSystem& User();

  const TempFolder scratch;

 private:
  void UntilAtRest(std::string_view node, double seconds);
};

}  // namespace cellworks
