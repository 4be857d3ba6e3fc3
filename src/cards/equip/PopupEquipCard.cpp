/*
 * Lets the player choose cards for one room, working on a copy of its seats. Init reads the seats
 * into beforeEquipManager and curEquipManager and builds a row for each owned card that fits.
 * Equipping, unequipping and the automatic choice change curEquipManager alone and then call
 * RefreshList, which sorts the rows and redraws seats and preview from it. The saved seats stay
 * untouched until the choice is applied, and closing compares the two lists to see whether there
 * is something to ask about.
 */
#include "cards/equip/PopupEquipCard.h"

#include <algorithm>
#include <limits>

#include "app/GameRoot.h"
#include "app/ui/ToastMessagePopup.h"
#include "cards/CardProgress.h"
#include "cards/equip/EquipPreview.h"
#include "cards/equip/ItemEquipCard.h"
#include "cards/equip/SortMenu.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

using Quv::Tables;

// Where the tutorial teaches levelling a card.
constexpr int kLessonStage = 3;
constexpr int kLessonRoom = 32304;

}  // namespace

CELLWORKS_COMPONENT(PopupEquipCard);

void PopupEquipCard::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, itemPref, listObj, LockObj, preview_, sortMenu_, equipCard, seatStage_, AutoEquipBtn,
                 ApplyBtn, UnEquipAllBtn);
}

void PopupEquipCard::OnCreate() {
  closeBtn->Clicked.Connect(this, [this] { onClickCheckChange(); });
  AutoEquipBtn->Clicked.Connect(this, [this] { onClickAutoEquip(); });
  ApplyBtn->Clicked.Connect(this, [this] { onClickApply(); });
  UnEquipAllBtn->Clicked.Connect(this, [this] { onClickUnEquipAll(); });
  // A new sort order needs no other handling, because RefreshList reads the order from the menu as
  // it sorts.
  sortMenu_->Changed.Connect(this, [this] { RefreshList(); });
}

// Starts over for a room, so one popup can serve several in turn. mRoomIdx is set first because
// the steps below read it.
void PopupEquipCard::Init(int roomIdx) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  mRoomIdx = roomIdx;
  beforeAuto = user.isRoomAuto(roomIdx);
  beforeEquipManager.clear();
  for (const int card : StaffOf(user, roomIdx)->Seats()) {
    // Empty seats are left out, so the list is packed: seats holding 7, 0, 9 become 7, 9.
    if (card > 0) beforeEquipManager.push_back(card);
  }
  curEquipManager = beforeEquipManager;

  OpenSeats();
  ListCandidates();
  sortMenu_->Reset();
  RefreshList();
  // A list still gliding from the last use would otherwise move on from the top position set next.
  listObj->StopMovement();
  listObj->Content().anchoredPosition.y = 0;
}

// If the seats open at stages 5 and 9, stage 6 gives two seats, hides the first lock label and
// leaves the second showing. An event opens three seats whatever the stage.
void PopupEquipCard::OpenSeats() {
  const int stage = GameRoot::Instance().UserData.StageIdx.Get();
  const std::array opensAt{OpenStage("jailer_2nd_slot"), OpenStage("jailer_3rd_slot")};
  if (GameRoot::isEventMode || stage >= opensAt[1]) {
    MaxJailerCnt = 3;
  } else {
    MaxJailerCnt = stage < opensAt[0] ? 1 : 2;
  }
  for (int i = 0; i < std::ssize(opensAt); ++i) {
    // Label i belongs to seat i + 2, which is locked while the count of open seats is at most i +
    // 1.
    seatStage_[i]->GetNode().Parent()->SetActive(MaxJailerCnt <= i + 1);
    seatStage_[i]->SetText(Localized("str_equip_seat_stage", opensAt[i]));
  }
}

void PopupEquipCard::ListCandidates() {
  const int kind = Tables::GetTable<Quv::RoomInfo>().GetData(mRoomIdx).card_type;
  auto cards = Tables::GetTable<Quv::Card>().Where(&Quv::CardData::type, kind);
  // Keeps the cards that belong to the mode in play and that the player owns.
  std::erase_if(cards, [](const Quv::CardData* card) {
    return !IsInCurrentMode(*card) || !GameRoot::Instance().UserData.GetManagerData(card->idx);
  });
  const auto rows = rows_.Show(cards.size(), itemPref, listObj->Content());
  for (size_t i = 0; i < cards.size(); ++i) rows[i]->Init(cards[i]->idx, mRoomIdx, false);
  // suitableItems is a separate list because RefreshList reorders it, while rows_ keeps hold of
  // the rows for the next Show.
  suitableItems.assign(rows.begin(), rows.end());
}

// Takes a fresh picture of the card on each call, so a level gained while the popup is open counts
// at the next sort.
CardChoice::Candidate PopupEquipCard::CandidateOf(int cardIdx) const {
  const Quv::CardData& card = Tables::GetTable<Quv::Card>().GetData(cardIdx);
  const std::array buffs{BuffManager::GetCardBuff(cardIdx, -1),
                         BuffManager::GetEquipCardSpecialBuff(mRoomIdx, cardIdx)};
  return {.idx = cardIdx,
          .grade = card.grade,
          .level = CardProgress::Of(cardIdx).level,
          .skill = CardChoice::Skill(buffs),
          .special = card.buff_object == mRoomIdx,
          .seated = Quv::CardExtension::getEquipRoom(cardIdx) >= 0};
}

