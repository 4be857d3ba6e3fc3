#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Config.h"
#include "state/OwedGrant.h"
#include "state/SaveDataType.h"
#include "state/records/CollectionRecords.h"
#include "state/records/GameNotificationData.h"
#include "state/records/OwedData.h"
#include "state/records/PlayerRows.h"
#include "state/records/RoomRecords.h"
#include "state/records/ShopRecords.h"

namespace cellworks {

class GachaQueue;
class SaveFile;
class Sqlite;
struct SavedGame;

// The one owner of the player's state. Every operation saves what it changes before it returns, and works on
// the mode in play unless it says otherwise. A look-up without a match gives none.
class UserDataSystem : public Object {
 public:
  UserDataSystem();
  ~UserDataSystem() override;

  // These three hold the amounts of the mode in play. `StoreMoney` includes the load of a bus on its way.
  Observable<BigInt> Money;
  Observable<BigInt> StoreMoney;
  Observable<int> Hotdog;
  BigInt InBusMoney;

  Observable<int> Cash;
  Observable<int> MiniCoin;
  Observable<BigInt> RouletteCoin;
  Observable<BigInt> EvtRouletteCoin;

  // What the HUD shows. Spending moves them at once, a gain only at `RefreshUICurrency`.
  Observable<BigInt> UIMoney;
  Observable<int> UIHotdog;
  Observable<int> UICash;

  Observable<int> StageIdx;
  Observable<bool> isMaxUpgrade;
  Config::Language Language = Config::Language::ko;
  cellworks::OptionData OptionData;
  RecordList<std::string> BuyInappIds;
  // The keys of the scenarios already played.
  RecordList<std::string> Tutorial;
  RecordList<cellworks::BookData> BookData;
  RecordList<cellworks::AbilityData> AbilityData;
  int IAPPoint = 0;
  int IAPTowerStep = 0;
  bool isGetPenaltyMinigame = false;
  bool IsGoGorLink = false;
  bool isGoTamLink = false;
  bool isGoWispLink = false;
  bool isGoFenLink = false;

  // The event whose data the event copies hold, or -1.
  Observable<int> EventIdx{-1};
  Observable<BigInt> EventMainQuestValue;
  Observable<int> EventMainQuestLv;
  // The ladder levels up to which the free and the pass rewards have been paid.
  int ReceiveEventMainQuestLv = 0;
  int ReceiveEventPassLv = 0;
  EventRouletteData EvtRouletteData;

  // Count-downs in seconds, written once a second.
  Observable<int> RemainBoostTimeProperty;
  Observable<int> SharedTimeProperty;
  Observable<int> DailyResetRemainTimeProperty;
  Observable<int> JackpotRetryResetTime;
  DateTime DailyResetTime;

  // What each mode has for itself. A room map is none until its stage has been built or loaded.
  RecordList<cellworks::ItemData> ItemData, EvtItemData;
  RecordList<cellworks::ManagerData> ManagerData, EvtManagerData;
  RecordList<cellworks::QuestData> QuestData, EvtQuestData;
  std::array<int, 3> QuestActiveOrders{}, EvtQuestActiveOrders{};
  RecordList<cellworks::ExchangeData> ExchangeData, EvtExchangeData;
  cellworks::ShopData ShopData, EvtShopData;
  std::unique_ptr<cellworks::StageData> StageData, EvtStageData;
  RecordList<GameNotificationData> GameNotifications, EvtGameNotifications;

  // The same, of the mode in play.
  RecordList<cellworks::ItemData>& CurItemData();
  RecordList<cellworks::ManagerData>& CurManagerData();
  RecordList<cellworks::QuestData>& CurQuestData();
  std::array<int, 3>& CurQuestActiveOrders();
  RecordList<cellworks::ExchangeData>& CurExchangeData();
  cellworks::ShopData& CurShopData();
  // Empty while the mode has no room map.
  std::map<int, RoomData>& CurRooms();
  RecordList<GameNotificationData>& CurGameNotifications();

