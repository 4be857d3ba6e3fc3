#pragma once

#include <memory>

#include "app/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace cellworks {

class BuffManager;
class CollectionAlarmManager;
class EventManager;
class FlyADSystem;
class GameNotificationSystem;
class PluginSystem;
class QuestSystem;
class RoomData;
class ShopSystem;
class StakeOutSystem;
class TimerSystem;
class TutorialSystem;
class UserDataSystem;

namespace Quv {
class UISystem;
}

// The root object. It owns the game's systems, runs the start-up sequence, ticks the systems, and handles the
// back key, leaving, returning and quitting.
class GameRoot : public Component, public Quv::Singleton<GameRoot> {
  struct Systems;
  std::unique_ptr<Systems> systems_;

 public:
  GameRoot();
  ~GameRoot() override;

  // Written only by the mode switch and the restore.
  static inline bool isEventMode = false;

  Quv::UISystem& UISystem;
  UserDataSystem& UserData;
  cellworks::QuestSystem& QuestSystem;
  cellworks::ShopSystem& ShopSystem;
  cellworks::FlyADSystem& FlyADSystem;
  CollectionAlarmManager& BookARSystem;
  cellworks::BuffManager& BuffManager;
  GameNotificationSystem& NotificationSystem;
  TimerSystem& EtcSystemTimer;
  cellworks::StakeOutSystem& StakeOutSystem;
  cellworks::PluginSystem& PluginSystem;
  cellworks::TutorialSystem& TutorialSystem;
  cellworks::EventManager& EventManager;

  // The stage of the mode in play.
  static int CurStageIdx();
  // The saved record of a room of the mode in play, or none.
  static Ref<cellworks::RoomData> RoomData(int room_idx);
  // The theme of the event that the player has entered, and of the one that is open; 0 without one.
  static int EnteredEventTheme();
  static int OpenEventTheme();
  // Where a reward's fly-in ends.
  static Vec2 GetRewardEndPos(int rewardType, int rewardIdx);

  // The start-up sequence has loaded the game; nothing is ticked before.
  bool IsInit() const { return init; }
  void WaitSecondCallback(float waitTime, Action callback) { After(this, waitTime, std::move(callback)); }
  // Brings back the screens and panels that a tutorial step has hidden.
  void CheatUIShow() const;
  // Reads the tables and colours; a bad sheet is a `FatalError`.
  void LoadDataAssets();
  // Shows the loading page, whose end hands over to the start-up popups.
  void OpenLoadingPage();
  // Builds the stage from the loaded player state, opens the HUD, and lets the loading page go.
  void StartGame();

  void OnApplicationPause(bool pause);
  // A switch of mode takes away the exit question, which concerns the mode that is left.
  void CloseExitBox() const;
  // Grants what is owed, stamps the time of leaving and saves.
  void OnApplicationQuit();

 protected:
  void OnCreate() override;

 private:
  void OnUpdate() override;
  Task StartUp();
  static bool CheckVersion();
  void ApplyDeviceLanguage() const;
  // The loading page's close: the greeting popups, after the message of a failed read and the running lesson.
  Task HandOver();
  void OnBackKey();
  void OpenExitBox();
  bool IsAbsenceSettled() const;
  void StampLeaving() const;
  void OfferTimeAway() const;

  bool init = false;
  bool paused_ = false;
  // Until then a new time of leaving would overwrite the absence that the player has yet to be paid for.
  bool absenceOffered_ = false;
  // Alive while the message box shows the exit question.
  Owner exitBox_;
};

}  // namespace cellworks