void PopupEquipCard::RefreshList() {
  // Ties are settled by card index, so equal cards do not swap places from one refresh to the
  // next.
  std::ranges::sort(suitableItems, [this](const Ref<ItemEquipCard>& a, const Ref<ItemEquipCard>& b) {
    return CardChoice::IsListedBefore(sortMenu_->Order(), CandidateOf(a->Idx()), CandidateOf(b->Idx()));
  });
  int place = 0;
  for (const Ref<ItemEquipCard>& row : suitableItems) {
    // Sorting the vector does not move anything on screen; the sibling index carries the new order
    // over to the nodes.
    row->GetNode().SetSiblingIndex(place++);
    row->SetCardInfo();
    row->SetButtonRefresh();
  }
  LockObj->SetActive(suitableItems.empty());
  SetEquipManagerInfo();
}

// Seats fill from the front in the order of choice, and those past the end of the list are hidden
// without being initialised.
void PopupEquipCard::SetEquipManagerInfo() const {
  for (size_t seat = 0; seat < equipCard.size(); ++seat) {
    const bool taken = seat < curEquipManager.size();
    equipCard[seat]->SetActive(taken);
    if (taken) equipCard[seat]->Init(curEquipManager[seat], mRoomIdx, true);
  }
  preview_->Draw(Tables::GetTable<Quv::RoomInfo>().GetData(mRoomIdx), curEquipManager);
}

// The row of `idx` is spared so that its own tap handler can toggle it. Seats are put away without
// exception, even one that holds the same card.
void PopupEquipCard::TurnoffBtns(int idx) const {
  for (const Ref<ItemEquipCard>& row : suitableItems) {
    if (row->Idx() != idx) row->SetButtonRefresh();
  }
  for (const Ref<ItemEquipCard>& seat : equipCard) seat->SetButtonRefresh();
}

// An index outside the list gives null, so callers have to check the result.
Ref<ItemEquipCard> PopupEquipCard::GetLoadCardItem(int idx) const {
  return idx >= 0 && idx < std::ssize(suitableItems) ? suitableItems[idx] : nullptr;
}

Ref<ItemEquipCard> PopupEquipCard::GetEquipCardItem(int idx) const {
  return idx >= 0 && idx < std::ssize(equipCard) ? equipCard[idx] : nullptr;
}

bool PopupEquipCard::isEquipManager(int idx) const {
  return std::ranges::count(curEquipManager, idx) > 0;
}

bool PopupEquipCard::EquipManager(int idx) {
  // The lesson goes with the first card, so this test must come before the push. At least one seat
  // is open, so an empty choice does not fail below.
  if (curEquipManager.empty()) OfferLevelUpLesson();
  if (std::ssize(curEquipManager) >= MaxJailerCnt) return false;
  curEquipManager.push_back(idx);
  RefreshList();
  return true;
}

void PopupEquipCard::UnEquipManager(int idx) {
  // Later cards move up: taking 7 out of 7, 9 puts 9 in the first seat.
  std::erase(curEquipManager, idx);
  RefreshList();
}

void PopupEquipCard::onClickUnEquipAll() {
  curEquipManager.clear();
  RefreshList();
}

// Replaces the whole choice instead of filling the free seats. The present selection plays no part
// in the ranking, though a saved seat in a room does.
void PopupEquipCard::onClickAutoEquip() {
  std::vector<CardChoice::Candidate> candidates;
  for (const Ref<ItemEquipCard>& row : suitableItems) candidates.push_back(CandidateOf(row->Idx()));
  const auto rule = AutomationNeedOf(mRoomIdx, StaffOf(GameRoot::Instance().UserData, mRoomIdx)->Level);
  // Roulette cards fit nowhere else, so none is worth saving.
  const bool anyLevel =
      !rule || Tables::GetTable<Quv::RoomInfo>().GetData(mRoomIdx).card_type == Config::Roulette;
  // The highest int filters nothing out. With a rule that asks for level 3, a level 4 card is
  // passed over unless it is special to this room.
  const int neededLevel = anyLevel ? std::numeric_limits<int>::max() : rule->cardLevel;

  std::vector<int> chosen = CardChoice::Recommend(std::move(candidates), neededLevel, MaxJailerCnt);
  // Returning here leaves the current choice as it was.
  if (chosen.empty()) return ShowToast("str_no_officer");
  curEquipManager = std::move(chosen);
  OfferLevelUpLesson();
  RefreshList();
}

// Both the stage and the room must match; elsewhere the call does nothing, so callers need no
// check of their own.
void PopupEquipCard::OfferLevelUpLesson() const {
  const GameRoot& root = GameRoot::Instance();
  if (root.UserData.StageIdx.Get() == kLessonStage && mRoomIdx == kLessonRoom) {
    root.TutorialSystem.StartTutorial("Seven");
  }
}

}  // namespace cellworks