  // Loading and saving. Nothing is saved before a load, nor after one that could not read everything.
  bool isInit = false;
  bool isLoad = true;
  void Load();
  // From a failed read until the player has closed the message that says so. The first lesson and the
  // greeting popups wait for it, so that nobody plays a new game not knowing that nothing is kept.
  bool IsTellingOfUnreadSave() const { return unreadUntold_; }
  // Stops saving until the next `Load`, and forgets what is owed.
  void Reload();
  void Save(SaveDataType type);
  // Saves a normal type, or in event mode its twin.
  void SaveCur(SaveDataType type);

  // Saves everything and gives the file as Base64; none unless the file is sound and up to date.
  std::optional<std::string> DataToString();
  SaveFile& File() { return *file_; }

  // The wallet never refuses: the caller checks the balance. Amounts of 32 bits saturate.
  void EarnMoney(const BigInt& value);
  void ConsumMoney(const BigInt& value);
  void EarnStoreMoney(const BigInt& value);
  void ConsumStoreMoney(const BigInt& value);
  void EarnHotDog(int value);
  void ConsumHotDog(int value);
  void EarnCash(int value);
  void ConsumCash(int value);
  void EarnMiniCoin(int value);
  void ConsumMiniCoin(int value);
  // The coins of the roulette minigame.
  void EernRouletteCoin(const BigInt& value);
  void ConsumInGameRouletteCoin(const BigInt& value);
  // The coins of the event roulette.
  void EarnRouletteCoin(const BigInt& value);
  void ConsumeRouletteCoin(const BigInt& value);
  void RefreshUICurrency();
  // Has every subscriber of `StoreMoney` run again.
  void RefreshStoreMoney();
  // Replaces the load.
  void AddInBusMoney(const BigInt& value) { InBusMoney = value; }
  void RemoveInBusMoney();
  // Moves `value` from `StoreMoney` to `Money` in one save.
  void DeliverStoreMoney(const BigInt& value);

  // A gacha reward is drawn now and granted when its box closes. Time warps and card boxes grant nothing.
  void SetReward(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool refreshHUD = true);
  // Grants a card or an item to the named mode.
  void SetEventReward(bool isEventMode, int rewardType, int rewardIdx, const BigInt& rewardCnt);
  // The balance of money, hotdogs or gems by their normal numbers, else 0.
  BigInt GetReward(int rewardType, int rewardIdx) const;
  void GetMinigamePenalty();

  // Records a debt of the mode in play, and saves it with whatever the caller saves together with it: make
  // the payment and the debt in one `SaveTogether`. What is still owed at the next start is granted then.
  // `durable` false keeps it in memory alone, for goods that a kill leaves unpaid for.
  OwedGrant Owe(std::vector<OwedGoods> goods, bool refreshHUD = true, bool durable = true);
  // The same for one reward. A time warp is paid as its money.
  OwedGrant OweReward(int rewardType, int rewardIdx, const BigInt& rewardCnt);
  // Marks the quest as paid, unless its stage has been left by then.
  OwedGrant OweQuestMark(int questOrder);
  // Grants all that is still owed, oldest first.
  void SettleOwed();
  // The cards that the load granted for saved debts, which the player has not seen; given once.
  std::vector<OwedGoods> TakeUnseenCards();

  // The money that the open rooms earn in this many seconds.
  BigInt GetOfflineValue(int timeSeconds);
  // The time of leaving; now, when none is known.
  DateTime GetUserLastLoginTime();
  void SetUserLastLoginTime(DateTime time);
  void DeleteOfflineData();
  void DeleteEventOfflineData();
  DateTime GetBoostEndTime() const;
  void SetBoostEndTime(DateTime time);
  bool isInBoost() const;
  DateTime SharedTime() const { return userData.LastSharedTime; }
  void SetSharedTime(DateTime time);

  Ref<RoomData> GetRoomData(int roomIdx);
  Ref<cellworks::ManagerData> GetManagerData(int idx);
  Ref<cellworks::ItemData> GetItemData(int itemId);
  Ref<cellworks::AbilityData> GetAbilityData(int idx);
  // In event mode a `targetLevel` of 1 or more asks about that level instead of the room's own.
  bool isRoomAuto(int roomIdx, int targetLevel = -1);
  // These two take the first empty seat, and give false when there is none.
  bool EquipManager(int roomIdx, int managerIdx);
  bool EquipRouletteManager(int managerIdx);
  // The other cards move up.
  void UnEquipmanager(int roomIdx, int managerIdx);
  // Collects a stake-out card's production without moving the HUD's amounts.
  void EarnStackOutReward(int JailerIdx, const Action& callback = {});

