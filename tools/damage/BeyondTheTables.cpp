/*
 * Composes SQL that damages copies of a sound save in ways that the game's tables, the columns'
 * domains or the rules between rows forbid. BeyondTheTables opens the save read-only and calls one
 * function for each kind; each reads the rows that are there and returns Damage records with a
 * description, the statements and the outcome expected of the game. Where the game should play on,
 * keptQuery counts the cells that still hold the damage. Wrong values are mostly derived from the
 * data tables or SaveReach, so they move along with the game's data. Each kind must yield at least
 * one damage, or the whole call throws.
 */
#include "damage/BeyondTheTables.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "damage/UndamagedSave.h"
#include "data/CardExtension.h"
#include "data/Config.h"
#include "data/DefineExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/core/DateTime.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "state/SaveReach.h"
#include "state/records/ShopRecords.h"
#include "state/save/Domains.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using Quv::Tables;

// Older files lack these, and they read as nothing.
constexpr std::string_view kLaterColumns[] = {"UserData.StoreMoney", "UserData.RouletteCoin",
                                              "EventUserData.StoreMoney", "EventUserData.RouletteCoin",
                                              "EventUserData.MainEventQuestValue"};
// A name that no badge and no lesson has.
constexpr const char* kLeftover = "Leftover";
// Has to stay well above the one year that the query in FarMoments allows, or that query would not
// see the damage.
constexpr double kYearsAhead = 50;

// The least key above all the table's keys.
template <class T>
int FirstKeyPast(int T::Row::*key) {
  // Keys 3, 7 and 12 give 13. The count starts from 0, so the result is at least 1 even for a
  // table without rows.
  int most = 0;
  for (const auto& row : Tables::GetTable<T>().DataList()) most = std::max(most, row.*key);
  return most + 1;
}

// The values stand in the order in which the columns were asked for, and the row id is kept apart:
// the first named column is values[0].
struct Row {
  int64_t rowid = 0;
  std::vector<int64_t> values;
};

// The rows of a table of the save, with the named integer columns.
std::vector<Row> RowsOf(SQLite::Database& save, std::string_view table, std::string_view columns) {
  // The column list goes into the statement as written, so a caller may pass several names with
  // commas or a quoted one. At least one is needed, even by callers that use nothing but the row
  // ids.
  SQLite::Statement query(save, fmt::format("SELECT rowid, {} FROM \"{}\" ORDER BY rowid", columns, table));
  std::vector<Row> rows;
  while (query.executeStep()) {
    Row row{query.getColumn(0).getInt64(), {}};
    // Column 0 is the row id, already taken above, so the values start from 1.
    for (int i = 1; i < query.getColumnCount(); ++i) row.values.push_back(query.getColumn(i).getInt64());
    rows.push_back(std::move(row));
  }
  return rows;
}

struct Column {
  std::string table;
  std::string name;
};

