#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/records/RecordStore.h"
#include "state/records/CollectionRecords.h"
#include "state/records/OwedData.h"
#include "state/records/PlayerRows.h"
#include "state/records/RoomRecords.h"
#include "state/records/ShopRecords.h"
#include "state/save/Domains.h"

namespace cellworks {

class Sqlite;

struct SavedMode {
  std::vector<ItemData> items;
  std::vector<RoomData> rooms;
  std::vector<QuestData> quests;
  std::vector<ManagerData> managers;
  std::vector<PackageData> packages;
  std::vector<ExchangeData> exchanges;
  RandomCardData randomCards;
  std::array<int, 3> questOrders{};
};

// What a save file holds, checked: the schema is one that the game writes, every column lies within its
// domain and the rules that tie it to the tables (`FaultsOfReach`), the stage is one of the game's, and no
// room is there twice. Of the lists that only record what was shown or done, entries that the game does not
// know are left out.
struct SavedGame {
  UserData user;
  EventUserData eventUser;
  EventRouletteData roulette;
  std::vector<BookData> books;
  std::vector<AbilityData> abilities;
  OptionData options;
  std::vector<OwedData> owed;
  SavedMode normal;
  SavedMode event;

  // False for a file that has never been saved to.
  bool hasPlayer = false;
  // Whether the file holds the event's player row.
  bool hasEventPlayer = false;
  // What could not be read. Defaults stand in its place.
  std::vector<std::string> faults;
};

// The player's save file. Reading never changes it.
class SaveFile {
 public:
  static constexpr const char* kName = "MasterNew.db";

  // Without the game's tables everything is taken for within reach.
  explicit SaveFile(std::string path, std::shared_ptr<const TableReach> reach = {});

  // An absent file is created empty, and reads as a new player.
  SavedGame Read();
  // Writes all of `changes` or none, and gives the reason of a failure.
  std::optional<std::string> Write(const std::function<void(Sqlite&)>& changes);

  // The whole file as Base64. Only after a `Write`, and none unless the file is complete by itself.
  std::optional<std::string> ToBinary();
  // The two halves of an import. The first puts the bytes beside the save, and is true when they load as a
  // player's save without a fault; the second moves them into its place.
  bool StageImport(const std::string& base64);
  bool CommitImport();

 private:
  std::string StagingPath() const { return path_ + ".import"; }

  std::string path_;
  std::shared_ptr<const TableReach> reach_;
  platform::RecordStore store_;
};

}  // namespace cellworks
