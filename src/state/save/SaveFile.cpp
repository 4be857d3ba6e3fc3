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

// Far beyond the longest curve of card levels, and beyond any count of purchases: only damage gives these.
constexpr int kUnreachableCardLevel = 1000 * Config::MAX_MANAGER_LEVEL;
constexpr int kUnreachableTowerPoints = 100'000;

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
  const auto user = sqlite.Load(tables.user);
  game.hasPlayer = user.has_value();
  game.user = user.value_or(UserData{});
  game.eventUser = sqlite.Load(tables.eventUser).value_or(EventUserData{});
  game.roulette = sqlite.Load(tables.roulette).value_or(EventRouletteData{});
  game.books = sqlite.LoadCollector(tables.books);
  game.abilities = sqlite.LoadCollector(tables.abilities);

  const auto readBothModes = [&](auto table, auto records) {
    game.normal.*records = sqlite.LoadCollector(tables.normal.*table);
    game.event.*records = sqlite.LoadCollector(tables.event.*table);
  };
  readBothModes(&ModeTables::items, &SavedMode::items);
  readBothModes(&ModeTables::rooms, &SavedMode::rooms);
  readBothModes(&ModeTables::quests, &SavedMode::quests);
  readBothModes(&ModeTables::managers, &SavedMode::managers);
  readBothModes(&ModeTables::packages, &SavedMode::packages);
  readBothModes(&ModeTables::exchanges, &SavedMode::exchanges);

  game.options = sqlite.Load(tables.options).value_or(OptionData{});
  game.owed = sqlite.LoadCollector(tables.owed);
  game.normal.randomCards = sqlite.Load(tables.normal.randomCards).value_or(RandomCardData{});
  game.event.randomCards = sqlite.Load(tables.event.randomCards).value_or(RandomCardData{});
}

void CheckAmount(std::string& amount, Faults& faults) {
  if (BigInt::Parse(amount)) return;
  faults.emplace_back("an amount is not a number");
  amount = "0";
}

std::array<int, 3> ParseQuestOrders(const std::string& list, Faults& faults) {
  std::array<int, 3> orders{};
  size_t slot = 0;
  for (const std::string_view text : Split(list, ';')) {
    const auto order = ParseInt(text);
    if (!order || slot == orders.size()) {
      faults.emplace_back("the active quests are not three numbers");
      break;
    }
    orders[slot++] = *order;
  }
  return orders;
}

template <class PlayerRow>
void CheckMode(PlayerRow& row, SavedMode& mode, Faults& faults) {
  CheckAmount(row.Money, faults);
  mode.questOrders = ParseQuestOrders(row.QuestActiveOrder, faults);
  for (QuestData& quest : mode.quests) CheckAmount(quest.QuestValue, faults);
  for (ManagerData& card : mode.managers) {
    if (card.ManagerLv >= 0 && card.ManagerLv <= kUnreachableCardLevel) continue;
    faults.emplace_back("a card's level is out of reach");
    card.ManagerLv = 1;
  }

  std::set<int> seen;
  if (std::erase_if(mode.rooms, [&](const RoomData& room) { return !seen.insert(room.RoomIndex).second; }) >
      0) {
    faults.emplace_back("a room is stored twice");
  }
}

// Without its stage the rooms mean nothing, and the first stage stands in.
void CheckStage(SavedGame& game, const SaveFile::StageCheck& hasStage) {
  const int stage = game.user.StageIdx;
  if (!hasStage || stage == 0 || hasStage(stage)) return;
  game.faults.push_back(fmt::format("there is no stage {}", stage));
  game.user.StageIdx = 0;
  game.normal.rooms.clear();
}

void Check(SavedGame& game) {
  if (game.user.IAPPoint > kUnreachableTowerPoints) {
    game.faults.emplace_back("the tower's points are out of reach");
    game.user.IAPPoint = 0;
  }
  CheckMode(game.user, game.normal, game.faults);
  CheckMode(game.eventUser, game.event, game.faults);
  // Older files lack these columns.
  for (std::string* amount : {&game.user.StoreMoney, &game.user.RouletteCoin, &game.eventUser.StoreMoney,
                              &game.eventUser.RouletteCoin, &game.eventUser.MainEventQuestValue}) {
    if (amount->empty()) *amount = "0";
    CheckAmount(*amount, game.faults);
  }
  for (OwedData& owed : game.owed) CheckAmount(owed.RewardCnt, game.faults);
}

}  // namespace

SaveFile::SaveFile(std::string path, StageCheck hasStage)
    : path_(std::move(path)), hasStage_(std::move(hasStage)), store_(path_, SaveTables::Get().All()) {}

SavedGame SaveFile::Read() {
  SavedGame game;
  Sqlite sqlite(store_);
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
  SaveFile staged(StagingPath(), hasStage_);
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
