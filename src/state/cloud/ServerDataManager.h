#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

namespace cellworks {

struct ResultLoadData {
  struct Items {
    // The save file as Base64.
    std::string binary;
    // In ticks, as the peer sent them: read them with `DateTime::FromTicks`.
    int64_t saveDate = 0;
    std::string userid;
  };

  int result = 0;
  std::optional<Items> items;
};

// Backs the save file up under the player's user id, and restores it. A request locks the screen until it
// ends. `GameRoot` owns the one instance.
class ServerDataManager : public Object, public Service<ServerDataManager> {
 public:
  // Gets true after an upload, false after a restore.
  using Outcome = std::function<void(bool isSave)>;
  using DataLoaded = std::function<void(const std::optional<ResultLoadData>&)>;

  // The moment stamped on the last upload.
  DateTime SaveDateTime;

  void SetOnSuccess(Outcome func) { OnSuccess = std::move(func); }
  void SetOnFailure(Outcome func) { OnFailure = std::move(func); }
  // Runs when a request is refused for want of a user id.
  void SetOnUIUpdate(Action func) { OnUIUpdate = std::move(func); }

  void SaveDataToServer();
  // With `sceneReset` the backup replaces the running game, provided that it loads as a save. Without, it is
  // only handed to `OnDataLoaded`, which gets none on failure. A copy kept under another user id fails.
  void LoadDataFromServer(bool sceneReset, DataLoaded OnDataLoaded = {});

 private:
  std::optional<std::string> UserIdOrRefuse(const char* toastKey);
  Task Upload(std::string userId);
  Task Download(std::string userId, bool sceneReset, DataLoaded OnDataLoaded);
  // Replaces the running game by the save that has been staged.
  Task Restore();
  // Tears the running game down and puts the staged save in place of the file; false if that fails.
  static bool AllDataSetsToDatas();

  Outcome OnSuccess;
  Outcome OnFailure;
  Action OnUIUpdate;
};

}  // namespace cellworks
