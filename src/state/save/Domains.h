#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>

#include "platform/records/RecordStore.h"
#include "state/records/CollectionRecords.h"
#include "state/records/OwedData.h"
#include "state/records/PlayerRows.h"
#include "state/records/RoomRecords.h"
#include "state/records/ShopRecords.h"

namespace cellworks {

struct KnownEntries;

// What a stored column may hold. A value outside it is damage, and fails the read.
struct Domain {
  enum class Kind {
    // An integer from `least` to `most`. Beyond 32 bits it saturates as it is read.
    Integer,
    // Any integer: only 1 is true.
    Flag,
    // A tick count, which the read checks.
    Moment,
    // A big amount in decimal text, from 0 up.
    Amount,
    // Any text.
    Text,
    // Entries separated by ";", each one that the game knows. The empty text has none.
    List,
  };

  // What the entries of a list are.
  enum class Entry { Number, Badge, Tutorial, Purchase };

  Kind kind = Kind::Integer;
  int64_t least = 0;
  int64_t most = std::numeric_limits<int64_t>::max();
  // Older files hold no value here (and, for an amount, may hold the empty text): it reads as the zero value.
  bool nullable = false;
  // For a list.
  Entry entry = Entry::Number;

  bool Holds(const platform::RecordCell& cell, const KnownEntries& known) const;
};

// Whether the game's tables know an entry of a list.
using EntryCheck = std::function<bool(std::string_view entry)>;

// The entries that only the game's tables know; the save layer knows numbers and badge names itself. Without
// a check every entry is taken for known.
struct KnownEntries {
  EntryCheck tutorial;
  EntryCheck purchase;

  bool Knows(Domain::Entry kind, std::string_view entry) const;
};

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

// More cards, items or draws than one grant gives. No table row gives more than 1,800 of anything but
// currency, and the jackpot pays five times its stake.
inline constexpr int64_t kMoreThanOneGrantGives = 100'000;

}  // namespace cellworks
