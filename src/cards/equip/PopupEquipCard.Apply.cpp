/*
 * Turns the selection made in the popup into saved seats. onClickApply queues the chosen cards
 * that sit in other rooms, StartEquipCheck asks about them one at a time, and SeatSelection writes
 * the seats once the queue is empty. No seat changes before that, so breaking off the questions
 * leaves the seats as they were.
 */
#include <algorithm>

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "cards/SeatPresentation.h"
#include "cards/equip/PopupCardChange.h"
#include "cards/equip/PopupEquipCard.h"
#include "cards/equip/PopupEquipCloseConfirm.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {

void PopupEquipCard::onClickCheckChange() {
  // No newcomer and an equal count mean the same cards, since a card is chosen once at most. A
  // different order alone is not a change.
  if (Newcomers().empty() && curEquipManager.size() == beforeEquipManager.size()) return Hide();
  Screens().OpenUI<PopupEquipCloseConfirm>(this, [this](PopupEquipCloseConfirm& confirm) {
    confirm.ShowConfirm(Guard(Showing(), [this] { onClickApply(); }), Guard(Showing(), [this] { Hide(); }));
  });
}

void PopupEquipCard::onClickApply() {
  // An earlier round may have been broken off with cards still queued.
  checkCard.clear();
  for (const int card : curEquipManager) {
    const int seatedIn = Quv::CardExtension::getEquipRoom(card);
    if (seatedIn > 0 && seatedIn != mRoomIdx) checkCard.push_back(card);
  }
  StartEquipCheck();
}

void PopupEquipCard::StartEquipCheck() {
  if (!checkCard.empty()) {
    const int card = checkCard.front();
    checkCard.pop_front();
    return Screens().OpenUI<PopupCardChange>(this, [this, card](PopupCardChange& change) {
      // Confirming comes back for the next card: two queued cards mean two questions, and the call
      // after the second saves.
      change.Init(card, mRoomIdx, Guard(Showing(), [this] { StartEquipCheck(); }));
    });
  }

  Screens().CloseUI<PopupCardChange>();
  UserDataSystem& user = GameRoot::Instance().UserData;
  user.SaveTogether([this] { SeatSelection(); });
  if (const std::vector<int> aniJailer = Newcomers(); !aniJailer.empty()) {
    const auto play = IsRoulette() ? SeatPresentation::PlayRouletteEquipAni : SeatPresentation::PlayEquipAni;
    // beforeAuto dates from Init, so this is true only if the new seats brought the automation
    // about.
    play(mRoomIdx, user.isRoomAuto(mRoomIdx) && !beforeAuto, aniJailer);
  }
  SeatPresentation::RefreshSeats(mRoomIdx);
  ReportAutomation();
  Hide();
}

bool PopupEquipCard::IsRoulette() const {
  return Quv::Tables::GetTable<Quv::RoomInfo>().GetData(mRoomIdx).type == Config::E_ROULETTE_ROOM;
}

void PopupEquipCard::SeatSelection() const {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const bool isRoulette = IsRoulette();
  // Emptying the seats first frees them and drops deselected cards; the loop below then seats the
  // choice in order.
  for (int seat = 1; seat <= Config::MAX_JAILER_COUNT; ++seat) {
    isRoulette ? user.EvtRouletteData.UnEquipManager(seat) : user.GetRoomData(mRoomIdx)->UnEquipManager(seat);
  }
  for (const int card : curEquipManager) {
    // A card must leave its old room first, or it would hold seats in two.
    if (const int seatedIn = Quv::CardExtension::getEquipRoom(card); seatedIn > 0) {
      user.UnEquipmanager(seatedIn, card);
      SeatPresentation::RefreshSeats(seatedIn);
    }
    isRoulette ? user.EquipRouletteManager(card) : user.EquipManager(mRoomIdx, card);
  }
}

// Returns positions in curEquipManager, not card indexes: with 7, 9 before and 9, 4 now, the
// result holds just 1.
std::vector<int> PopupEquipCard::Newcomers() const {
  std::vector<int> places;
  for (int place = 0; place < std::ssize(curEquipManager); ++place) {
    if (std::ranges::count(beforeEquipManager, curEquipManager[place]) == 0) places.push_back(place);
  }
  return places;
}

void PopupEquipCard::ReportAutomation() const {
  const InGameBase& game = InGameBase::Instance();
  const Ref<PrisonRoom> room = game.GetPrisonRoomByIdx(mRoomIdx);
  const auto isAuto = [](const Ref<PrisonRoom>& other) { return other && other->isAuto(); };
  // A null room counts as not automated. The event is sent only while this is the sole automated
  // room.
  if (!isAuto(room) || std::ranges::count_if(game.roomList, isAuto) > 1) return;
  analytics::SendWithStage("m_automate_layer", {{"layer", std::to_string(room->GetRealOrder())}});
}

}  // namespace cellworks
