// The queries that speak of the game being played. They only look up the player's stage, mode, cards and
// language for their twins, which keeps the rest of this folder free of the player state.

#include <algorithm>

#include "app/GameRoot.h"
#include "app/services/QuvRemoteProp.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/StageInfoExtension.h"
#include "data/StageUpgradeExtension.h"
#include "state/UserDataSystem.h"

namespace cellworks::Quv {
namespace {

// Gives the cards of the mode being played, in the order the player's list holds them. An empty
// `ignored` leaves out nothing.
std::vector<int> OwnedCardsExcept(std::span<const int> ignored) {
  std::vector<int> cards;
  for (const ManagerData& card : GameRoot::Instance().UserData.CurManagerData()) {
    if (!std::ranges::count(ignored, card.ManagerIdx)) cards.push_back(card.ManagerIdx);
  }
  return cards;
}

}  // namespace

void StageUpgradeExtension::CalculateUpgradeTable(int stage_idx) {
  CalculateUpgradeTable(stage_idx, GameRoot::isEventMode);
}

int StageInfoExtension::FindNextRoomIdx(int roomIdx) {
  return FindNextRoomIdx(GameRoot::CurStageIdx(), roomIdx);
}

int RandomGroupExtension::GetGachaItemByRoomInfo(int groupIdx) {
  // Ownership must be complete here, so nothing is ignored: the draw uses it both to count what
  // the rooms lack and to skip cards the player has.
  return GetGachaItemByRoomInfo(groupIdx, GameRoot::CurStageIdx(), GameRoot::isEventMode,
                                OwnedCardsExcept({}));
}

int CardExtension::GetRandomCardIdx(std::span<const int> ignoreIdx) {
  // The temporary list lives until the full call returns, so the span made from it stays valid
  // throughout the draw.
  return GetRandomCardIdx(OwnedCardsExcept(ignoreIdx), GameRoot::CurStageIdx(), GameRoot::isEventMode);
}

int CardExtension::getEquipRoom(int cardIdx) {
  UserDataSystem& player = GameRoot::Instance().UserData;
  const auto seats = [cardIdx](const StaffedRecord& room) {
    return std::ranges::count(room.Seats(), cardIdx) > 0;
  };
  // Rooms come before the roulette, so a card seated in both would be reported in its room.
  for (const auto& [roomIdx, room] : player.CurRooms()) {
    if (seats(room)) return roomIdx;
  }
  // The roulette's seats count in event mode only; in the normal game a card seated there gives
  // -1.
  return GameRoot::isEventMode && seats(player.EvtRouletteData) ? player.EvtRouletteData.RouletteIdx : -1;
}

void DefineExtension::SyncRemote() {
  // Each key is judged by itself in `Override`, so one bad value does not stop the rest.
  for (const std::string& key : QuvRemoteProp::getRemoteKeys()) {
    Override(key, QuvRemoteProp::getRemoteValueStr(key));
  }
}

const std::string& LocalizeExtension::GetString(std::string_view key) {
  // Texts can be asked for before the game root exists; they are then in English.
  return GetString(key, GameRoot::Exists() ? GameRoot::Instance().UserData.Language : Config::Language::en);
}

}  // namespace cellworks::Quv