  // After `GameRoot::isEventMode` has changed: the wallet takes the amounts of the entered mode.
  void SyncEventCurrencyData();
  void SyncNormalCurrencyData();
  void SetEventMainQuest(int lv, const BigInt& value);
  void ReceiveEventMainQuestReward();
  void ReceiveEventPassReward();
  int JackpotTicketCnt();
  int RemainJackpotRetryCnt() const { return evtUserData.RemainJackPotRetry; }
  DateTime JackpotRetryNextResetTime() const { return evtUserData.ResetRetryCntTime; }
  // Also pays the day's tickets and gives the day's retries back, when they are due.
  bool CheckEnableRetryJackpot();
  // 0 when no retry is possible, 1 when a ticket paid for it, 2 when gems did.
  int RetryJackpot();
  int GetEventHotdogCnt() const { return evtUserData.Hotdog; }
  // Takes both passes and their keys away. The caller saves.
  void DropEventPasses();
  // Whether ladder rewards wait to be paid in the normal game.
  bool HasBankedEventRewards() const;
  void ClearEventData();

  Ref<cellworks::BookData> GetBookData(int stageIdx);
  Ref<cellworks::BookData> GetBookData(int worldIdx, int idx);
  // The caller saves.
  Ref<cellworks::BookData> AddBookData(int worldIdx, int idx);
  // Restarts the entry's cool-down.
  void EarnBookReward(int worldIdx, int idx);
  void AddIAPPoint();
  void StepUpIAPTower();

  // Runs `changes` and writes all that they save in one transaction, so that a kill keeps all or nothing.
  void SaveTogether(const Action& changes);

 private:
  void BindWallet();
  void SyncWallet(bool isEvent);
  void SaveWallet() { Save(ForMode(SaveDataType::UserData, walletIsEvent_)); }
  void ConnectReadOnlyDatas(SavedGame& saved);
  void ConnectReadOnlyEvtDatas(SavedGame& saved);
  void SyncSaveBefore();
  void SyncEventSaveBefore();
  void Write(const std::vector<SaveDataType>& types);
  void WriteTables(Sqlite& sqlite, SaveDataType type);
  void ReportSaveFailure();
  void GrantCurrency(int currencyIdx, const BigInt& amount, bool refreshHUD);
  void GrantCard(bool isEvent, int cardIdx, int copies);
  void GrantItem(bool isEvent, int itemId, int count);
  // Grants to the named mode, without a screen when `quiet` or when that mode is not in play. Gives the cards
  // that it granted without a screen.
  std::vector<OwedGoods> GrantOwed(bool isEvent, const OwedGoods& goods, bool refreshHUD, bool quiet);
  void DropOwed(int grantId);
  // Grants what a loaded save still owes, in one save that forgets it.
  void SettleSavedDebts(const std::vector<OwedData>& debts);

  UserData userData;
  EventUserData evtUserData;
  DateTime LastLoginTime;
  DateTime EventLastLoginTime;
  std::unique_ptr<SaveFile> file_;
  bool writeFailed_ = false;
  bool failureReported_ = false;
  bool unreadUntold_ = false;
  // How the file marks that no event is entered, which `EventIdx` holds as -1: 0 before the first event,
  // as older files have it, or -1 once one is cleared. Saved back as it was read.
  int noEventMark_ = -1;
  // Whose amounts `Money`, `StoreMoney` and `Hotdog` hold. It lags behind the mode during a switch.
  bool walletIsEvent_ = false;
  // What has been asked for inside `SaveTogether`.
  std::optional<std::vector<SaveDataType>> deferredSaves_;
  std::vector<OwedGrant> owed_;
  // The saved debts, as the file holds them.
  std::vector<OwedData> owedRows_;
  // The cards that the load granted from debts, until they are shown.
  std::vector<OwedGoods> unseenCards_;
  int lastGrantId_ = 0;
  std::unique_ptr<GachaQueue> gachaQueue_;
  std::map<int, RoomData> noRooms_;
};

}  // namespace cellworks
