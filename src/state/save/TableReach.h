#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"

namespace cellworks {

// The tables whose rows a saved key names. A roulette is one that an event names, and a gacha a prize pool.
enum class Rows { Card, Item, Currency, Ability, Package, Exchange, Event, Roulette, Gacha, TimeWarp };

// What the game's tables can give, for the domains that depend on them. This base knows no table: it takes
// every key for a row, every level for one of its curve and every entry of a list for known, and has no
// clock.
class TableReach {
 public:
  virtual ~TableReach() = default;

  static const TableReach kAny;

  virtual bool HasStage(int /*stage*/) const { return true; }
  // The normal game's first stage, where a new game begins.
  virtual int FirstStage() const { return INT_MAX; }
  virtual bool HasRow(Rows /*rows*/, int /*key*/) const { return true; }
  // A row named by two keys: a piece of the collection by its world and index.
  virtual bool HasPiece(int /*world*/, int /*idx*/) const { return true; }
  // The stage after which the book takes the piece, and how many other pieces of its world it needs first.
  virtual int StageOfPiece(int /*world*/, int /*idx*/) const { return 0; }
  virtual int PiecesBefore(int /*world*/, int /*idx*/) const { return 0; }
  virtual bool HasRoom(int /*stage*/, int /*room*/) const { return true; }
  virtual bool HasQuest(int /*stage*/, int /*order*/) const { return true; }
  // Whether the stage builds the room open, as it does a room whose layer costs nothing; no room closes.
  virtual bool IsMadeOpen(int /*stage*/, int /*room*/) const { return false; }
  // How many rooms the stage has: the game builds and saves a stage with all of them at once.
  virtual int RoomsOf(int /*stage*/) const { return 0; }
  // How many quests the stage has: its list is built and saved with all of them at once.
  virtual int QuestsOf(int /*stage*/) const { return 0; }
  // Whether a seat of the room (or the event's wheel) takes the card: one of the room's card type, and of the
  // mode, as the seating lists only those.
  virtual bool SeatTakes(int /*room*/, int /*card*/, bool /*isEvent*/) const { return true; }
  // The card that the shop's offer falls back on in the mode, when none of the player's qualifies; 0 for any.
  virtual int OfferFallback(bool /*isEvent*/) const { return 0; }
  // Whether the card exists in the mode.
  virtual bool IsCardOf(int /*card*/, bool /*isEvent*/) const { return true; }
  // Whether the card yields goods by itself, which alone gives it the moment of its last yield.
  virtual bool Yields(int /*card*/) const { return true; }
  // Whether the quest's value is a recount of what the player holds, which the game keeps in 32 bits.
  virtual bool RecountsHeld(int /*stage*/, int /*order*/) const { return false; }
  // The least value of a claimed quest: a quest that adds up what is done is claimed at its target, and its
  // value only rises. 0 for one that recounts what is held, which may fall after the claim.
  virtual int64_t ClaimedAtLeast(int /*stage*/, int /*order*/) const { return 0; }
  virtual bool IsLesson(std::string_view /*key*/) const { return true; }
  virtual bool IsProduct(std::string_view /*key*/) const { return true; }
  // The event's own stage; 0 for none.
  virtual int StageOfEvent(int /*event*/) const { return 0; }
  // A prize group that a run of the package may hold.
  virtual bool IsPackageGroup(int /*package*/, int /*group*/) const { return true; }
  // An exchange of the offer's own type, and one that pays the offer's own count.
  virtual bool IsOfferType(int /*exchange*/, int /*type*/) const { return true; }
  virtual bool IsOfferCount(int /*exchange*/, int /*count*/) const { return true; }
  // A prize that the offer's draw can give.
  virtual bool IsExchangePrize(int /*exchange*/, int /*rewardType*/, int /*reward*/) const { return true; }
  // An offer of the mode, in a band that the stage has reached: the exchange offers only those.
  virtual bool IsOfferOf(int /*exchange*/, bool /*isEvent*/, int /*stage*/) const { return true; }
  // What a mode has reached, which opens its packages.
  struct Reached {
    int stage = 0;
    int ladder = 0;
    int wheel = 0;
  };
  // A package that the mode runs, whose opening it has reached: the normal game's timed ones by its stage
  // and the daily ones, the event's timed ones by its ladder or its wheel.
  virtual bool IsPackageOf(int /*package*/, bool /*isEvent*/, Reached /*reached*/) const { return true; }
  // Whether the purchases hold what buying the package obtained: a timed package is bought as a product,
  // whose key stays, while a daily one may be taken for an ad.
  virtual bool IsBoughtWith(int /*package*/, std::string_view /*purchases*/) const { return true; }

  // The last level of each curve.
  virtual int RoomTop(int /*stage*/) const { return INT_MAX; }
  virtual int CardTop(int /*card*/) const { return INT_MAX; }
  virtual int AbilityTop(int /*ability*/) const { return INT_MAX; }
  virtual int RouletteTop() const { return INT_MAX; }
  // The spins at a level of the roulette after which its price lies beyond any amount.
  virtual int RouletteSpins(int /*level*/) const { return INT_MAX; }
  // The steps of the event's ladder.
  virtual int LadderTop(int /*eventStage*/) const { return INT_MAX; }
  // How many copies beyond the first a card at `level` has had at least.
  virtual int CopiesAt(int /*card*/, int /*level*/) const { return 0; }
  // The most jackpot retries a day gives.
  virtual int JackpotRetries() const { return INT_MAX; }
  // The most purchases one run of the package counts.
  virtual int PackageBuys(int /*package*/) const { return INT_MAX; }
  // The most refreshes of the card offer a day gives, with the refresh ability at `abilityLevel` (none when
  // the player has not got it), and that ability's key.
  virtual int CardRefreshes(std::optional<int> /*abilityLevel*/) const { return INT_MAX; }
  virtual std::optional<int> CardRefreshAbility() const { return std::nullopt; }
  // The most of a reward, by its type and index, that one debt may owe; none for a currency that comes in
  // any amount.
  virtual std::optional<int64_t> LargestGrant(int /*rewardType*/, int /*idx*/) const { return std::nullopt; }

  // The clock of this run, by which the moments of a save are read.
  virtual DateTime Now() const { return {}; }
  // What a saved moment may lie ahead of the clock by: none for one that records the past; the boost's
  // longest run, or twice that with the premium pass; the next day, for the daily refills; the card offer's
  // next refresh. Each is this run's, under its remote values.
  enum class Ahead { Past, Boost, PassBoost, NextDay, NextOffer };
  virtual TimeSpan SpanAhead(Ahead /*kind*/) const { return {DateTime::kMaxTicks}; }
  // Whether the purchases of a save hold the premium pass, which doubles the boost.
  virtual bool HasPremiumPass(std::string_view /*purchases*/) const { return true; }
  // Whether they hold either pass of the event, which its pass rewards need.
  virtual bool HasEventPass(std::string_view /*purchases*/) const { return true; }
};

inline const TableReach TableReach::kAny;

}  // namespace cellworks
