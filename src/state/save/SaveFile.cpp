#include "state/save/SaveFile.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Files.h"
#include "platform/records/Base64.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using Faults = std::vector<std::string>;

// SQLite takes a file shorter than a page for an empty one, and would write over it. Every file that it has
// written to begins with this header, which gives the size of a page, and holds at least one page.
bool IsEmptyOrASave(const std::string& path) {
  constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  if (size <= 0) return true;
  std::array<unsigned char, kHeader.size() + 2> header{};
  file.seekg(0);
  file.read(reinterpret_cast<char*>(header.data()), std::ssize(header));
  if (!file || !std::equal(kHeader.begin(), kHeader.end(), header.begin())) return false;
  // Big-endian, and 1 for the largest page.
  const int page = header[16] << 8 | header[17];
  return size >= (page == 1 ? 65'536 : page);
}

void ReadTables(Sqlite& sqlite, SavedGame& game) {
  const SaveTables& tables = SaveTables::Get();
  // Whether a table besides the player's holds a row.
  bool holdsRows = false;
  const auto one = [&](const auto& table, auto& record) {
    auto row = sqlite.Load(table);
    holdsRows |= row.has_value();
    if (row) record = std::move(*row);
  };
  const auto all = [&](const auto& table, auto& records) {
    records = sqlite.LoadCollector(table);
    holdsRows |= !records.empty();
  };
  const auto user = sqlite.Load(tables.user);
  game.hasPlayer = user.has_value();
  game.user = user.value_or(UserData{});
  one(tables.eventUser, game.eventUser);
  // The first table read after the player's.
  game.hasEventPlayer = holdsRows;
  one(tables.roulette, game.roulette);
  all(tables.books, game.books);
  all(tables.abilities, game.abilities);
  for (const auto& [mode, saved] :
       {std::pair{&tables.normal, &game.normal}, std::pair{&tables.event, &game.event}}) {
    all(mode->items, saved->items);
    all(mode->rooms, saved->rooms);
    all(mode->quests, saved->quests);
    all(mode->managers, saved->managers);
    all(mode->packages, saved->packages);
    all(mode->exchanges, saved->exchanges);
  }
  one(tables.options, game.options);
  all(tables.owed, game.owed);
  one(tables.normal.randomCards, game.normal.randomCards);
  one(tables.event.randomCards, game.event.randomCards);

  // The first write makes the tables, and a new player may be stopped before the first save: a file with no
  // row at all is a new player. Rows without the player's are what is left of one.
  if (!game.hasPlayer && holdsRows) {
    sqlite.faults.emplace_back("UserData has no player, yet the file has rows");
  }
}

// Three numbers, or none in a file without the column.
std::array<int, 3> ParseQuestOrders(const std::string& list, Faults& faults) {
  std::array<int, 3> orders{};
  const std::vector<std::string_view> texts = Split(list, ';');
  if (texts.empty()) return orders;
  for (size_t slot = 0; slot < texts.size(); ++slot) {
    const auto order = ParseInt(texts[slot]);
    if (!order || texts.size() != orders.size()) {
      faults.emplace_back("the active quests are not three numbers");
      return {};
    }
    orders[slot] = *order;
  }
  return orders;
}

// A column that the file lacks reads as the empty text.
void ZeroIfAbsent(std::string& amount) {
  if (amount.empty()) amount = "0";
}

template <class PlayerRow>
void CheckMode(PlayerRow& row, SavedMode& mode, Faults& faults) {
  ZeroIfAbsent(row.Money);
  ZeroIfAbsent(row.StoreMoney);
  ZeroIfAbsent(row.RouletteCoin);
  mode.questOrders = ParseQuestOrders(row.QuestActiveOrder, faults);
  for (QuestData& quest : mode.quests) ZeroIfAbsent(quest.QuestValue);

  std::set<int> seen;
  if (std::erase_if(mode.rooms, [&](const RoomData& room) { return !seen.insert(room.RoomIndex).second; }) >
      0) {
    faults.emplace_back("a room is stored twice");
  }
}

// Without its stage the rooms mean nothing, and the first stage stands in. A new player has the stage 0,
// which is the first.
void CheckStage(SavedGame& game, const TableReach& reach) {
  const int stage = game.user.StageIdx;
  const std::string outOfReach = OutOfReach(SaveTables::Get().user, "StageIdx");
  if (std::ranges::find(game.faults, outOfReach) == game.faults.end()) {
    if (stage == 0 || reach.HasStage(stage)) return;
    game.faults.push_back(fmt::format("there is no stage {}", stage));
  }
  game.user.StageIdx = 0;
  game.normal.rooms.clear();
}

// Nothing is lost without an entry that the game does not know, so it is left out and the read goes on.
void KeepKnown(const platform::RecordTable& table, const char* column, Domain::Entry kind, std::string& list,
               const TableReach& reach) {
  KnownList split = Known(kind, list, reach);
  if (split.unknown.empty()) return;
  constexpr size_t kShown = 40;
  for (std::string& entry : split.unknown) {
    if (entry.size() > kShown) entry = entry.substr(0, kShown) + "...";
  }
  log::Warn("{}.{} leaves out what the game does not know: '{}'", table.name, column,
            fmt::join(split.unknown, "', '"));
  list = std::move(split.known);
}

void Check(SavedGame& game, const TableReach& reach) {
  CheckMode(game.user, game.normal, game.faults);
  CheckMode(game.eventUser, game.event, game.faults);
  ZeroIfAbsent(game.eventUser.MainEventQuestValue);
  for (OwedData& owed : game.owed) ZeroIfAbsent(owed.RewardCnt);

  const SaveTables& tables = SaveTables::Get();
  KeepKnown(tables.user, "Tutorial", Domain::Entry::Tutorial, game.user.Tutorial, reach);
  KeepKnown(tables.user, "GameNotifications", Domain::Entry::Badge, game.user.GameNotifications, reach);
  KeepKnown(tables.eventUser, "GameNotifications", Domain::Entry::Badge, game.eventUser.GameNotifications,
            reach);
}

}  // namespace

