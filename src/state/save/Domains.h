#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/RecordStore.h"
#include "state/records/CollectionRecords.h"
#include "state/records/OwedData.h"
#include "state/records/PlayerRows.h"
#include "state/records/RoomRecords.h"
#include "state/records/ShopRecords.h"
#include "state/save/TableReach.h"

namespace cellworks {

// What a stored column may hold. A value outside it is damage, and fails the read.
struct Domain {
  enum class Kind {
    // An integer from `least` to `most`, which are within what the field holds.
    Integer,
    // The key of a row of `rows`, or a marker from `least` to `most`.
    Key,
    // 1 for true, 0 for false.
    Flag,
    // A tick count, which the read checks.
    Moment,
    // A big amount in decimal text as the game writes it: from 0 up, no sign, no leading zero.
    Amount,
    // Any text, or only `only` when that is set.
    Text,
    // Entries separated by ";". The empty text has none. Each entry of a list that only records what was
    // shown or done is read if the game knows it and skipped otherwise; those of other lists must be known.
    // A list of names holds each once.
    List,
  };

  // What the entries of a list are.
  enum class Entry { Number, Badge, Tutorial, Purchase };

  Kind kind = Kind::Integer;
  int64_t least = 0;
  int64_t most = std::numeric_limits<int64_t>::max();
  // For a key.
  Rows rows = Rows::Card;
  // Older files hold no value here (and, for an amount, may hold the empty text): it reads as the zero value.
  bool nullable = false;
  // Older files lack the column itself, which then reads as the zero value.
  bool older = false;
  // For a list.
  Entry entry = Entry::Number;
  // For a list that the game always writes with so many entries.
  size_t entries = 0;
  // For a text that the game always writes the same.
  const char* only = nullptr;

  bool Holds(const platform::RecordCell& cell, const TableReach& reach) const;
};

// Whether the game knows an entry of a list; the save layer knows numbers and badge names itself.
bool Knows(Domain::Entry kind, std::string_view entry, const TableReach& reach);
// Whether a list's entries only record what was shown or done, so that one the game does not know is skipped.
bool OnlyRecords(Domain::Entry kind);
// The entries of such a list that the game knows, and those that it does not.
struct KnownList {
  std::string known;
  std::vector<std::string> unknown;
};
KnownList Known(Domain::Entry kind, std::string_view list, const TableReach& reach);

struct ColumnDomain {
  const char* column;
  Domain domain;
};

// Every column of each record, with its domain. The event twins share their normal record's.
namespace column {

std::span<const ColumnDomain> DomainsOf(const UserData&);
std::span<const ColumnDomain> DomainsOf(const EventUserData&);
std::span<const ColumnDomain> DomainsOf(const OptionData&);
std::span<const ColumnDomain> DomainsOf(const ItemData&);
std::span<const ColumnDomain> DomainsOf(const BookData&);
std::span<const ColumnDomain> DomainsOf(const AbilityData&);
std::span<const ColumnDomain> DomainsOf(const RoomData&);
std::span<const ColumnDomain> DomainsOf(const QuestData&);
std::span<const ColumnDomain> DomainsOf(const ManagerData&);
std::span<const ColumnDomain> DomainsOf(const PackageData&);
std::span<const ColumnDomain> DomainsOf(const ExchangeData&);
std::span<const ColumnDomain> DomainsOf(const RandomCardData&);
std::span<const ColumnDomain> DomainsOf(const EventRouletteData&);
std::span<const ColumnDomain> DomainsOf(const OwedData&);

}  // namespace column

struct SavedGame;

// The rules that tie a column to another of its row or file, or to the game's tables through a key: a level
// within its own curve, the rooms and quests of the mode's stage, active quests among those, the copies that
// a card's level took, packages and exchanges as their rows run them (a timed package bought as its product),
// the spins that the jackpot counts, rooms built open, quests received at their target, the moments of
// yield of cards that yield, and what is owed in all. Each fault names its column.
std::vector<std::string> FaultsOfReach(const SavedGame& game, const TableReach& reach);

// The rows that the game writes together: a closed room as it was made, each seat a card of its mode's own
// and no card in two seats, each key once in its table (a debt's goods once in the debt), nothing of an event
// while none is entered, and no time of leaving, which is kept beside the save. Each fault names its column.
void AddFaultsOfRows(const SavedGame& game, std::vector<std::string>& faults);

// Brings within bounds what only the clock or this run's remote values put beyond them, as play would: a
// moment further ahead of the clock than the game ever puts it comes to the clock plus that span, and a count
// of what is left for the day above what a day gives reads as used up. Nothing else is changed.
void BringWithinReach(SavedGame& game, const TableReach& reach);

// More than all that is owed at once can come to, of anything but the currencies that come by the hour of
// income. No table row gives more than 1,800 of anything, each debt is within one grant, and the jackpot pays
// five times its stake.
inline constexpr int64_t kMoreThanIsEverOwed = 100'000;

}  // namespace cellworks
