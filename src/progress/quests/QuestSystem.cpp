/*
 * Builds a stage's quest list, keeps three slots pointing into it, and keeps the records counting.
 * Create either builds a missing list or repairs the slots of a loaded one, and both ways end in
 * Track, which hangs a rule on each record that has a table row. The list and the slots live in
 * the player state and are saved as a pair whenever a slot moves. The rules live in disposables,
 * which has to be cleared before they are installed again or the list is replaced.
 */
#include "progress/quests/QuestSystem.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/draws/PopupGacha.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "progress/hud/HUDQuestNotification.h"
#include "progress/quests/QuestRules.h"
#include "state/User.h"

namespace cellworks {
namespace {

// Stands for a slot with nothing to show. It relies on no quest having this order, so that
// RecordOf finds nothing for it.
constexpr int kEmptySlot = -1;

int NoticeOf(int questType) {
  return Quv::Tables::GetTable<Quv::QuestType>().GetData(questType).notice;
}

// Gives the matching quests in slot order, passing over slots whose order has no row or no record.
// The result is a list of its own, so slots that move while a caller loops over it do not disturb
// the loop.
std::vector<Ref<QuestData>> ActiveQuestsOf(int questType) {
  std::vector<Ref<QuestData>> quests;
  for (const int order : User().CurQuestActiveOrders()) {
    const Quv::StageQuestData* row = QuestSystem::RowOf(order);
    if (!row || row->quest_type != questType) continue;
    if (const Ref<QuestData> record = QuestSystem::RecordOf(order)) quests.push_back(record);
  }
  return quests;
}

// The lowest quest that is neither received nor in a slot.
Ref<QuestData> NextUnshown() {
  // The first match is the lowest because Rebuild adds the records sorted by order.
  return User().CurQuestData().Find([](const QuestData& quest) {
    return !quest.ReceviedProperty.Get() && !QuestSystem::IsActiveQuest(quest.QuestOrder);
  });
}

// The slots are part of the player's row.
void SaveListAndSlots(bool isEvent) {
  User().SaveTogether([isEvent] {
    User().Save(isEvent ? SaveDataType::EventQuestData : SaveDataType::QuestData);
    User().Save(isEvent ? SaveDataType::EventUserData : SaveDataType::UserData);
  });
}

}  // namespace

void QuestSystem::Create() {
  if (User().CurQuestData().empty()) return Rebuild(GameRoot::isEventMode, GameRoot::CurStageIdx());
  FillEmptySlots();
  Track();
}

// A save may hold a slot that shows nothing while quests wait: a file written by an older game, or one cut
// short. Each such slot takes the next quest that is neither received nor shown, so the stage's clear stays
// within reach.
void QuestSystem::FillEmptySlots() {
  std::array<int, 3>& slots = User().CurQuestActiveOrders();
  bool filled = false;
  for (int& slot : slots) {
    // A received quest still has its record, so its slot is left alone here; NextQuest is what
    // moves it on.
    if (RecordOf(slot)) continue;
    const Ref<QuestData> next = NextUnshown();
    if (!next) break;
    log::Info("The empty quest slot takes the quest {}", next->QuestOrder);
    // Written through the reference at once, so the next search sees this quest as shown. With 5
    // and 6 waiting, the slots 4, -1, -1 become 4, 5, 6.
    slot = next->QuestOrder;
    filled = true;
  }
  if (filled) SaveListAndSlots(GameRoot::isEventMode);
}

void QuestSystem::Track() {
  // Without this, a second call would leave two rules on a record and count the same progress
  // twice.
  disposables.Clear();
  for (QuestData& record : User().CurQuestData()) {
    if (const Quv::StageQuestData* row = RowOf(record.QuestOrder)) {
      InstallQuestRule(disposables, record, *row);
    }
  }
}

void QuestSystem::Rebuild(bool isEvent, int stageIdx) {
  // The rules were installed on records of the list in play, so they end before a list is emptied.
  disposables.Clear();
  auto rows = Quv::Tables::GetTable<Quv::StageQuest>().Where(&Quv::StageQuestData::stage, stageIdx);
  if (rows.empty()) log::Warn("Stage {} has no quests", stageIdx);
  // The slots take the first rows and NextUnshown takes the first match, so both depend on this
  // order.
  std::ranges::stable_sort(rows, {}, &Quv::StageQuestData::order);

  RecordList<QuestData>& list = isEvent ? User().EvtQuestData : User().QuestData;
  std::array<int, 3>& slots = isEvent ? User().EvtQuestActiveOrders : User().QuestActiveOrders;
  User().SaveTogether([&] {
    list.Clear();
    for (const Quv::StageQuestData* row : rows) {
      QuestData record;
      record.QuestOrder = row->order;
      list.AddBound(record, isEvent);
    }
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      // A stage with two quests of orders 1 and 2 gets the slots 1, 2, -1.
      slots[slot] = slot < rows.size() ? rows[slot]->order : kEmptySlot;
    }
    // Track reads the list and the stage in play, so both must already match the arguments for the
    // new quests to count.
    Track();
    SaveListAndSlots(isEvent);
  });
}