SaveFile::SaveFile(std::string path, std::shared_ptr<const TableReach> reach)
    : path_(std::move(path)),
      reach_(reach ? std::move(reach) : std::make_shared<const TableReach>()),
      store_(path_, SaveTables::Get().All()) {}

SavedGame SaveFile::Read() {
  SavedGame game;
  // Opening a file left in the mode of a write-ahead log makes the log and its index beside it.
  std::vector<std::string> journals;
  for (const char* suffix : {"-wal", "-shm"}) {
    if (!std::filesystem::exists(path_ + suffix)) journals.push_back(path_ + suffix);
  }
  Sqlite sqlite(store_, *reach_);
  try {
    if (!IsEmptyOrASave(path_)) throw std::runtime_error("the file is not a save");
    sqlite.faults = SchemaFaults(store_);
    ReadTables(sqlite, game);
    store_.CheckIntegrity();
  } catch (const std::runtime_error& error) {
    sqlite.faults.emplace_back(error.what());
  }
  game.faults = std::move(sqlite.faults);
  Check(game, *reach_);
  CheckStage(game, *reach_);
  BringWithinReach(game, *reach_);
  std::ranges::move(FaultsOfReach(game, *reach_), std::back_inserter(game.faults));
  if (!game.faults.empty()) {
    // Nothing was written to them, and a file that cannot be read is left as it was.
    store_.Close();
    for (const std::string& journal : journals) std::remove(journal.c_str());
  }
  return game;
}

std::optional<std::string> SaveFile::Write(const std::function<void(Sqlite&)>& changes) {
  try {
    Sqlite sqlite(store_);
    store_.Write([&] { changes(sqlite); });
    return std::nullopt;
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

std::optional<std::string> SaveFile::ToBinary() {
  const auto bytes = store_.Close() ? platform::ReadFile(path_) : std::nullopt;
  return bytes ? std::optional(platform::EncodeBase64(*bytes)) : std::nullopt;
}

bool SaveFile::StageImport(const std::string& base64) {
  const auto bytes = platform::DecodeBase64(base64);
  SaveFile staged(StagingPath(), reach_);
  staged.store_.DropJournals();
  if (!bytes || !platform::ReplaceFile(StagingPath(), *bytes)) return false;

  const SavedGame game = staged.Read();
  const bool sound =
      game.hasPlayer && game.faults.empty() && !staged.Write([](Sqlite&) {}) && staged.store_.Close();
  staged.store_.DropJournals();
  if (!sound) std::remove(StagingPath().c_str());
  return sound;
}

bool SaveFile::CommitImport() {
  store_.DropJournals();
  return std::rename(StagingPath().c_str(), path_.c_str()) == 0;
}

}  // namespace cellworks
