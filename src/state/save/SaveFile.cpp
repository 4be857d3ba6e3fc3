#include "state/save/SaveFile.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "data/Config.h"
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

// Without its stage the rooms mean nothing, and the first stage stands in. A file without the column has the
// stage 0, which is the first.
void CheckStage(SavedGame& game, const SaveFile::StageCheck& hasStage) {
  const int stage = game.user.StageIdx;
  const std::string outOfReach = OutOfReach(SaveTables::Get().user, "StageIdx");
  if (std::ranges::find(game.faults, outOfReach) == game.faults.end()) {
    if (!hasStage || stage == 0 || hasStage(stage)) return;
    game.faults.push_back(fmt::format("there is no stage {}", stage));
  }
  game.user.StageIdx = 0;
  game.normal.rooms.clear();
}

// Only currency comes in amounts beyond what one grant gives.
bool IsWithinAGrant(const OwedData& owed) {
  return owed.RewardType == Config::Currency ||
         BigInt::Parse(owed.RewardCnt).value_or(0) < BigInt(kMoreThanOneGrantGives);
}

void Check(SavedGame& game) {
  CheckMode(game.user, game.normal, game.faults);
  CheckMode(game.eventUser, game.event, game.faults);
  ZeroIfAbsent(game.eventUser.MainEventQuestValue);
  for (OwedData& owed : game.owed) {
    ZeroIfAbsent(owed.RewardCnt);
    if (IsWithinAGrant(owed)) continue;
    game.faults.push_back(OutOfReach(SaveTables::Get().owed, "RewardCnt"));
    owed.RewardCnt = "0";
  }
}

}  // namespace

SaveFile::SaveFile(std::string path, StageCheck hasStage, KnownEntries known)
    : path_(std::move(path)),
      hasStage_(std::move(hasStage)),
      known_(std::move(known)),
      store_(path_, SaveTables::Get().All()) {}

SavedGame SaveFile::Read() {
  SavedGame game;
  Sqlite sqlite(store_, known_);
  try {
    if (!IsEmptyOrASave(path_)) throw std::runtime_error("the file is not a save");
    ReadTables(sqlite, game);
    store_.CheckIntegrity();
  } catch (const std::runtime_error& error) {
    sqlite.faults.emplace_back(error.what());
  }
  game.faults = std::move(sqlite.faults);
  Check(game);
  CheckStage(game, hasStage_);
  if (!game.faults.empty()) store_.Close();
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
  SaveFile staged(StagingPath(), hasStage_, known_);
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
