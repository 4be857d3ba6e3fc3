#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "platform/records/RecordStore.h"
#include "state/records/CollectionRecords.h"
#include "state/records/OwedData.h"
#include "state/records/PlayerRows.h"
#include "state/records/RoomRecords.h"
#include "state/records/ShopRecords.h"
#include "state/save/Domains.h"

namespace cellworks {

// The format of the save file: each record's columns, in order.
BOOST_DESCRIBE_STRUCT(UserData, (),
                      (ID, Money, StoreMoney, Cash, Hotdog, MiniCoin, RouletteCoin, isMaxUpgrade, language,
                       StageIdx, QuestActiveOrder, BuyInappIDs, GameNotifications, Tutorial, IAPPoint,
                       TowerStep, LastLoginTime, BoostEndTime, LastSharedTime, isGetMinigamepenalty,
                       isGoGorLink, isGoTamLink, isGoWispLink, isGoFenLink))
BOOST_DESCRIBE_STRUCT(EventUserData, (),
                      (Money, StoreMoney, Hotdog, RouletteCoin, MainEventQuestValue, MainEventQuestLv,
                       ReceiveMainEventQuestLv, ReceiveEventPassLv, RemainJackPotRetry, EventIdx,
                       QuestActiveOrder, GameNotifications, LastLoginTime, BoostEndTime, TicketEarnTime,
                       ResetRetryCntTime))
BOOST_DESCRIBE_STRUCT(OptionData, (), (BGM, Effect, Notifi, SlowGraphic))
BOOST_DESCRIBE_STRUCT(ItemData, (), (ItemID, Count))
BOOST_DESCRIBE_STRUCT(BookData, (), (WorldIdx, Idx, isReceive, earnItemTime))
BOOST_DESCRIBE_STRUCT(AbilityData, (), (AbilityIdx, AbilityLv))
BOOST_DESCRIBE_STRUCT(RoomData, (), (RoomIndex, IsOpend, SlotCount, Level, Manager, Manager2, Manager3))
BOOST_DESCRIBE_STRUCT(QuestData, (), (QuestOrder, QuestValue, ReceviedReward))
BOOST_DESCRIBE_STRUCT(ManagerData, (), (ManagerIdx, ManagerCount, ManagerLv, earnItemTime))
BOOST_DESCRIBE_STRUCT(PackageData, (),
                      (PackageIdx, PackagedRewardGroup, StartTime, BuyCount, LastPurchaseTime))
BOOST_DESCRIBE_STRUCT(ExchangeData, (),
                      (exchangeType, exchangeIdx, exchangeCount, exchangeReward, exchangeRewardType,
                       StartTime))
BOOST_DESCRIBE_STRUCT(RandomCardData, (), (creatTime, freeBoxTime, refreshCnt, itemIdx1, itemIdx2, itemIdx3))
BOOST_DESCRIBE_STRUCT(EventRouletteData, (),
                      (RouletteIdx, Level, Manager, Manager2, Manager3, RouletteCnt, JackPotCheckCnt))
BOOST_DESCRIBE_STRUCT(OwedData, (), (GrantID, IsEvent, RewardType, RewardIdx, RewardCnt))

// How a field is stored. Null reads as the zero value; `Read` gives false for what the field cannot hold.
namespace column {

const char* TypeOf(int);
const char* TypeOf(const std::string&);
const char* TypeOf(DateTime);
platform::RecordCell Write(int value);
platform::RecordCell Write(const std::string& value);
platform::RecordCell Write(DateTime value);
bool Read(const platform::RecordCell& cell, int& value);
bool Read(const platform::RecordCell& cell, bool& value);
bool Read(const platform::RecordCell& cell, std::string& value);
bool Read(const platform::RecordCell& cell, DateTime& value);

// Calls `visit(index, name, field)` for the first `count` columns of a record.
template <class T, class Visit>
void ForEach(T& record, size_t count, Visit visit) {
  using Members = boost::describe::describe_members<std::remove_const_t<T>, boost::describe::mod_public>;
  size_t index = 0;
  boost::mp11::mp_for_each<Members>([&](auto member) {
    if (index < count) visit(index, member.name, record.*member.pointer);
    ++index;
  });
}

// The domain of a record's column. Every column has one.
template <class T>
Domain DomainOf(const char* name) {
  for (const ColumnDomain& entry : DomainsOf(T{})) {
    if (std::string_view(entry.column) == name) return entry.domain;
  }
  throw std::logic_error(fmt::format("the column {} has no domain", name));
}

}  // namespace column

// A table whose rows are records of type `T`.
template <class T>
struct SaveTable : platform::RecordTable {
  SaveTable(const char* tableName, size_t columnCount = SIZE_MAX) {  // NOLINT(google-explicit-constructor)
    name = tableName;
    const T record;
    column::ForEach(record, columnCount, [this](size_t, const char* columnName, const auto& field) {
      columns.push_back({columnName, column::TypeOf(field)});
      domains.push_back(column::DomainOf<T>(columnName));
    });
  }

