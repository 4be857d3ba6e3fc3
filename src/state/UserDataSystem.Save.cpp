/*
 * Writes the live state to the save file, table by table. Save writes one type at once, or only
 * notes it while SaveTogether is running, which then writes the noted types in one go. WriteTables
 * decides which tables a type covers and first copies the live values into the user records. A
 * failed write is remembered, and the next write stores all tables again.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/GameRoot.h"
#include "state/UserDataSystem.h"
#include "state/save/BadgeNames.h"
#include "state/save/SaveFile.h"
#include "state/save/SaveWarning.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

bool IsEventType(SaveDataType type) {
  // Relies on the order of the enum: EventAll must come first among the event types, and no normal
  // type may follow it.
  return type >= SaveDataType::EventAll;
}

template <class Range>
std::string Join(const Range& elements) {
  return fmt::format("{}", fmt::join(elements, ";"));
}

std::string OnceBadges(const RecordList<GameNotificationData>& badges) {
  std::vector<std::string_view> names;
  for (const GameNotificationData& badge : badges) {
    // Other badges are left out of the file, and FillBadges takes each name it reads for a Once
    // badge.
    if (badge.Type == NotificationType::Once) names.push_back(BadgeName(badge.Category));
  }
  return Join(names);
}

}  // namespace

void UserDataSystem::Save(SaveDataType type) {
  // Blocks writes during a load and after a failed read, so a file that could not be read is not
  // overwritten.
  if (!isInit || !isLoad) return;
  if (!deferredSaves_) {
    Write({type});
  } else if (std::ranges::count(*deferredSaves_, type) == 0) {
    deferredSaves_->push_back(type);
  }
}

void UserDataSystem::SaveCur(SaveDataType type) {
  Save(ForMode(type, GameRoot::isEventMode));
}

void UserDataSystem::SaveTogether(const Action& changes) {
  // A group inside another joins it; the outermost one does the writing.
  if (deferredSaves_) return changes();
  deferredSaves_.emplace();
  Attempt(changes);
  // The list is taken and reset before writing, so later saves go straight to the file again.
  const std::vector<SaveDataType> types = *std::exchange(deferredSaves_, std::nullopt);
  if (!types.empty()) Write(types);
}

std::optional<std::string> UserDataSystem::DataToString() {
  if (!isInit || !isLoad) return std::nullopt;
  Write({SaveDataType::All, SaveDataType::EventAll});
  // The flag now tells how the write just above went, so a stale file is not handed out.
  return writeFailed_ ? std::nullopt : file_->ToBinary();
}

void UserDataSystem::Write(const std::vector<SaveDataType>& types) {
  const auto failure = file_->Write([&](Sqlite& sqlite) {
    // Whatever a failed write left out is made up for by the first one that succeeds.
    if (writeFailed_) {
      WriteTables(sqlite, SaveDataType::All);
      WriteTables(sqlite, SaveDataType::EventAll);
    }
    for (const SaveDataType type : types) WriteTables(sqlite, type);
  });
  // Only the first of several failures in a row is logged and reported.
  if (failure && !writeFailed_) {
    log::Error("The game cannot be saved: {}", *failure);
    ReportSaveFailure();
  }
  // Set after the write, because the block above needs the result of the one before.
  writeFailed_ = failure.has_value();
}

void UserDataSystem::WriteTables(Sqlite& sqlite, SaveDataType type) {
  const SaveTables& tables = SaveTables::Get();
  const bool event = IsEventType(type);
  const ModeTables& mode = event ? tables.event : tables.normal;
  const auto& stage = event ? EvtStageData : StageData;
  const auto& shop = event ? EvtShopData : ShopData;
  const auto covers = [&](SaveDataType table) {
    table = ForMode(table, event);
    // A type covers its own table, and the All type of a mode covers each table of that mode.
    // EventAll, for example, takes in the event's items but not the options.
    return type == table || (type == ForMode(SaveDataType::All, event) && IsEventType(table) == event);
  };

  if (covers(SaveDataType::EventUserData)) {
    SyncEventSaveBefore();
    sqlite.Save(tables.eventUser, evtUserData);
  } else if (covers(SaveDataType::UserData)) {
    SyncSaveBefore();
    sqlite.Save(tables.user, userData);
  }
  if (covers(SaveDataType::ItemData)) sqlite.SaveCollector(mode.items, event ? EvtItemData : ItemData);
  // Without a stage an empty set is saved, so the table does not keep rooms of an earlier one.
  if (covers(SaveDataType::RoomData)) sqlite.SaveCollector(mode.rooms, stage ? stage->RoomState : noRooms_);
  if (covers(SaveDataType::QuestData)) sqlite.SaveCollector(mode.quests, event ? EvtQuestData : QuestData);
  if (covers(SaveDataType::ManagerData)) {
    sqlite.SaveCollector(mode.managers, event ? EvtManagerData : ManagerData);
  }
  if (covers(SaveDataType::PackageData)) sqlite.SaveCollector(mode.packages, shop.packageDatas);
  if (covers(SaveDataType::ExChangeData)) {
    sqlite.SaveCollector(mode.exchanges, event ? EvtExchangeData : ExchangeData);
  }
  if (covers(SaveDataType::RandomCardData)) sqlite.Save(mode.randomCards, *shop.randomCardData);
  if (covers(SaveDataType::OptionData)) sqlite.Save(tables.options, OptionData);
  if (covers(SaveDataType::BookData)) sqlite.SaveCollector(tables.books, BookData);
  if (covers(SaveDataType::AbilityData)) sqlite.SaveCollector(tables.abilities, AbilityData);
  if (covers(SaveDataType::OwedData)) sqlite.SaveCollector(tables.owed, owedRows_);
  if (covers(SaveDataType::EventRouletteData)) sqlite.Save(tables.roulette, EvtRouletteData);
}

// Copies the live values into the record. Money, StoreMoney and Hotdog are missing on purpose: the
// handlers of BindWallet keep them current, and the wallet may stand for the event right now.
void UserDataSystem::SyncSaveBefore() {
  userData.Cash = Cash.Get();
  userData.MiniCoin = MiniCoin.Get();
  userData.RouletteCoin = RouletteCoin.Get().ToString();
  userData.isMaxUpgrade = isMaxUpgrade.Get();
  userData.language = static_cast<int>(Language);
  userData.StageIdx = StageIdx.Get();
  userData.QuestActiveOrder = Join(QuestActiveOrders);
  userData.BuyInappIDs = Join(BuyInappIds);
  userData.GameNotifications = OnceBadges(GameNotifications);
  userData.Tutorial = Join(Tutorial);
  userData.IAPPoint = IAPPoint;
  userData.TowerStep = IAPTowerStep;
  userData.isGetMinigamepenalty = isGetPenaltyMinigame;
  userData.isGoGorLink = IsGoGorLink;
  userData.isGoTamLink = isGoTamLink;
  userData.isGoWispLink = isGoWispLink;
  userData.isGoFenLink = isGoFenLink;
}

void UserDataSystem::SyncEventSaveBefore() {
  evtUserData.RouletteCoin = EvtRouletteCoin.Get().ToString();
  evtUserData.MainEventQuestValue = EventMainQuestValue.Get().ToString();
  evtUserData.MainEventQuestLv = EventMainQuestLv.Get();
  evtUserData.ReceiveMainEventQuestLv = ReceiveEventMainQuestLv;
  evtUserData.ReceiveEventPassLv = ReceiveEventPassLv;
  // No event is -1 in play but may have been 0 in the file; the mark keeps the form that was read.
  evtUserData.EventIdx = EventIdx.Get() == -1 ? noEventMark_ : EventIdx.Get();
  evtUserData.QuestActiveOrder = Join(EvtQuestActiveOrders);
  evtUserData.GameNotifications = OnceBadges(EvtGameNotifications);
}

void UserDataSystem::ReportSaveFailure() {
  // The player is warned once, whether reading or writing failed, and later failures return here.
  if (std::exchange(failureReported_, true)) return;
  // The callback clears the flag that Load sets when the file could not be read.
  StartTask(this, WarnOfUnsavedProgress([this] { unreadUntold_ = false; }));
}

}  // namespace cellworks
