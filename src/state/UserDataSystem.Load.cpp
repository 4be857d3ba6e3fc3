/*
 * Reads the save file into the live state and binds the wallet to the record of the mode in play.
 * Load fills the normal state, then the event's, and only then lets saves through and settles the
 * debts the file still holds. When the file cannot be read, the game runs on what the read
 * returned, but isLoad stays false and nothing is written over the file. Reload closes the state
 * again and empties the queues that belong to the old one.
 */
#include "state/UserDataSystem.h"
#include "data/DefineExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Device.h"
#include "state/GachaQueue.h"
#include "state/save/BadgeNames.h"
#include "state/save/SaveFile.h"

namespace cellworks {
namespace {

constexpr const char* kFirstLesson = "One";

BigInt Amount(const std::string& text) {
  // Text that is no number counts as 0, so a damaged amount does not stop the load.
  return BigInt::Parse(text).value_or(0);
}

template <class T>
void Fill(RecordList<T>& list, const std::vector<T>& records) {
  list.Clear();
  for (const T& record : records) list.Add(record);
}

template <class T, class... Args>
void FillBound(RecordList<T>& list, const std::vector<T>& records, Args... args) {
  list.Clear();
  for (const T& record : records) list.AddBound(record, args...);
}

void FillKeys(RecordList<std::string>& list, const std::string& keys) {
  list.Clear();
  for (const std::string_view key : Split(keys, ';')) list.Add(std::string(key));
}

void FillBadges(RecordList<GameNotificationData>& list, const std::string& names) {
  list.Clear();
  for (const std::string_view name : Split(names, ';')) {
    // Names without a known category are skipped. What is left comes back as Once, the one type
    // that OnceBadges writes.
    if (const auto category = BadgeCategory(name)) list.Add({NotificationType::Once, *category});
  }
}

void FillShop(ShopData& shop, const SavedMode& saved) {
  FillBound(shop.packageDatas, saved.packages);
  *shop.randomCardData = saved.randomCards;
}

std::unique_ptr<StageData> StageOf(const std::vector<RoomData>& rooms) {
  // No rooms means no stage, so users of the stage must expect null; WriteTables does.
  if (rooms.empty()) return nullptr;
  auto stage = std::make_unique<StageData>();
  // Create runs on the copy inside the map, not on the record passed in. If an index occurs twice,
  // emplace keeps the first room and Create runs on that one again.
  for (const RoomData& room : rooms) stage->RoomState.emplace(room.RoomIndex, room).first->second.Create();
  return stage;
}

// Clears cards from second and third seats that the stage has not opened. It works on the saved
// records before StageOf copies them, so the live rooms start out corrected.
void EmptyLockedSeats(std::vector<RoomData>& rooms, int stageIdx) {
  const bool secondOpen = stageIdx >= OpenStage("jailer_2nd_slot");
  const bool thirdOpen = stageIdx >= OpenStage("jailer_3rd_slot");
  for (RoomData& room : rooms) {
    for (const auto& [card, open] :
         {std::pair{&room.Manager2, secondOpen}, std::pair{&room.Manager3, thirdOpen}}) {
      // An open seat keeps its card, and a value of 0 or less is an empty seat already.
      if (open || *card <= 0) continue;
      log::Warn("The room {} seats the card {} where a seat is no longer open, and lets it go",
                room.RoomIndex, *card);
      *card = -1;
    }
  }
}

}  // namespace

void UserDataSystem::Load() {
  // Save returns early while this is false, so the setters that run during the load cannot write a
  // half-filled state to the file.
  isInit = false;
  SavedGame saved = file_->Read();
  isLoad = saved.faults.empty();
  if (!isLoad) log::Error("The save cannot be read, and is left as it is: {}", saved.faults.front());
  platform::Device::Instance().HoldFiles(!isLoad);

  ConnectReadOnlyDatas(saved);
  ConnectReadOnlyEvtDatas(saved);
  // Must come before the debts are settled, because their grants save through Save.
  isInit = true;

  if (isLoad) {
    // Completes the schema, and finds out early whether the file takes writes.
    Write({});
    // Comes after both modes are filled, since a debt may add to the wallet, cards or items of
    // either one.
    SettleSavedDebts(saved.owed);
  } else {
    // Read before ReportSaveFailure sets failureReported_. If a failure was reported earlier, no
    // new warning starts and nothing would clear this flag, so it must stay false.
    unreadUntold_ = !failureReported_;
    ReportSaveFailure();
  }
}

void UserDataSystem::Reload() {
  isInit = false;
  // The list is emptied before the loop, so nothing done by a claim can disturb the iteration.
  for (const OwedGrant& owed : std::exchange(owed_, {})) owed.Claim();
  owedRows_.clear();
  unseenCards_.clear();
  gachaQueue_->Clear();
}

// From here on, each change of the wallet is copied into the record of the mode it stands for.
// That is why SyncSaveBefore and SyncEventSaveBefore leave these three amounts out.
void UserDataSystem::BindWallet() {
  Money.OnChange(this, [this](const BigInt& value) {
    (walletIsEvent_ ? evtUserData.Money : userData.Money) = value.ToString();
  });
  StoreMoney.OnChange(this, [this](const BigInt& value) {
    (walletIsEvent_ ? evtUserData.StoreMoney : userData.StoreMoney) = value.ToString();
  });
  Hotdog.OnChange(this,
                  [this](int value) { (walletIsEvent_ ? evtUserData.Hotdog : userData.Hotdog) = value; });
}

void UserDataSystem::SyncWallet(bool isEvent) {
  // Must be set before the amounts. The handlers of BindWallet pick the record by this flag, so
  // with normal money 500 and event money 20, a late switch would write 20 into the normal record.
  walletIsEvent_ = isEvent;
  Money.Set(Amount(isEvent ? evtUserData.Money : userData.Money));
  StoreMoney.Set(Amount(isEvent ? evtUserData.StoreMoney : userData.StoreMoney));
  Hotdog.Set(isEvent ? evtUserData.Hotdog : userData.Hotdog);
}

void UserDataSystem::ConnectReadOnlyDatas(SavedGame& saved) {
  userData = saved.user;
  InBusMoney = 0;
  // The records must be in place by now, as the wallet is filled from userData; the load begins
  // with the normal one.
  SyncWallet(false);
  Cash.Set(userData.Cash);
  MiniCoin.Set(userData.MiniCoin);
  RouletteCoin.Set(Amount(userData.RouletteCoin));
  RefreshUICurrency();

  Language = static_cast<Config::Language>(userData.language);
  isMaxUpgrade.Set(userData.isMaxUpgrade);
  IAPPoint = userData.IAPPoint;
  IAPTowerStep = userData.TowerStep;
  IsGoGorLink = userData.isGoGorLink;
  isGoTamLink = userData.isGoTamLink;
  isGoWispLink = userData.isGoWispLink;
  isGoFenLink = userData.isGoFenLink;
  isGetPenaltyMinigame = userData.isGetMinigamepenalty;
  OptionData = saved.options;

  FillBound(ItemData, saved.normal.items, false);
  FillBound(QuestData, saved.normal.quests, false);
  Fill(AbilityData, saved.abilities);
  Fill(BookData, saved.books);
  FillBound(ManagerData, saved.normal.managers, false);
  Fill(ExchangeData, saved.normal.exchanges);
  FillShop(ShopData, saved.normal);
  QuestActiveOrders = saved.normal.questOrders;
  FillKeys(BuyInappIds, userData.BuyInappIDs);
  FillKeys(Tutorial, userData.Tutorial);
  // The first lesson is recorded as it begins, on the first stage: a player beyond that has had it.
  if (userData.StageIdx > 1 && !Tutorial.Contains(kFirstLesson)) {
    log::Warn("The lessons of a player at stage {} lack the first, which is taken as played",
              userData.StageIdx);
    Tutorial.Add(kFirstLesson);
  }
  FillBadges(GameNotifications, userData.GameNotifications);

  // A new player, or a file without the column.
  const int stageIdx = userData.StageIdx == 0 ? 1 : userData.StageIdx;
  // Must run before StageOf, which copies the rooms.
  EmptyLockedSeats(saved.normal.rooms, stageIdx);
  StageData = StageOf(saved.normal.rooms);
  // Last, so that whoever follows the stage finds the rest in place.
  StageIdx.Set(stageIdx);
}

void UserDataSystem::ConnectReadOnlyEvtDatas(SavedGame& saved) {
  evtUserData = saved.eventUser;
  // In play, -1 stands for no event, so a stored 0 is turned into it.
  EventIdx.Set(evtUserData.EventIdx == 0 ? -1 : evtUserData.EventIdx);
  // Remembers which of the two forms the file used, so that saving without an event writes back a
  // 0 where a 0 was read.
  noEventMark_ = saved.hasEventPlayer && evtUserData.EventIdx == 0 ? 0 : -1;
  EvtRouletteCoin.Set(Amount(evtUserData.RouletteCoin));
  EventMainQuestValue.Set(Amount(evtUserData.MainEventQuestValue));
  EventMainQuestLv.Set(evtUserData.MainEventQuestLv);
  ReceiveEventMainQuestLv = evtUserData.ReceiveMainEventQuestLv;
  ReceiveEventPassLv = evtUserData.ReceiveEventPassLv;

  EvtQuestActiveOrders = saved.event.questOrders;
  FillBadges(EvtGameNotifications, evtUserData.GameNotifications);
  EvtStageData = StageOf(saved.event.rooms);
  EvtRouletteData = saved.roulette;
  EvtRouletteData.Create();
  FillBound(EvtItemData, saved.event.items, true);
  FillBound(EvtManagerData, saved.event.managers, true);
  FillBound(EvtQuestData, saved.event.quests, true);
  FillShop(EvtShopData, saved.event);
  Fill(EvtExchangeData, saved.event.exchanges);
}

}  // namespace cellworks