int QuestSystem::NextQuest(int questOrder) {
  std::array<int, 3>& slots = User().CurQuestActiveOrders();
  const auto slot = std::ranges::find(slots, questOrder);
  if (slot == slots.end()) return -1;

  // A quest that is not yet received keeps its slot, and the caller still gets the slot's index. A
  // received one hands the same slot to the next waiting quest, or empties it when none waits.
  if (const Ref<QuestData> record = RecordOf(questOrder); record && record->ReceviedProperty.Get()) {
    const Ref<QuestData> next = NextUnshown();
    *slot = next ? next->QuestOrder : kEmptySlot;
    SaveListAndSlots(GameRoot::isEventMode);
  }
  return static_cast<int>(slot - slots.begin());
}

bool QuestSystem::IsActiveQuest(int order) {
  return std::ranges::count(User().CurQuestActiveOrders(), order) > 0;
}

void QuestSystem::AddActiveQuestValue(int quest_type, int value, bool notiImmediately) {
  const Ref<HUDQuestNotification> toasts = Screens().GetUI<HUDQuestNotification>();
  for (const Ref<QuestData>& quest : ActiveQuestsOf(quest_type)) {
    const BigInt before = quest->QvProperty.Get();
    // Booked with the value from before the change: 5 with 3 added books a toast from 5 to 8.
    // Types with a notice below 1 still count, but without a toast.
    if (toasts && NoticeOf(quest_type) >= 1) toasts->ShowBooking(quest->QuestOrder, before, before + value);
    quest->QvProperty.Set(before + value);
    User().SaveCur(SaveDataType::QuestData);
  }
  if (toasts && notiImmediately) toasts->ShowByBooking();
}

void QuestSystem::CheckQuestNoti(Config::QuestNotiType notiType) {
  const Ref<HUDQuestNotification> toasts = Screens().GetUI<HUDQuestNotification>();
  if (!toasts) return;

  // The cards are granted when the box closes, so the toast runs ahead of the quest.
  const Ref<PopupGacha> box = Screens().GetUI<PopupGacha>();
  // This books a preview and leaves the quest's value as it is. Cards of 3 and 5 copies on a value
  // of 10 book a toast from 10 to 18.
  if (box && box->IsShown() && NoticeOf(CardCopies) == static_cast<int>(notiType)) {
    BigInt copies;
    for (const auto& card : box->RandomGroupDatas) copies += card.ItemCnt;
    for (const Ref<QuestData>& quest : ActiveQuestsOf(CardCopies)) {
      toasts->ShowBooking(quest->QuestOrder, quest->QvProperty.Get(), quest->QvProperty.Get() + copies);
    }
  }
  toasts->ShowByBooking();
}

Ref<QuestData> QuestSystem::RecordOf(int order) {
  return User().CurQuestData().Find([order](const QuestData& quest) { return quest.QuestOrder == order; });
}

const Quv::StageQuestData* QuestSystem::RowOf(int order) {
  return Quv::Tables::GetTable<Quv::StageQuest>().Find(GameRoot::CurStageIdx(), order);
}

int QuestSystem::ReceivedCount() {
  return static_cast<int>(std::ranges::count_if(User().CurQuestData(), &QuestData::ReceviedReward));
}

}  // namespace cellworks
