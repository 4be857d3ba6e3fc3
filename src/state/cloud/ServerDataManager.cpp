/*
 * Sends the save file to the backup store and replaces the running game by a backup. Both requests
 * need a user id first, then run as a task under a screen lock. A restore goes in stages:
 * `Download` checks and stages the copy, `AllDataSetsToDatas` tears the game down and commits the
 * file, and `Restore` loads it and starts the game again.
 */
#include "state/cloud/ServerDataManager.h"

#include "app/GameRoot.h"
#include "app/services/GameCenterManager.h"
#include "app/ui/ToastMessagePopup.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "events/EventManager.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "platform/Device.h"
#include "platform/records/BackupStore.h"
#include "progress/hud/HUDQuestNotification.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "state/UserDataSystem.h"
#include "state/cloud/BackupClient.h"
#include "state/save/SaveFile.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {
namespace {

// A restore takes no entitlement away: the keys of those held before join the restored ones.
void KeepEntitlement(bool heldBefore, int vipRow) {
  RecordList<std::string>& keys = GameRoot::Instance().UserData.BuyInappIds;
  const std::string& key = Quv::Tables::GetTable<Quv::ShopVIP>().GetData(vipRow).purchase_key;
  if (heldBefore && !keys.Contains(key)) keys.Add(key);
}

}  // namespace

// Without a valid id the request is dropped, not resumed after the login begun here. Of the
// callbacks only `OnUIUpdate` runs, so a caller waiting for `OnFailure` or `OnDataLoaded` hears
// nothing.
std::optional<std::string> ServerDataManager::UserIdOrRefuse(const char* toastKey) {
  GameCenterManager& center = GameCenterManager::Instance();
  if (center.IsValidateID()) return center.UserId();

  log::Warn("Server Data Manager: Not Logged In");
  ShowToast(toastKey);
  Run(OnUIUpdate);
  center.Activate();
  center.LogIn();
  return std::nullopt;
}

void ServerDataManager::SaveDataToServer() {
  if (const auto userId = UserIdOrRefuse("toast_data_save_fail")) StartTask(this, Upload(*userId));
}

void ServerDataManager::LoadDataFromServer(bool sceneReset, DataLoaded OnDataLoaded) {
  const auto userId = UserIdOrRefuse("toast_data_load_fail");
  if (userId) StartTask(this, Download(*userId, sceneReset, std::move(OnDataLoaded)));
}

// Takes the id by value, because the task can outlive the caller's local copy. When no sound file
// can be had, nothing is sent and `reply` stays none, which ends as a failure.
Task ServerDataManager::Upload(std::string userId) {
  Screens().LockScreen(true, true);
  std::optional<ResultLoadData> reply;
  // A damaged or stale file must not replace the good backup.
  if (const auto binary = GameRoot::Instance().UserData.DataToString()) {
    SaveDateTime = platform::Device::Instance().clock.LocalNow();
    const std::string request = backup::SendSaveData{userId, SaveDateTime, *binary}.ToJson();
    co_await backup::PostJson(platform::BackupStore::kSavePath, request, reply);
  }
  log::Info("Server Data Manager: Save Result == {}", reply ? "Success" : "Failure");
  Screens().LockScreen(false);
  Run(reply ? OnSuccess : OnFailure, true);
}

Task ServerDataManager::Download(std::string userId, bool sceneReset, DataLoaded OnDataLoaded) {
  Screens().LockScreen(true, true);
  std::optional<ResultLoadData> reply;
  const std::string request = backup::SendLoadData{userId}.ToJson();
  co_await backup::PostJson(platform::BackupStore::kLoadPath, request, reply);
  // Dropping the reply here makes both branches below treat a foreign copy as a failure. A reply
  // without items passes, reaches `OnDataLoaded` as it is, but cannot start a restore.
  if (reply && reply->items && reply->items->userid != userId) {
    log::Warn("Server Data Manager: the copy is kept under another user id");
    reply.reset();
  }

  if (!sceneReset) {
    Screens().LockScreen(false);
    Run(OnDataLoaded, reply);
  } else if (reply && reply->items &&
             GameRoot::Instance().UserData.File().StageImport(reply->items->binary)) {
    log::Info("Server Data Manager: Load Result == Data load success from server");
    // The screen stays locked, and `Restore` unlocks it at its end.
    co_await Restore();
  } else {
    log::Info("Server Data Manager: Load Result == Failure");
    Screens().LockScreen(false);
    Run(OnFailure, false);
  }
}

bool ServerDataManager::AllDataSetsToDatas() {
  GameRoot& root = GameRoot::Instance();
  InGameBase::Instance().ClearEventQueue();
  Screens().ClosePopupAll();
  root.OpenLoadingPage();
  if (const auto toasts = Screens().GetUI<HUDQuestNotification>()) toasts->Clear();
  // Stops saving before the scene is cleared and the file replaced. Otherwise a save during the
  // teardown could write the old game over the restored one.
  root.UserData.Reload();
  InGameBase::Instance().ClearAll();
  root.FlyADSystem.SetEnabled(false);
  return root.UserData.File().CommitImport();
}

Task ServerDataManager::Restore() {
  GameRoot& root = GameRoot::Instance();
  UserDataSystem& user = root.UserData;
  ShopSystem& shop = root.ShopSystem;
  // Read before the teardown, since the load below replaces the purchase keys with those of the
  // backup.
  const bool beforeVIP = shop.VIP;
  const bool beforePass = shop.EventPass;
  const bool beforePremiumPass = shop.EventPassPremium;
  // The settings popup takes its callbacks back as it closes.
  const Outcome succeeded = OnSuccess;
  const Outcome failed = OnFailure;

  // A failed commit changes only which callback runs. The old game is already torn down, so the
  // steps below still load whichever file is in place.
  Run(AllDataSetsToDatas() ? succeeded : failed, false);
  // The old scene has to be gone before the new state is loaded.
  co_await Until([] { return InGameBase::Instance().isEmptyScroll(); });

  // Set before the load, so that the mode-dependent accessors give the normal copies and the game
  // restarts in normal mode.
  GameRoot::isEventMode = false;
  user.Load();
  root.EventManager.Init();
  KeepEntitlement(beforeVIP, ShopSystem::kVipRow);
  // Passes belong to one event, unlike the VIP key above. If the backup holds event 3 while event
  // 4 is open, the passes held before are not added to it.
  if (user.EventIdx.Get() == root.EventManager.current_opend_event_idx) {
    KeepEntitlement(beforePass, ShopSystem::kPassRow);
    KeepEntitlement(beforePremiumPass, ShopSystem::kPremiumPassRow);
  }
  root.StartGame();
  shop.ClearPasses();
  shop.Init();
  root.NotificationSystem.CheckNotification(NotificationCategory::All);

  co_await Until([] { return InGameBase::Instance().loadResourceComplete; });
  root.StakeOutSystem.Init();
  BuffManager::RefreshBoostRemainTime();
  root.NotificationSystem.RefreshComponent();
  // Releases the lock that `Download` took, after a failed commit as well.
  Screens().LockScreen(false);
}

}  // namespace cellworks