// The columns of the save's tables, table by table in the file's order; of type `type` alone when it is
// given.
std::vector<Column> ColumnsOf(SQLite::Database& save, std::string_view type = {}) {
  // The one bound value serves both places of ?1: an empty type lets every column through, and any
  // other has to equal the declared type letter for letter.
  SQLite::Statement query(save,
                          "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                          "WHERE m.type = 'table' AND (?1 = '' OR c.type = ?1) ORDER BY m.rowid, c.cid");
  query.bind(1, std::string(type));
  std::vector<Column> columns;
  while (query.executeStep())
    columns.push_back({query.getColumn(0).getString(), query.getColumn(1).getString()});
  return columns;
}

// Sets one cell of one row.
Damage Set(std::string_view table, std::string_view column, int64_t rowid, const std::string& value,
           std::string_view why) {
  // The value is SQL, not data: a number goes in bare, a text needs its quotes, and an expression
  // such as MainEventQuestLv + 1 is worked out by SQLite from the row itself. Callers that expect
  // the game to play on overwrite `expect` afterwards.
  Damage damage;
  damage.description = fmt::format("{}.{} of one row set to {}, {}", table, column, value, why);
  damage.sql = fmt::format("UPDATE \"{}\" SET \"{}\" = {} WHERE rowid = {}", table, column, value, rowid);
  damage.expect = Damage::Expect::FailedRead;
  return damage;
}

// Quotes inside the text are not doubled, so it must hold none. The quest orders passed here are
// digits, signs and semicolons.
std::string Quote(const std::string& text) {
  return fmt::format("'{}'", text);
}

// One damage of each group in turn, so that a few copies reach every column.
std::vector<Damage> Interleave(const std::vector<std::vector<Damage>>& groups) {
  // Groups a1 a2 a3 and b1 come out as a1 b1 a2 a3. A group that has run out, or was empty from
  // the start, is skipped without leaving a gap.
  size_t longest = 0;
  for (const std::vector<Damage>& group : groups) longest = std::max(longest, group.size());
  std::vector<Damage> damages;
  for (size_t turn = 0; turn < longest; ++turn) {
    for (const std::vector<Damage>& group : groups) {
      if (turn < group.size()) damages.push_back(group[turn]);
    }
  }
  return damages;
}

// The top level of a card: the common cap, or a stake-out card's own.
int TopLevelOf(int card) {
  // Counts up from level 1 until CardExtension calls the level the top, so it depends on every
  // card having one.
  int level = 1;
  while (!Quv::CardExtension::IsTopLevel(card, level)) ++level;
  return level;
}

std::vector<Damage> LevelsOutsideTheirCurves(SQLite::Database& save) {
  // The highest level over all rows of the table, whichever room they belong to, so one level more
  // is past the longest curve and therefore past each of them.
  int roomTop = 0;
  for (const auto& step : Tables::GetTable<Quv::StageUpgrade>().DataList())
    roomTop = std::max(roomTop, step.level);
  int rouletteTop = 0;
  for (const auto& step : Tables::GetTable<Quv::RouletteUpgrade>().DataList())
    rouletteTop = std::max(rouletteTop, step.level);
  // One group each for rooms, cards too high, cards too low, wheels and abilities. The indices
  // below have to stay within this count.
  std::vector<std::vector<Damage>> groups(5);
  for (const Row& room : RowsOf(save, "RoomData", "RoomIndex"))
    groups[0].push_back(
        Set("RoomData", "Level", room.rowid, std::to_string(roomTop + 1), "past every room's curve"));
  for (const Row& card : RowsOf(save, "ManagerData", "ManagerIdx")) {
    // Each card is hit at both ends: with a top level of 10 it gets 11 in one damage and 0 in the
    // other.
    const int top = TopLevelOf(static_cast<int>(card.values[0]));
    groups[1].push_back(
        Set("ManagerData", "ManagerLv", card.rowid, std::to_string(top + 1), "past the card's top level"));
    groups[2].push_back(Set("ManagerData", "ManagerLv", card.rowid, "0", "below the card's first level"));
  }
  for (const Row& roulette : RowsOf(save, "EventRouletteData", "Level")) {
    groups[3].push_back(Set("EventRouletteData", "Level", roulette.rowid, std::to_string(rouletteTop + 1),
                            "past the wheel's curve"));
  }
  // An ability is added at its first level.
  for (const Row& ability : RowsOf(save, "AbilityData", "AbilityIdx"))
    groups[4].push_back(
        Set("AbilityData", "AbilityLv", ability.rowid, "0", "below the ability's first level"));
  return Interleave(groups);
}

std::vector<Damage> KeysOfNoRow(SQLite::Database& save) {
  const std::string noRoom = std::to_string(FirstKeyPast<Quv::RoomInfo>(&Quv::RoomInfoData::idx));
  const std::string noCard = std::to_string(FirstKeyPast<Quv::Card>(&Quv::CardData::idx));
  const std::string noItem = std::to_string(FirstKeyPast<Quv::Item>(&Quv::ItemData::idx));
  const std::string noCurrency = std::to_string(FirstKeyPast<Quv::Currency>(&Quv::CurrencyData::idx));
  // Orders are looked up for the save's own stage alone, because the quests of another stage may
  // go higher and would make the number needlessly far off.
  int quests = 0;
  for (const auto* quest :
       Tables::GetTable<Quv::StageQuest>().Where(&Quv::StageQuestData::stage, UndamagedSave::kStage))
    quests = std::max(quests, quest->order);
  const std::string noQuest = std::to_string(quests + 1);

  const std::string noWheel = std::to_string(FirstKeyPast<Quv::EventInfo>(&Quv::EventInfoData::roulette_idx));
  const std::string noPool = std::to_string(FirstKeyPast<Quv::RandomGroup>(&Quv::RandomGroupData::group));
  const std::string noWarp = std::to_string(FirstKeyPast<Quv::TimeWarp>(&Quv::TimeWarpData::idx));

  // The groups keep the kinds of key apart, so that Interleave offers one of each before it
  // repeats any.
  std::vector<std::vector<Damage>> groups(9);
  for (const Row& room : RowsOf(save, "RoomData", "Manager")) {
    groups[0].push_back(Set("RoomData", "RoomIndex", room.rowid, noRoom, "a room of no row"));
    // Only a seat that is taken gets the unknown card; an empty one is left as it is.
    if (room.values[0] > 0)
      groups[1].push_back(Set("RoomData", "Manager", room.rowid, noCard, "a card of no row"));
  }
  for (const Row& card : RowsOf(save, "ManagerData", "ManagerIdx"))
    groups[2].push_back(Set("ManagerData", "ManagerIdx", card.rowid, noCard, "a card of no row"));
  for (const Row& item : RowsOf(save, "ItemData", "ItemID"))
    groups[3].push_back(Set("ItemData", "ItemID", item.rowid, noItem, "an item of no row"));
  for (const Row& quest : RowsOf(save, "QuestData", "QuestOrder"))
    groups[4].push_back(Set("QuestData", "QuestOrder", quest.rowid, noQuest, "a quest of no row"));
  for (const Row& debt : RowsOf(save, "OwedData", "RewardType")) {
    // A debt's index is read by its type, so a currency debt gets an index past the currencies and
    // any other debt one past the items.
    groups[5].push_back(Set("OwedData", "RewardIdx", debt.rowid,
                            debt.values[0] == Config::Currency ? noCurrency : noItem, "a reward of no row"));
  }
  for (const Row& offer : RowsOf(save, "RandomCardData", "itemIdx1"))
    groups[6].push_back(Set("RandomCardData", "itemIdx1", offer.rowid, noCard, "a card of no row"));
  for (const Row& wheel : RowsOf(save, "EventRouletteData", "Level"))
    groups[7].push_back(
        Set("EventRouletteData", "RouletteIdx", wheel.rowid, noWheel, "a wheel that no event names"));
  for (const Row& debt : RowsOf(save, "OwedData", "GrantID")) {
    // Each debt yields three damages, which replace type, index and count together so that the row
    // has the shape of its new type. For type 0, the quest mark, the count holds the stage instead
    // of an amount, so kStage goes there and only the quest's order is wrong.
    for (const auto& [type, key, why] : {std::tuple{int{Config::Gacha}, noPool, "a gacha of no prize pool"},
                                         std::tuple{int{Config::TimeWarp}, noWarp, "a time warp of no row"},
                                         std::tuple{0, noQuest, "a quest mark of no quest"}}) {
      groups[8].push_back(
          {.description = fmt::format("a debt turned into {}", why),
           .sql = fmt::format(
               "UPDATE OwedData SET RewardType = {}, RewardIdx = {}, RewardCnt = '{}' WHERE rowid = {}",
               int{type}, key, type == 0 ? UndamagedSave::kStage : 1, debt.rowid),
           .expect = Damage::Expect::FailedRead});
    }
  }
  return Interleave(groups);
}

// Every moment but the last login, which a clock set ahead may have written. Only a clock set back leaves one
// so far ahead, and the game plays it as brought within its span: no moment is saved a year ahead.
std::vector<Damage> FarMoments(SQLite::Database& save, DateTime now) {
  // The save keeps moments as ticks, so the days are added to the date first and the result is
  // turned into ticks last.
  const std::string ahead = std::to_string(now.AddDays(kYearsAhead * 365.25).ticks);
  const std::string lastDay =
      std::to_string(DateTime::FromCivil({.year = 9999, .month = 12, .day = 31})->ticks);
  // The line between a moment that the game may have saved and the damage: both damaged values lie
  // far beyond it, so a cell above it after play is one that was not brought back.
  const int64_t beyondAnySpan = now.AddDays(365).ticks;
  const SaveReach reach;
  // With no event entered its boost is empty, as clearing an event leaves it; no clock sets it.
  const bool noEvent =
      save.execAndGet("SELECT count(*) FROM EventUserData WHERE EventIdx > 0").getInt64() == 0;
  std::vector<std::vector<Damage>> groups;
  // Every bigint column is taken for a moment. One added to the save with another meaning would be
  // damaged as if it were a moment too, unless it is left out here.
  for (const auto& [table, column] : ColumnsOf(save, "bigint")) {
    if (column == "LastLoginTime") continue;
    if (noEvent && table == "EventUserData" && column == "BoostEndTime") continue;
    // One group for each column, so the first damages reach all the moments. A table without rows
    // leaves its group empty, which Interleave skips.
    std::vector<Damage>& group = groups.emplace_back();
    // Only a card that yields by itself has a moment of its yield.
    const bool ofCards = table == "ManagerData";
    // For cards the index is read, because the next line has to know whether the card yields.
    // Elsewhere the column itself is read merely to get at the row ids.
    for (const Row& row : RowsOf(save, table, ofCards ? "ManagerIdx" : '"' + column + '"')) {
      if (ofCards && !reach.Yields(static_cast<int>(row.values[0]))) continue;
      for (const auto& [value, why] :
           {std::pair{ahead, "fifty years ahead"}, std::pair{lastDay, "the last day of the calendar"}}) {
        Damage damage = Set(table, column, row.rowid, value, why);
        // Replaces the failed read that Set assumes: here the game should open the save and play
        // on without the far moment.
        damage.expect = Damage::Expect::SameGameWithout;
        damage.keptQuery =
            fmt::format("SELECT count(*) FROM \"{}\" WHERE \"{}\" > {}", table, column, beyondAnySpan);
        group.push_back(std::move(damage));
      }
    }
  }
  return Interleave(groups);
}

std::vector<Damage> CopiesBelowTheirLevels(SQLite::Database& save) {
  std::vector<Damage> damages;
  for (const Row& card : RowsOf(save, "ManagerData", "ManagerIdx, ManagerLv")) {
    const auto [idx, level] = std::pair{static_cast<int>(card.values[0]), static_cast<int>(card.values[1])};
    // The step to a level is stored with the level before it. A card at level 4 is measured by the
    // copies needed at level 3: if that is 20, the damage leaves it 19. A card at level 1 has
    // taken none.
    const int took = level > 1 ? Quv::CardExtension::GetUpgradeData(idx, level - 1).needCard : 0;
    // A step that needs no copies is left out, since one fewer would be a negative count and so a
    // different damage.
    if (took > 0) {
      damages.push_back(Set("ManagerData", "ManagerCount", card.rowid, std::to_string(took - 1),
                            "fewer copies than its level took"));
    }
  }
  return damages;
}

std::vector<Damage> QuestOrders(SQLite::Database& save) {
  const int stage = UndamagedSave::kStage;
  std::vector<int> orders;
  for (const auto* quest : Tables::GetTable<Quv::StageQuest>().Where(&Quv::StageQuestData::stage, stage))
    orders.push_back(quest->order);
  // Needs at least one quest in the stage, and the list below uses the first two.
  const int past = std::ranges::max(orders) + 1;
  // Throws when the save has no player row, instead of composing damages that would change
  // nothing.
  const int64_t rowid = RowsOf(save, "UserData", "StageIdx").at(0).rowid;
  const auto orderOf = [&](std::string list, const char* why) {
    return Set("UserData", "QuestActiveOrder", rowid, Quote(list), why);
  };
  // The three slots are one text with semicolons. If the stage's last order is 12, the first
  // damage reads 13;14;15.
  return {
      orderOf(fmt::format("{};{};{}", past, past + 1, past + 2), "quests of no row"),
      orderOf(fmt::format("{0};{0};{0}", orders[0]), "one quest three times"),
      orderOf("0;0;0", "quests of no row"),
      orderOf(fmt::format("{0};{0};{1}", orders[0], orders[1]), "one quest twice"),
      orderOf("-1;-5;-7", "slots neither a quest nor empty"),
  };
}

std::vector<Damage> EventsOfNoRow(SQLite::Database& save) {
  const int64_t rowid = RowsOf(save, "EventUserData", "EventIdx").at(0).rowid;
  // Two numbers for the same fault: one right behind the last event and one far away.
  return {Set("EventUserData", "EventIdx", rowid,
              std::to_string(FirstKeyPast<Quv::EventInfo>(&Quv::EventInfoData::idx)), "an event of no row"),
          Set("EventUserData", "EventIdx", rowid, "99999", "an event of no row")};
}

// A package and an exchange as their rows run them but for one column, each added beside the save's own.
std::vector<Damage> ShopBeyondItsRules(SQLite::Database& save) {
  // The insert names no columns, so the values must cover all of the table's columns in their
  // order. A column added to the table has to be added to each of these lists.
  const auto add = [](std::string_view table, const std::string& values, std::string_view why) {
    return Damage{.description = fmt::format("a row of {} added, {}", table, why),
                  .sql = fmt::format("INSERT INTO \"{}\" VALUES ({})", table, values),
                  .expect = Damage::Expect::FailedRead};
  };
  const int noGroup = FirstKeyPast<Quv::PackageGroup>(&Quv::PackageGroupData::group);
  // Groups 0 and 1 add rows beside the save's own, group 2 changes the card refreshes, and groups
  // 3 and 4 put a package or an offer in place of the save's own row.
  std::vector<std::vector<Damage>> groups(5);
  for (const auto& row : Tables::GetTable<Quv::ShopPackage>().DataList()) {
    // A package without prize groups has no first group to be added with.
    if (row.reward_group.empty()) continue;
    groups[0].push_back(add("PackageData", fmt::format("{}, {}, 0, 0, 0", row.idx, noGroup),
                            "with a prize group of another package"));
    // A limit of 3 gives a count of 4. A negative limit is passed over, because -1 + 1 would be no
    // purchase at all.
    if (row.type == packages::kDaily || row.buy_limit < 0) continue;
    groups[0].push_back(add(
        "PackageData", fmt::format("{}, {}, 0, {}, 0", row.idx, row.reward_group.front(), row.buy_limit + 1),
        "bought once more than its limit"));
  }
  for (const auto& row : Tables::GetTable<Quv::CardExchange>().DataList()) {
    // The offer keeps its index and its value and only its type is swapped, so nothing but the
    // type contradicts the offer's row.
    const int other = row.type == ExchangeData::kHotdog ? ExchangeData::kCard : ExchangeData::kHotdog;
    groups[1].push_back(add("ExchangeData",
                            fmt::format("{}, {}, {}, 0, 0, 0", other, row.idx, row.reward_value),
                            "of the other type than its offer's"));
    groups[1].push_back(add("ExchangeData",
                            fmt::format("{}, {}, {}, 0, 0, 0", row.type, row.idx, row.reward_value + 1),
                            "paying one more than its offer"));
    // Only an exchange of type kCard names a pool of prizes. The highest prize of that pool plus
    // one is an index that the pool cannot give.
    if (row.type != ExchangeData::kCard) continue;
    int past = 0;
    for (const auto* prize :
         Tables::GetTable<Quv::RandomGroup>().Where(&Quv::RandomGroupData::group, row.reward_idx))
      past = std::max(past, prize->reward_idx);
    groups[1].push_back(add("ExchangeData",
                            fmt::format("{}, {}, {}, {}, {}, 0", row.type, row.idx, row.reward_value,
                                        past + 1, int{Config::Card}),
                            "with a prize outside its pool"));
  }
  // A package that its mode never runs or has not yet opened, and an offer of the other mode or of a band
  // that the stage has not reached, each in place of the save's own row of it.
  // The event's rows go with an event entered.
  const int event = Tables::GetTable<Quv::EventInfo>().DataList().front().idx;
  // Makes a row the only one of its key and puts the save into the mode whose table it goes to.
  // The description comes from `add`; the statement is then wrapped.
  const auto instead = [&](std::string_view table, std::string_view key, int idx, const std::string& values,
                           std::string_view why) {
    Damage damage = add(table, values, why);
    // The order matters: the event is entered or left first, then the save's own row goes, then
    // the wrong one comes in. Tables whose name starts with Event get the first event, the others
    // -1, so the mode itself is never what is wrong.
    damage.sql = fmt::format("UPDATE EventUserData SET EventIdx = {}; DELETE FROM \"{}\" WHERE {} = {}; {}",
                             table.starts_with("Event") ? event : -1, table, key, idx, damage.sql);
    return damage;
  };
  for (const auto& row : Tables::GetTable<Quv::ShopPackage>().DataList()) {
    const std::string values = fmt::format("{}, {}, 0, 0, 0", row.idx, packages::FirstGroup(row));
    // A daily package is not counted as the event's even when its index lies past the boundary.
    const bool ofEvent = row.idx > packages::kModeBoundary && row.type != packages::kDaily;
    if (row.type == packages::kDaily || !ofEvent) {
      groups[3].push_back(instead("EventPackageData", "PackageIdx", row.idx, values,
                                  "with a package that the event never runs"));
    }
    if (ofEvent) {
      groups[3].push_back(
          instead("PackageData", "PackageIdx", row.idx, values, "with a package of the event's"));
    }
    // A package that opens by stage is out of place while its open_value is above the save's
    // stage: one that opens at stage 9 does not belong in a save at stage 5.
    if (row.type == packages::kTimed && row.open_type == packages::kByStage &&
        row.open_value > UndamagedSave::kStage) {
      groups[3].push_back(
          instead("PackageData", "PackageIdx", row.idx, values, "with a package of a stage not yet reached"));
    }
  }
  for (const auto& row : Tables::GetTable<Quv::CardExchange>().DataList()) {
    const std::string values = fmt::format("{}, {}, {}, 0, 0, 0", row.type, row.idx, row.reward_value);
    // An offer with stage_type 0 belongs to the normal game, so it is written into the event's
    // table, and any other into the normal one.
    const char* table = row.stage_type == 0 ? "EventExchangeData" : "ExchangeData";
    groups[4].push_back(instead(table, "exchangeType", row.type, values, "with an offer of the other mode"));
    // The replaced row is found by its type, not by its offer, so the save is left with a single
    // offer of that type: the one whose stage is still ahead.
    if (row.stage_type == 0 && row.start_stage > UndamagedSave::kStage) {
      groups[4].push_back(instead("ExchangeData", "exchangeType", row.type, values,
                                  "with an offer of a stage not yet reached"));
    }
  }
  // A purchase counts and records its moment together.
  for (const auto& row : Tables::GetTable<Quv::ShopPackage>().DataList()) {
    // Keeps the timed packages of the normal game that the save's stage has already opened, so
    // that the purchase alone is wrong in the damages below.
    if (row.type != packages::kTimed || row.idx > packages::kModeBoundary ||
        row.open_type != packages::kByStage || row.open_value > UndamagedSave::kStage)
      continue;
    groups[3].push_back(instead("PackageData", "PackageIdx", row.idx,
                                fmt::format("{}, {}, 0, 1, 0", row.idx, packages::FirstGroup(row)),
                                "bought with no moment of its purchase"));
    // A timed package is bought as a product, whose key the purchases keep.
    Damage unpaid = instead(
        "PackageData", "PackageIdx", row.idx,
        fmt::format("{}, {}, 638000000000000000, 1, 638000000000000000", row.idx, packages::FirstGroup(row)),
        "bought without its product among the purchases");
    // The list gets a semicolon at both ends so that only a whole name matches. With b as the
    // product, a;b;c becomes ;a;b;c; and then ;a;c; and is trimmed to a;c.
    unpaid.sql += fmt::format(
        "; UPDATE UserData SET BuyInappIDs = trim(replace(';' || BuyInappIDs || ';', ';{};', ';'), ';')",
        row.product_id);
    groups[3].push_back(std::move(unpaid));
  }
  // The day's refreshes and the most that the ability adds, at the level above its last.
  int refreshes = DefineValue("card_reset_ad_count");
  // With a basic value of 1, an upgrade of 1 and a top level of 5, the ability adds 1 + 5 = 6.
  // Taking the largest of the three keeps the sum right when an upgrade would lower the value, and
  // an ability never takes refreshes away.
  for (const auto& row : Tables::GetTable<Quv::Ability>().DataList()) {
    if (row.type_idx == ShopSystem::kCardRefreshAbility)
      refreshes += std::max({0, row.basic_value, row.basic_value + row.upgrade_value * row.max_level});
  }
  // A remote value that gave more, and is lowered or gone, leaves them so: they read as the day's.
  for (const Row& offer : RowsOf(save, "RandomCardData", "refreshCnt")) {
    // One above the most that a day can give, so the smallest excess is tested. The query below
    // uses the same bound.
    Damage damage = Set("RandomCardData", "refreshCnt", offer.rowid, std::to_string(refreshes + 1),
                        "more refreshes than a day gives");
    damage.expect = Damage::Expect::SameGameWithout;
    damage.keptQuery = fmt::format("SELECT count(*) FROM RandomCardData WHERE refreshCnt > {}", refreshes);
    groups[2].push_back(std::move(damage));
  }
  return Interleave(groups);
}

// Slots, spins and a collection's reward beyond what their rules count.
std::vector<Damage> CountsBeyondTheirRules(SQLite::Database& save) {
  std::vector<std::vector<Damage>> groups(3);
  for (const Row& room : RowsOf(save, "RoomData", "SlotCount")) {
    groups[0].push_back(Set("RoomData", "SlotCount", room.rowid, "0", "a room without slots"));
    groups[0].push_back(Set("RoomData", "SlotCount", room.rowid, std::to_string(Config::MAX_SLOT_COUNT + 1),
                            "a slot past the last"));
  }
  for (const Row& wheel : RowsOf(save, "EventRouletteData", "RouletteCnt")) {
    // From 4 spins the row goes to 6, with 5 counted for the jackpot: exactly one too few. Adding
    // to both keeps the jackpot's count above zero, so it is wrong only beside the other.
    groups[1].push_back(
        {.description = "the jackpot counting fewer spins than the wheel's level",
         .sql = fmt::format("UPDATE EventRouletteData SET RouletteCnt = {}, JackPotCheckCnt = {} "
                            "WHERE rowid = {}",
                            wheel.values[0] + 2, wheel.values[0] + 1, wheel.rowid),
         .expect = Damage::Expect::FailedRead});
    // The spins of the wheel stay as they were, so here the jackpot's count is far too high
    // instead of one too low.
    groups[1].push_back(Set("EventRouletteData", "JackPotCheckCnt", wheel.rowid, "1000000000",
                            "more spins than any price allows"));
  }
  for (const Row& debt : RowsOf(save, "OwedData", "GrantID"))
    groups[2].push_back(Set("OwedData", "GrantID", debt.rowid, "0", "a debt's id, which counts from 1"));
  const auto& piece = Tables::GetTable<Quv::Collection>().DataList().front();
  groups[2].push_back(
      {.description = "a piece of the collection whose reward is taken twice",
       .sql = fmt::format("INSERT INTO BookData VALUES ({}, {}, 2, 0)", piece.group, piece.idx),
       .expect = Damage::Expect::FailedRead});
  // A quest that adds up what is done, claimed one short of its target.
  const SaveReach reach;
  for (const Row& quest : RowsOf(save, "QuestData", "QuestOrder")) {
    const int64_t target = reach.ClaimedAtLeast(UndamagedSave::kStage, static_cast<int>(quest.values[0]));
    // Quests for which SaveReach gives no least value cannot be claimed too early, and a target of
    // 0 would turn into -1.
    if (target < 1) continue;
    // Sets the claim and the value in one statement: a quest with a target of 30 is marked as
    // claimed at 29.
    groups[2].push_back(
        {.description = fmt::format("quest {} claimed one short of its target", quest.values[0]),
         .sql = fmt::format("UPDATE QuestData SET ReceviedReward = 1, QuestValue = '{}' WHERE rowid = {}",
                            target - 1, quest.rowid),
         .expect = Damage::Expect::FailedRead});
  }
  return Interleave(groups);
}

std::vector<Damage> DebtsBeyondGrants(SQLite::Database& save) {
  const int card = Tables::GetTable<Quv::Card>().DataList().front().idx;
  std::vector<Damage> damages;
  // Type and index are those of a real card, so the count of 0 is what no grant could have left.
  for (const Row& debt : RowsOf(save, "OwedData", "GrantID")) {
    damages.push_back(
        {.description = fmt::format("a debt turned into one of no copies of card {}", card),
         .sql = fmt::format(
             "UPDATE OwedData SET RewardType = {}, RewardIdx = {}, RewardCnt = '0' WHERE rowid = {}",
             int{Config::Card}, card, debt.rowid),
         .expect = Damage::Expect::FailedRead});
  }
  // Each row within what one grant gives, but not all of them together.
  const int64_t largest = SaveReach().LargestGrant(Config::Card, card).value_or(1);
  // Rounds up. If the bound were 1000 and one grant gave at most 30, this would make 34 debts with
  // 1020 copies, while 33 would stay below it with 990.
  const int64_t rows = (kMoreThanIsEverOwed + largest - 1) / largest;
  // A card whose grants are so small that it would take more than 5000 rows is left out, which
  // keeps the statement to a workable size.
  if (largest > 0 && rows <= 5000) {
    Damage many{.description = fmt::format("{} debts of {} copies of card {}", rows, largest, card),
                .expect = Damage::Expect::FailedRead};
    // The ids run on from 1000, so the new debts never share one among themselves.
    for (int64_t i = 0; i < rows; ++i) {
      many.sql += fmt::format("INSERT INTO OwedData VALUES ({}, 0, {}, {}, '{}');", 1000 + i,
                              int{Config::Card}, card, largest);
    }
    damages.push_back(std::move(many));
  }
  return damages;
}

std::vector<Damage> DroppedColumns(SQLite::Database& save) {
  std::vector<std::vector<Damage>> groups;
  std::string last;
  for (const auto& [table, column] : ColumnsOf(save)) {
    if (std::ranges::count(kLaterColumns, table + '.' + column)) continue;
    // Starts a group whenever the table changes, which works because ColumnsOf lists the columns
    // of one table together.
    if (table != last) groups.emplace_back();
    last = table;
    groups.back().push_back({.description = fmt::format("column {}.{} dropped", table, column),
                             .sql = fmt::format("ALTER TABLE \"{}\" DROP COLUMN \"{}\"", table, column),
                             .expect = Damage::Expect::FailedRead});
  }
  return Interleave(groups);
}

std::vector<Damage> Triggers() {
  // Neither statement touches a row. The values are still those of the sound save, and the
  // triggers would act only at a later write, so the schema itself has to give them away.
  return {
      {.description = "a trigger that sets Cash at every write of the player row",
       .sql = "CREATE TRIGGER Refill AFTER UPDATE ON UserData BEGIN UPDATE UserData SET Cash = 99999; END",
       .expect = Damage::Expect::FailedRead},
      {.description = "a trigger that empties the rooms as they are written",
       .sql = "CREATE TRIGGER Empty AFTER INSERT ON RoomData BEGIN DELETE FROM RoomData; END",
       .expect = Damage::Expect::FailedRead}};
}

std::vector<Damage> Views() {
  // The second view takes the place of the table that it is named after and has the columns of the
  // event's table, so a plain select from it would still work.
  return {{.description = "a view of the player row",
           .sql = "CREATE VIEW Wallet AS SELECT Cash, Hotdog FROM UserData",
           .expect = Damage::Expect::FailedRead},
          {.description = "a view named like a table that the game writes",
           .sql = "DROP TABLE PackageData; CREATE VIEW PackageData AS SELECT * FROM EventPackageData",
           .expect = Damage::Expect::FailedRead}};
}

// A name that the list does not know added to it: the game drops it and plays on.
Damage Leftover(std::string_view table, std::string_view column) {
  // An empty list becomes the one name, and A;B becomes A;B;Leftover. The query puts semicolons
  // around the list, so the name is found at either end but never as a part of another.
  return {.description = fmt::format("{}.{} holds a name that the game does not know", table, column),
          .sql = fmt::format(
              "UPDATE \"{0}\" SET \"{1}\" = CASE WHEN \"{1}\" = '' THEN '{2}' ELSE \"{1}\" || ';{2}' END",
              table, column, kLeftover),
          .expect = Damage::Expect::SameGameWithout,
          .keptQuery = fmt::format("SELECT count(*) FROM \"{}\" WHERE ';' || \"{}\" || ';' LIKE '%;{};%'",
                                   table, column, kLeftover)};
}

// Rows that the game never writes together, each beside rows of its own that it does write.
std::vector<Damage> RowsNeverTogether(SQLite::Database& save) {
  const auto sql = [](std::string why, std::string statement) {
    return Damage{
        .description = std::move(why), .sql = std::move(statement), .expect = Damage::Expect::FailedRead};
  };
  // The cards of the normal game, read once. Cases below that use the first of them check that
  // there is one.
  const std::vector<Row> owned = RowsOf(save, "ManagerData", "ManagerIdx");
  // Ends up as the last card of the table that the save lacks, stake-out cards aside. It stays 0
  // when there is none, and the cases that need such a card test for that.
  int unowned = 0;
  for (const auto& card : Tables::GetTable<Quv::Card>().DataList()) {
    const bool isOwned =
        std::ranges::any_of(owned, [&](const Row& row) { return row.values[0] == card.idx; });
    if (!isOwned && card.type != Config::StakeOut) unowned = card.idx;
  }
  // Group 0 takes the state of the rooms, group 1 seats, cards and offers, and group 2 double
  // rows, quests, rewards and the event's leftovers.
  std::vector<std::vector<Damage>> groups(3);
  // From here on values[0] tells whether the room is open, values[1] is its level, values[2] its
  // first card and values[3] its index.
  const std::vector<Row> rooms = RowsOf(save, "RoomData", "IsOpend, Level, Manager, RoomIndex");
  const SaveReach reach;
  for (const Row& room : rooms) {
    const int64_t id = room.rowid;
    // A closed room is still as it was made, so each damage gives it one thing that only an open
    // room gets. The cases after this block are for open rooms.
    if (room.values[0] == 0) {
      groups[0].push_back(Set("RoomData", "Level", id, "2", "a closed room past its first level"));
      groups[0].push_back(Set("RoomData", "SlotCount", id, "2", "a closed room with a slot bought"));
      if (!owned.empty()) {
        groups[0].push_back(Set("RoomData", "Manager", id, std::to_string(owned.front().values[0]),
                                "a closed room with a card seated"));
      }
      continue;
    }
    // An open room at level 1 without a card would, once closed, look like one that was never
    // opened. It is left to the case below, which looks at the stage instead.
    if (room.values[1] > 1 || room.values[2] > 0) {
      groups[0].push_back(Set("RoomData", "IsOpend", id, "0", "a room closed with its level or its card"));
    }
    // A room whose layer costs nothing is built open: closed as a room is made, it is still never written.
    if (reach.IsMadeOpen(UndamagedSave::kStage, static_cast<int>(room.values[3]))) {
      groups[0].push_back(sql(
          fmt::format("room {} closed as it is made, which its stage builds open", room.values[3]),
          fmt::format("UPDATE RoomData SET IsOpend = 0, Level = 1, SlotCount = 1, Manager = -1, Manager2 = "
                      "-1, Manager3 = -1 WHERE rowid = {}",
                      id)));
    }
    // The third seat is used, so the card in the first one stays where it is.
    if (unowned > 0) {
      groups[1].push_back(
          Set("RoomData", "Manager3", id, std::to_string(unowned), "a seat of a card not owned"));
    }
    if (room.values[2] > 0) {
      groups[1].push_back(sql(fmt::format("card {} in two seats of one room", room.values[2]),
                              fmt::format("UPDATE RoomData SET Manager3 = Manager WHERE rowid = {}", id)));
      // Looks for another open room, since a closed one with a card would already be wrong for a
      // reason of its own. One such room is enough for each card.
      for (const Row& other : rooms) {
        if (other.rowid == id || other.values[0] == 0) continue;
        groups[1].push_back(Set("RoomData", "Manager3", other.rowid, std::to_string(room.values[2]),
                                "a card seated in another room too"));
        break;
      }
    }
  }
  // Only a card that yields by itself records the moment of its yield.
  for (const Row& card : RowsOf(save, "ManagerData", "ManagerIdx")) {
    // For a card that yields the moment would be an ordinary one.
    if (reach.Yields(static_cast<int>(card.values[0]))) continue;
    groups[1].push_back(Set("ManagerData", "earnItemTime", card.rowid, "638000000000000000",
                            "a moment of yield of a card that yields nothing"));
  }
  // The wheel takes the event's cards, and the normal game's are not the event's.
  for (const Row& wheel : RowsOf(save, "EventRouletteData", "Level")) {
    // These cards come from ManagerData, the normal game's table, so their numbers are known cards
    // and only the mode is wrong.
    if (!owned.empty()) {
      groups[1].push_back(Set("EventRouletteData", "Manager", wheel.rowid,
                              std::to_string(owned.front().values[0]),
                              "a card of the normal game on the wheel"));
    }
  }
  // A key twice: a copy of one row, then of one row with all but its key changed, for each table that has a
  // key and rows.
  const std::pair<const char*, const char*> keyed[] = {
      {"ItemData", "Count = Count + 1"},
      {"AbilityData", "AbilityLv = 1"},
      {"BookData", "isReceive = 1 - isReceive"},
      {"ManagerData", "ManagerLv = 1, ManagerCount = 0"},
      {"QuestData", "ReceviedReward = 1 - ReceviedReward"},
      {"PackageData", "BuyCount = 0"},
      {"ExchangeData", "StartTime = 0"},
      {"OwedData", "RewardCnt = '1'"},
      {"EventItemData", "Count = Count + 1"},
      {"EventManagerData", "ManagerLv = 1, ManagerCount = 0"},
      {"EventQuestData", "ReceviedReward = 1 - ReceviedReward"},
      {"EventPackageData", "BuyCount = 0"},
      {"EventExchangeData", "StartTime = 0"},
  };
  // The change listed for each table must leave its key alone. A flag is turned with 1 - flag, so
  // the copy differs from its original whichever value that has.
  for (const auto& [table, change] : keyed) {
    const std::vector<Row> rows = RowsOf(save, table, "rowid");
    // The event's tables may well be empty, and then there is no row to copy.
    if (rows.empty()) continue;
    const int64_t id = rows.back().rowid;
    groups[2].push_back(
        sql(fmt::format("a row of {} kept twice", table),
            fmt::format("INSERT INTO \"{0}\" SELECT * FROM \"{0}\" WHERE rowid = {1}", table, id)));
    // SQLite gives the copy a row id of its own, and last_insert_rowid() then names the copy, so
    // the original keeps its values. Two rows of one key that disagree are tested beside the two
    // that are alike.
    groups[2].push_back(
        sql(fmt::format("a row of {} kept twice, the copy changed", table),
            fmt::format("INSERT INTO \"{0}\" SELECT * FROM \"{0}\" WHERE rowid = {1}; UPDATE \"{0}\" SET {2} "
                        "WHERE rowid = last_insert_rowid()",
                        table, id, change)));
  }
  // What the ladder pays is what it had reached then.
  for (const Row& row : RowsOf(save, "EventUserData", "rowid")) {
    // The value is an expression, so each row is compared with its own level: at level 3 of the
    // ladder the rewards are marked as taken up to 4.
    for (const char* column : {"ReceiveMainEventQuestLv", "ReceiveEventPassLv"})
      groups[2].push_back(Set("EventUserData", column, row.rowid, "MainEventQuestLv + 1",
                              "rewards taken past the ladder's level"));
  }
  // The pass pays only while it is held, and it is dropped with the event's data.
  groups[2].push_back(
      sql("the pass's rewards taken with no pass held",
          fmt::format("UPDATE EventUserData SET EventIdx = {}, MainEventQuestLv = 1, ReceiveEventPassLv = 1; "
                      "UPDATE UserData SET BuyInappIDs = ''",
                      Tables::GetTable<Quv::EventInfo>().DataList().front().idx)));
  // An event cleared as the game clears it, but for one row of one of its tables; and a normal game past its
  // first stage without rooms, which come with each stage.
  const std::string cleared =
      "UPDATE EventUserData SET EventIdx = -1, MainEventQuestLv = 0, ReceiveMainEventQuestLv = 0, "
      "ReceiveEventPassLv = 0, MainEventQuestValue = '0', QuestActiveOrder = '0;0;0', Money = '0', "
      "StoreMoney = '0', Hotdog = 0, RouletteCoin = '0', RemainJackPotRetry = 0, BoostEndTime = 0, "
      "TicketEarnTime = 0, ResetRetryCntTime = 0; "
      "UPDATE EventRouletteData SET RouletteIdx = -1, Level = 1, Manager = -1, Manager2 = -1, Manager3 = -1, "
      "RouletteCnt = 0, JackPotCheckCnt = 0; DELETE FROM EventItemData; DELETE FROM EventRoomData; "
      "DELETE FROM EventQuestData; DELETE FROM EventManagerData; DELETE FROM EventPackageData; "
      "DELETE FROM EventExchangeData; ";
  // These depend on the order of the tables: the last package and the last offer are used as the
  // event's. Rows moved within the tables change what is inserted below.
  const auto& eventCard = Tables::GetTable<Quv::Card>().DataList().front();
  const auto& eventPackage = Tables::GetTable<Quv::ShopPackage>().DataList().back();
  const auto& eventOffer = Tables::GetTable<Quv::CardExchange>().DataList().back();
  // Each case runs the whole clearing and then adds one row, so that row is all that is left of
  // the event. The values must again match the columns of their table in number and order.
  for (const auto& [table, values] :
       {std::pair{"EventItemData",
                  fmt::format("{}, 1", Tables::GetTable<Quv::Item>().DataList().front().idx)},
        std::pair{"EventRoomData", fmt::format("{}, 1, 1, 1, -1, -1, -1",
                                               Tables::GetTable<Quv::RoomInfo>().DataList().front().idx)},
        std::pair{"EventQuestData", std::string("1, '0', 0")},
        std::pair{"EventManagerData", fmt::format("{}, 0, 1", eventCard.idx)},
        std::pair{"EventPackageData",
                  fmt::format("{}, {}, 0, 0, 0", eventPackage.idx, packages::FirstGroup(eventPackage))},
        std::pair{"EventExchangeData", fmt::format("{}, {}, {}, 0, 0, 0", eventOffer.type, eventOffer.idx,
                                                   eventOffer.reward_value)}}) {
    groups[2].push_back(sql(fmt::format("an event cleared but for a row of {}", table),
                            cleared + fmt::format("INSERT INTO \"{}\" VALUES ({})", table, values)));
  }
  // The event's wallet, ladder points, boost and wheel are emptied with them.
  for (const auto& [what, values] :
       {std::pair{"money", "UPDATE EventUserData SET Money = '1'"},
        std::pair{"money of the store", "UPDATE EventUserData SET StoreMoney = '1'"},
        std::pair{"hotdogs", "UPDATE EventUserData SET Hotdog = 1"},
        std::pair{"points of the ladder", "UPDATE EventUserData SET MainEventQuestValue = '1'"},
        std::pair{"boost", "UPDATE EventUserData SET BoostEndTime = 638000000000000000"},
        std::pair{"wheel's level", "UPDATE EventRouletteData SET Level = 2"},
        std::pair{"wheel's spins", "UPDATE EventRouletteData SET RouletteCnt = 1, JackPotCheckCnt = 1"},
        std::pair{"debt", "DELETE FROM OwedData; INSERT INTO OwedData VALUES (1, 1, 1, 19101, '1')"}}) {
    // The extra statement has to come after the clearing, which would otherwise reset the very
    // field that it sets. The text of the clearing ends with a semicolon, so the two can simply be
    // joined.
    groups[2].push_back(sql(fmt::format("an event cleared but for its {}", what), cleared + values));
  }
  groups[2].push_back(sql("the normal game's rooms gone past its first stage", "DELETE FROM RoomData"));
  // The seating offers a room the cards of its type and of the mode; the wheel takes its own type.
  const auto& cards = Tables::GetTable<Quv::Card>();
  const auto& roomRows = Tables::GetTable<Quv::RoomInfo>();
  // Holds the cards of all three seats of every room. Empty seats come in with their own number,
  // which does no harm as only owned cards are looked up.
  std::set<int64_t> seated;
  for (const Row& room : RowsOf(save, "RoomData", "Manager, Manager2, Manager3"))
    seated.insert(room.values.begin(), room.values.end());
  for (const Row& room : RowsOf(save, "RoomData", "RoomIndex, IsOpend, Manager")) {
    const Quv::RoomInfoData* info = roomRows.Find(static_cast<int>(room.values[0]));
    // Leaves out closed rooms, where a card of any type would be wrong.
    if (!info || room.values[1] == 0) continue;
    for (const Row& card : owned) {
      const Quv::CardData* row = cards.Find(static_cast<int>(card.values[0]));
      // A card that is seated already is skipped as well, because moving it here would also put it
      // in two seats, and the case is meant to break the rule of types alone. One fitting card is
      // enough for each room.
      if (!row || row->type == info->card_type || seated.contains(card.values[0])) continue;
      groups[1].push_back(Set("RoomData", "Manager", room.rowid, std::to_string(row->idx),
                              "a seat of a card that the room does not take"));
      break;
    }
    for (const auto& row : cards.DataList()) {
      if (row.open_type != 1 || row.type != info->card_type) continue;
      // The event's card has the room's type and is given to the player first, so neither its type
      // nor its ownership is wrong: what remains is the mode. The delete before the insert keeps
      // the card from being there twice.
      groups[1].push_back(sql(
          fmt::format("a seat of room {} with card {} of the event's", info->idx, row.idx),
          fmt::format("DELETE FROM ManagerData WHERE ManagerIdx = {0}; INSERT INTO ManagerData VALUES ({0}, "
                      "0, 1, 0); UPDATE RoomData SET Manager = {0} WHERE rowid = {1}",
                      row.idx, room.rowid)));
      break;
    }
  }
  // The shop offers the mode's own cards, or its fall-back one.
  for (const Row& offer : RowsOf(save, "RandomCardData", "itemIdx1")) {
    // The fall-back card may be offered without being owned, so it would be no damage.
    if (unowned > 0 && unowned != Quv::RandomGroupExtension::kFallbackCard) {
      groups[1].push_back(Set("RandomCardData", "itemIdx1", offer.rowid, std::to_string(unowned),
                              "an offer of a card not owned"));
    }
    for (const auto& row : cards.DataList()) {
      if (row.open_type != 1) continue;
      // As with the seats, the card is made an owned one before it is offered, so the offer is
      // wrong only in that the card is the event's.
      groups[1].push_back(
          sql(fmt::format("an offer of card {} of the event's", row.idx),
              fmt::format(
                  "DELETE FROM ManagerData WHERE ManagerIdx = {0}; INSERT INTO ManagerData VALUES ({0}, 0, "
                  "1, 0); UPDATE RandomCardData SET itemIdx1 = {0} WHERE rowid = {1}",
                  row.idx, offer.rowid)));
      break;
    }
  }
  const auto& firstEvent = Tables::GetTable<Quv::EventInfo>().DataList().front();
  if (const Quv::RoomInfoData* wheel = roomRows.Find(firstEvent.roulette_idx)) {
    for (const auto& row : cards.DataList()) {
      // Passes over cards of open_type 2 and those of the wheel's own type, so the card that is
      // left can break nothing but the rule of types.
      if (row.open_type == 2 || row.type == wheel->card_type) continue;
      // Enters the event, sets its wheel and gives the player the card before the seat counts, so
      // the row would be sound with a card of the right type. The first card that qualifies is
      // enough.
      groups[1].push_back(
          sql(fmt::format("card {} on the wheel, which takes another type", row.idx),
              fmt::format(
                  "UPDATE EventUserData SET EventIdx = {0}; UPDATE EventRouletteData SET RouletteIdx = {1}, "
                  "Manager = {2}; DELETE FROM EventManagerData WHERE ManagerIdx = {2}; "
                  "INSERT INTO EventManagerData VALUES ({2}, 0, 1)",
                  firstEvent.idx, firstEvent.roulette_idx, row.idx)));
      break;
    }
  }
  // The book takes a piece once its stage is passed.
  groups[2].push_back(
      sql("a piece of the collection of the stage in play",
          fmt::format("DELETE FROM BookData WHERE WorldIdx = 1 AND Idx = {0}; INSERT INTO BookData "
                      "VALUES (1, {0}, 0, 0)",
                      UndamagedSave::kStage)));
  // A stage's quest list is saved whole; and a jackpot retry given comes with its refill.
  groups[2].push_back(
      sql("a quest of the stage's list dropped",
          "DELETE FROM QuestData WHERE rowid = (SELECT max(rowid) FROM QuestData WHERE ';' || (SELECT "
          "QuestActiveOrder FROM UserData) || ';' NOT LIKE '%;' || QuestOrder || ';%')"));
  // The event is entered as well, so the retry is not already wrong as the leftover of a cleared
  // event.
  groups[2].push_back(sql("a jackpot retry left with no refill",
                          fmt::format("UPDATE EventUserData SET EventIdx = {}, RemainJackPotRetry = 1, "
                                      "ResetRetryCntTime = 0",
                                      firstEvent.idx)));
  // The times of leaving are kept beside the save.
  for (const char* table : {"UserData", "EventUserData"}) {
    for (const Row& row : RowsOf(save, table, "rowid"))
      groups[2].push_back(Set(table, "LastLoginTime", row.rowid, "638000000000000000", "a time of leaving"));
  }
  return Interleave(groups);
}

// Debts of a currency, a card, an item or a draw past one grant of it, or all together past what is ever
// owed at once, and debts of what is never owed as itself.
std::vector<Damage> DebtsPastTheirGrants() {
  const SaveReach reach;
  // A pair of groups for each type, so that the cases take the types in turn.
  std::vector<std::vector<Damage>> groups(2 * (Config::TimeWarp + 1));
  // Builds one damage out of `count` equal debts. Their ids run on from 2000, so no two of them
  // share one.
  const auto debts = [](int count, int type, int idx, int64_t amount) {
    Damage damage{.description = fmt::format("{} debts of {} of reward {} {}", count, amount, type, idx),
                  .expect = Damage::Expect::FailedRead};
    for (int i = 0; i < count; ++i) {
      damage.sql +=
          fmt::format("INSERT INTO OwedData VALUES ({}, 0, {}, {}, '{}');", 2000 + i, type, idx, amount);
    }
    return damage;
  };
  const auto past = [&](int type, int idx) {
    // Without a largest grant there is no bound to go past, so such a reward yields no case.
    const std::optional<int64_t> largest = reach.LargestGrant(type, idx);
    if (!largest) return;
    // The first amount is the smallest that is too large; the other two are far off, the last
    // being the most that a signed field of 32 bits holds.
    for (const int64_t amount : {*largest + 1, int64_t{888'888'888}, int64_t{INT32_MAX}})
      groups[2 * type].push_back(debts(1, type, idx, amount));
    if (*largest > 0) {
      // Rounded up like the count in DebtsBeyondGrants: every debt is within one grant, and only
      // their sum passes the bound. Rewards that would take more than 5000 rows are left out.
      const auto count = static_cast<int>((kMoreThanIsEverOwed + *largest - 1) / *largest);
      if (count <= 5000) groups[2 * type + 1].push_back(debts(count, type, idx, *largest));
    }
  };
  for (const auto& row : Tables::GetTable<Quv::Currency>().DataList()) past(Config::Currency, row.idx);
  for (const auto& row : Tables::GetTable<Quv::Item>().DataList()) past(Config::Item, row.idx);
  for (const auto& row : Tables::GetTable<Quv::Card>().DataList()) past(Config::Card, row.idx);
  // A pool has a row for each of its prizes, so the set keeps it from being tried once for every
  // prize.
  std::set<int> pools;
  for (const auto& row : Tables::GetTable<Quv::RandomGroup>().DataList()) pools.insert(row.group);
  for (const int pool : pools) past(Config::Gacha, pool);
  // A time warp is owed as the money that it pays, and a box as its cards: neither is ever owed as itself.
  for (const auto& row : Tables::GetTable<Quv::TimeWarp>().DataList())
    groups[2 * Config::TimeWarp].push_back(debts(1, Config::TimeWarp, row.idx, 1));
  for (const auto& row : Tables::GetTable<Quv::ShopChest>().DataList())
    groups[2 * Config::CardBox].push_back(debts(1, Config::CardBox, row.idx, 1));
  return Interleave(groups);
}

// Values that no table rules out but that the game never writes: a flag other than 0 and 1, a language that
// it has not, an integer past what its field holds, an amount or list not in the game's own form, a table
// that the game does not define so.

// Calls `visit(table)` for each table of the save.
template <class Visit>
void ForEachTable(Visit visit) {
  // The visitor is called with tables of different records, so it has to accept any of them. A
  // table added to SaveTables must be added here too, or its columns get none of the damages that
  // are chosen by domain.
  const SaveTables& tables = SaveTables::Get();
  visit(tables.user), visit(tables.eventUser), visit(tables.roulette), visit(tables.books);
  visit(tables.abilities), visit(tables.options), visit(tables.owed);
  for (const ModeTables* mode : {&tables.normal, &tables.event}) {
    visit(mode->items), visit(mode->rooms), visit(mode->quests), visit(mode->managers), visit(mode->packages);
    visit(mode->exchanges), visit(mode->randomCards);
  }
}

// The first row of a table; none when it has no rows.
std::optional<int64_t> FirstRow(SQLite::Database& save, const std::string& table) {
  SQLite::Statement query(save, fmt::format("SELECT rowid FROM \"{}\" ORDER BY rowid LIMIT 1", table));
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

// Each column of the tables that have a row whose domain `matches`, with that row.
template <class Matches>
std::vector<std::pair<Column, int64_t>> ColumnsWhere(SQLite::Database& save, Matches matches) {
  std::vector<std::pair<Column, int64_t>> found;
  ForEachTable([&](const auto& table) {
    // An update of a table without rows would change nothing, so such a table is left out.
    const auto row = FirstRow(save, table.name);
    if (!row) return;
    // The domains and the columns of a table are matched by position, so both lists have to keep
    // the same order and length.
    for (size_t column = 0; column < table.columns.size(); ++column) {
      if (matches(table.domains[column])) found.push_back({{table.name, table.columns[column].name}, *row});
    }
  });
  return found;
}

std::vector<Damage> FlagsNeitherZeroNorOne(SQLite::Database& save) {
  std::vector<Damage> damages;
  int turn = 0;
  for (const auto& [column, row] : ColumnsWhere(save, [](const Domain& domain) {
         return domain.kind == Domain::Kind::Flag || (domain.least == 0 && domain.most == 1);
       })) {
    // The three values take turns over the columns found: 2, 7, -7 and then 2 again, so each
    // column gets one of them.
    damages.push_back(Set(column.table, column.name, row, std::array{"2", "7", "-7"}[turn++ % 3],
                          "a flag that the game writes as 0 or 1"));
  }
  return damages;
}

std::vector<Damage> LanguagesNeverWritten(SQLite::Database& save) {
  std::vector<Damage> damages;
  // The first number is the one after tw, which therefore has to stay the last of the languages;
  // the second is far past it.
  for (const int language : {static_cast<int>(Config::Language::tw) + 1, 99}) {
    damages.push_back(Set("UserData", "language", FirstRow(save, "UserData").value(),
                          std::to_string(language), "a language the game has not"));
  }
  return damages;
}

std::vector<Damage> IntegersPast32Bits(SQLite::Database& save) {
  std::vector<Damage> damages;
  int turn = 0;
  for (const auto& [column, row] : ColumnsWhere(save, [](const Domain& domain) {
         return domain.kind == Domain::Kind::Integer && domain.most == INT32_MAX;
       })) {
    // Cut to 32 bits, 4294967296 would turn into 0 and 5000000000 into 705032704, both of which
    // could pass for real values, while 3000000000 would turn negative. The reader has to refuse
    // them before it narrows them.
    damages.push_back(Set(column.table, column.name, row,
                          std::array{"4294967296", "3000000000", "5000000000", "7000000000"}[turn++ % 4],
                          "past the 32 bits of the field"));
  }
  return damages;
}

std::vector<Damage> TextsNotAsWritten(SQLite::Database& save) {
  std::vector<Damage> damages;
  int turn = 0;
  for (const auto& [column, row] :
       ColumnsWhere(save, [](const Domain& domain) { return domain.kind == Domain::Kind::Amount; })) {
    // The quotes make these texts. Each still reads as a number, 123 or 0, so only the way it is
    // written shows that the game did not write it.
    damages.push_back(Set(column.table, column.name, row, std::array{"'0123'", "'-0'", "'00'"}[turn++ % 3],
                          "an amount not as the game writes it"));
  }
  const int64_t player = FirstRow(save, "UserData").value();
  // A zero goes before each order: 3;5;7 becomes 03;05;07, which names the same quests.
  damages.push_back(Set("UserData", "QuestActiveOrder", player, "'0' || replace(QuestActiveOrder, ';', ';0')",
                        "quest orders not as the game writes them"));
  damages.push_back(Set("UserData", "ID", player, "'Player'", "a player id that the game never writes"));
  damages.push_back(Set("EventUserData", "QuestActiveOrder", FirstRow(save, "EventUserData").value(), "''",
                        "no quest slots, which the game writes as three"));
  // The bytes stay the same and only the storage class changes from text to blob, so the reader
  // has to look at the type of the value and not just at its content.
  damages.push_back(Set("UserData", "Money", player, "CAST(Money AS BLOB)", "an amount as bytes"));
  // The game adds a name to its list only when the list lacks it.
  const std::string product = Tables::GetTable<Quv::ShopPackage>().DataList().front().product_id;
  for (const char* column : {"Tutorial", "GameNotifications", "BuyInappIDs"}) {
    // Adds the list's first name again at its end: for A;B the part before the first semicolon is
    // A, which gives A;B;A. An empty list gets one name twice, for the purchases a real product,
    // so that the repetition is what is wrong.
    damages.push_back(
        Set("UserData", column, player,
            fmt::format("CASE WHEN {0} = '' THEN '{1};{1}' ELSE {0} || ';' || "
                        "substr({0} || ';', 1, instr({0} || ';', ';') - 1) END",
                        column, column == std::string_view("BuyInappIDs") ? product : kLeftover),
            "a name twice in its list"));
  }
  return damages;
}

// The table rebuilt with its rows under a definition of its own, made by `declare` from each column.
Damage Redefined(const platform::RecordTable& table, const std::string& what,
                 const std::function<std::string(const platform::RecordColumn&)>& declare,
                 const std::string& after = "") {
  // The definition asks `declare` about each column in turn, and the names are gathered beside it
  // for the copy.
  std::string columns;
  std::string names;
  for (const platform::RecordColumn& column : table.columns) {
    columns += (columns.empty() ? "" : ", ") + declare(column);
    names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", column.name);
  }
  // The old table is dropped only after its rows are copied, and the new one then takes its name.
  // Both sides of the copy name their columns, so the values land where they belong. What `after`
  // holds follows the closing parenthesis.
  return {
      .description = fmt::format("{} defined with {}", table.name, what),
      .sql = fmt::format("CREATE TABLE Rebuilt ({0}){1}; INSERT INTO Rebuilt ({2}) SELECT {2} FROM \"{3}\"; "
                         "DROP TABLE \"{3}\"; ALTER TABLE Rebuilt RENAME TO \"{3}\"",
                         columns, after, names, table.name),
      .expect = Damage::Expect::FailedRead};
}

std::vector<Damage> TablesOfTheirOwn(SQLite::Database& save) {
  const SaveTables& tables = SaveTables::Get();
  const auto plain = [](const platform::RecordColumn& column) {
    return fmt::format("\"{}\" {}", column.name, column.type);
  };
  // Changes the declaration of one column and leaves the rest plain. The returned function
  // captures by value because it outlives this call and the text passed to it.
  const auto on = [&](const char* name, const std::string& declaration) {
    return [=](const platform::RecordColumn& column) {
      return column.name == name ? declaration : plain(column);
    };
  };
  // With a highest level of 9 the check asks for less than 11, so every row passes it and the copy
  // succeeds. The rows stay sound and only the definition is not the game's.
  const int64_t levels = save.execAndGet("SELECT ifnull(max(Level), 1) FROM RoomData").getInt64();
  // The rows have to fit their new definitions, or the statement itself would fail: the keys and
  // the unique column need numbers that do not repeat, and the book's column needs a value in each
  // row.
  return {
      Redefined(tables.normal.rooms, "a check of the level",
                on("Level", fmt::format("\"Level\" integer check (Level < {})", levels + 2))),
      Redefined(tables.user, "a default", on("Cash", "\"Cash\" integer default 0")),
      Redefined(tables.normal.items, "a key", on("ItemID", "\"ItemID\" integer primary key")),
      Redefined(tables.normal.quests, "a collation",
                on("QuestValue", "\"QuestValue\" varchar collate nocase")),
      Redefined(tables.normal.managers, "a type of its own", on("ManagerLv", "\"ManagerLv\" text")),
      Redefined(tables.books, "a column that takes no NULL", on("Idx", "\"Idx\" integer not null")),
      Redefined(tables.normal.packages, "no row id", on("PackageIdx", "\"PackageIdx\" integer primary key"),
                " WITHOUT ROWID"),
      Redefined(tables.abilities, "a unique column", on("AbilityIdx", "\"AbilityIdx\" integer unique")),
  };
}

}  // namespace

std::vector<std::vector<Damage>> BeyondTheTables(const std::string& file, DateTime now) {
  // Read-only, because the save stays the sound original: the functions read from it, and the
  // statements they return are meant for copies.
  SQLite::Database save(file, SQLite::OPEN_READONLY);
  std::vector<std::vector<Damage>> kinds{
      LevelsOutsideTheirCurves(save),
      KeysOfNoRow(save),
      FarMoments(save, now),
      CopiesBelowTheirLevels(save),
      QuestOrders(save),
      EventsOfNoRow(save),
      DebtsBeyondGrants(save),
      ShopBeyondItsRules(save),
      CountsBeyondTheirRules(save),
      DroppedColumns(save),
      Triggers(),
      Views(),
      {Leftover("UserData", "GameNotifications"), Leftover("EventUserData", "GameNotifications")},
      // An empty list of lessons, for a player who has had them all, must not bring the first one back.
      {Leftover("UserData", "Tutorial"),
       {.description = "UserData.Tutorial emptied", .sql = "UPDATE UserData SET Tutorial = ''"}},
      FlagsNeitherZeroNorOne(save),
      LanguagesNeverWritten(save),
      IntegersPast32Bits(save),
      TextsNotAsWritten(save),
      TablesOfTheirOwn(save),
  };
  // Rows that only the rules between them tell from a sound save.
  kinds.push_back(RowsNeverTogether(save));
  kinds.push_back(DebtsPastTheirGrants());

  // An empty kind would go untested without anyone noticing. The sound save therefore needs such
  // things as a debt, a wheel and a card past its first level, and a change that removes them
  // fails here.
  for (const std::vector<Damage>& kind : kinds) {
    if (kind.empty()) throw std::runtime_error("the undamaged save has no row for a kind of damage");
  }
  return kinds;
}

}  // namespace cellworks
