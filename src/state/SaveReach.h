/*
 * Answers a save check's questions about which keys exist, which combinations are allowed and how
 * high a value can go. The class adds no fields of its own, so each answer follows the tables,
 * settings and clock at the moment of the call. Several pairing checks accept a key whose row is
 * missing, which leaves the existence of the key to HasRow and its siblings.
 */
#pragma once

#include "state/save/TableReach.h"

namespace cellworks {

// What the game's tables let a save hold, read from the tables as they are loaded.
class SaveReach : public TableReach {
 public:
  bool HasStage(int stage) const override;
  int FirstStage() const override;
  bool HasRow(Rows rows, int key) const override;
  bool HasPiece(int world, int idx) const override;
  int StageOfPiece(int world, int idx) const override;
  int PiecesBefore(int world, int idx) const override;
  bool HasRoom(int stage, int room) const override;
  bool IsMadeOpen(int stage, int room) const override;
  int RoomsOf(int stage) const override;
  int QuestsOf(int stage) const override;
  bool SeatTakes(int room, int card, bool isEvent) const override;
  int OfferFallback(bool isEvent) const override;
  bool IsCardOf(int card, bool isEvent) const override;
  bool Yields(int card) const override;
  bool RecountsHeld(int stage, int order) const override;
  // 0 sets no floor: the answer for a missing quest and for one that recounts what is held.
  int64_t ClaimedAtLeast(int stage, int order) const override;
  bool HasQuest(int stage, int order) const override;
  bool IsLesson(std::string_view key) const override;
  bool IsProduct(std::string_view key) const override;
  int StageOfEvent(int event) const override;
  bool IsPackageGroup(int package, int group) const override;
  bool IsOfferType(int exchange, int type) const override;
  bool IsOfferCount(int exchange, int count) const override;
  bool IsExchangePrize(int exchange, int rewardType, int reward) const override;
  bool IsOfferOf(int exchange, bool isEvent, int stage) const override;
  bool IsPackageOf(int package, bool isEvent, Reached reached) const override;
  bool IsBoughtWith(int package, std::string_view purchases) const override;

  int RoomTop(int stage) const override;
  int CardTop(int card) const override;
  int AbilityTop(int ability) const override;
  int RouletteTop() const override;
  // INT_MAX when the price does not rise. At 200 percent with 90 digits to gain, 90 / log10(2) is
  // about 299 spins, and the margin makes it 428.
  int RouletteSpins(int level) const override;
  int LadderTop(int eventStage) const override;
  // Reads the upgrade row one level down, so level 5 asks what level 4 needed; level 1 needs none.
  int CopiesAt(int card, int level) const override;
  int JackpotRetries() const override;
  int PackageBuys(int package) const override;
  // Without an ability level only the daily count remains. A basic value of 2 with 1 per upgrade
  // adds 5 at level 4.
  int CardRefreshes(std::optional<int> abilityLevel) const override;
  std::optional<int> CardRefreshAbility() const override;
  // None means no bound is known, while 0 means that nothing grants this reward.
  std::optional<int64_t> LargestGrant(int rewardType, int idx) const override;

  DateTime Now() const override;
  TimeSpan SpanAhead(Ahead kind) const override;
  bool HasPremiumPass(std::string_view purchases) const override;
  bool HasEventPass(std::string_view purchases) const override;
};

}  // namespace cellworks