  // By column.
  std::vector<Domain> domains;
};

// The tables that each mode has for itself.
struct ModeTables {
  SaveTable<ItemData> items;
  SaveTable<RoomData> rooms;
  SaveTable<QuestData> quests;
  SaveTable<ManagerData> managers;
  SaveTable<PackageData> packages;
  SaveTable<ExchangeData> exchanges;
  SaveTable<RandomCardData> randomCards;
};

struct SaveTables {
  static const SaveTables& Get();
  std::vector<platform::RecordTable> All() const;

  SaveTable<UserData> user;
  SaveTable<EventUserData> eventUser;
  SaveTable<EventRouletteData> roulette;
  SaveTable<BookData> books;
  SaveTable<AbilityData> abilities;
  SaveTable<OptionData> options;
  // Absent from older files, which read as owing nothing.
  SaveTable<OwedData> owed;
  ModeTables normal;
  ModeTables event;
};

// The fault of a column whose value lies outside its domain.
std::string OutOfReach(const platform::RecordTable& table, std::string_view column);

// The faults of a file whose schema no game wrote: a table or a column missing where no older file lacks it,
// a table defined otherwise than the game defines it (see `RecordStore::IsPlain`), or anything besides tables
// and the indexes that SQLite makes for them. A file without any of the tables is new, and complete once
// written.
std::vector<std::string> SchemaFaults(platform::RecordStore& store);

// A short-lived handle on the save file that reads and writes records. It throws as the store does.
class Sqlite {
 public:
  explicit Sqlite(platform::RecordStore& store, const TableReach& reach = TableReach::kAny)
      : store_(store), reach_(reach) {}

  // A column that the file lacks reads as the zero value (see `SchemaFaults`); one that it has must hold a
  // value of its domain, or the record keeps its default there.
  template <class T>
  std::vector<T> LoadCollector(const SaveTable<T>& table) {
    std::vector<T> records;
    const std::vector<platform::RecordRow> rows = store_.Read(table);
    if (rows.empty()) return records;
    const std::vector<bool> present = store_.HasColumns(table);
    for (const platform::RecordRow& row : rows) {
      column::ForEach(records.emplace_back(), row.size(), [&](size_t index, const char* name, auto& field) {
        const platform::RecordCell& cell = row[index];
        if (present[index] && !table.domains[index].Holds(cell, reach_)) {
          faults.push_back(OutOfReach(table, name));
        } else if (!column::Read(cell, field)) {
          faults.push_back(fmt::format("{}.{} is unreadable", table.name, name));
        }
      });
    }
    return records;
  }

  template <class T>
  std::optional<T> Load(const SaveTable<T>& table) {
    std::vector<T> records = LoadCollector(table);
    return records.empty() ? std::nullopt : std::optional(std::move(records.front()));
  }

  template <class T, class Records>
  void SaveCollector(const SaveTable<T>& table, const Records& records) {
    std::vector<platform::RecordRow> rows;
    rows.reserve(std::size(records));
    for (const auto& record : records) rows.push_back(RowOf(table, record));
    store_.Replace(table, rows);
  }

  template <class T>
  void Save(const SaveTable<T>& table, const T& record) {
    const platform::RecordRow row = RowOf(table, record);
    store_.Replace(table, {&row, 1});
  }

  // The cells read so far that were left at their defaults.
  std::vector<std::string> faults;

 private:
  template <class T>
  static platform::RecordRow RowOf(const SaveTable<T>& table, const T& record) {
    platform::RecordRow row;
    row.reserve(table.columns.size());
    column::ForEach(record, table.columns.size(), [&](size_t, const char* /*name*/, const auto& field) {
      row.push_back(column::Write(field));
    });
    return row;
  }

  template <class T>
  static platform::RecordRow RowOf(const SaveTable<T>& table, const std::pair<const int, T>& entry) {
    return RowOf(table, entry.second);
  }

  platform::RecordStore& store_;
  const TableReach& reach_;
};

}  // namespace cellworks
