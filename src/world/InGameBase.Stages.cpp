/*
 * Moves the player to the next stage, and between the normal game and an event. Both paths tear
 * the map down, change the player's data, rebuild through LoadGame and wait for
 * loadResourceComplete before using the rooms. A mode switch runs as a task behind the
 * PageEventSwap curtain: wait until it is closed, leave the old mode, flip isEventMode, build the
 * new one, lift the curtain, then queue the popups. switchingMode_ is held throughout and keeps a
 * second switch or a stage clear from starting.
 */
#include "world/InGameBase.h"
#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/services/PluginSystem.h"
#include "app/sound/SoundPlayer.h"
#include "data/DefineExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "events/EventManager.h"
#include "events/entry/PageEventSwap.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "progress/hud/HUD.h"
#include "progress/hud/HUDBottom.h"
#include "progress/hud/HUDLeft.h"
#include "progress/hud/HUDQuest.h"
#include "progress/hud/HUDQuestNotification.h"
#include "progress/hud/HUDRight.h"
#include "progress/quests/QuestSystem.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "state/TimeSystem.h"
#include "state/TimerSystem.h"
#include "state/UserDataSystem.h"
#include "state/cloud/ServerDataManager.h"
#include "world/BuffManager.h"
#include "world/yard/CollectionAlarmManager.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {
namespace {

// The card that the first stage clear gives, for the scratch game that follows it.
constexpr int kMinigameCard = 51001;
// Clearing a stage up to this one also sends an event of its own, such as m_funnel_stage2_clear.
constexpr int kLastFunnelStage = 3;
// Compared with the stage being entered, so clearing stage 3 and entering stage 4 is the first
// clear that is sent to the server.
constexpr int kLastStageWithoutBackup = 3;
// The value of "interstitial_ad_swap" that shows an ad on the way into an event too.
constexpr int kAdInBothDirections = 2;

void ReportStageClear(int stage) {
  analytics::SendWithStage("m_stage_clear", {{"count", std::to_string(QuestSystem::ReceivedCount())}});
  if (stage <= kLastFunnelStage) analytics::SendToAll(FormatText("m_funnel_stage{0}_clear", stage));
}

void RefreshHud() {
  if (const auto page = Screens().GetUI<HUD>()) page->SyncData();
  if (const auto page = Screens().GetUI<HUDQuest>()) page->Init();
  if (const auto page = Screens().GetUI<HUDBottom>()) page->SetButtons();
  if (const auto page = Screens().GetUI<HUDLeft>()) page->Init();
  if (const auto page = Screens().GetUI<HUDRight>()) page->Init();
  if (const auto page = Screens().GetUI<HUDQuestNotification>()) page->Clear();
}

// Closed and gone are not opposites: an active curtain without isStartSwap is neither, and a
// missing one counts as gone.
bool IsCurtainClosed() {
  const Ref<PageEventSwap> curtain = Screens().GetUI<PageEventSwap>();
  return curtain && curtain->IsActive() && curtain->isStartSwap;
}

bool IsCurtainGone() {
  const Ref<PageEventSwap> curtain = Screens().GetUI<PageEventSwap>();
  return !curtain || !curtain->IsActive();
}

// Replaces what the player kept from an earlier event with fresh rooms. PrepareEvent skips it when
// the same event is entered again, which keeps that event's progress.
void StartSeason(const GameRoot& game, const Quv::EventInfoData& event) {
  UserDataSystem& player = game.UserData;
  player.EventIdx.Set(event.idx);
  player.EvtStageData = InGameBase::InitData(event.stage_idx);
  player.DeleteEventOfflineData();
  player.DropEventPasses();
  player.Save(SaveDataType::UserData);
  game.ShopSystem.StartEvent();
}

void PrepareEvent(const GameRoot& game, int eventIdx) {
  UserDataSystem& player = game.UserData;
  const Quv::EventInfoData& event = Quv::Tables::GetTable<Quv::EventInfo>().GetData(eventIdx);
  if (player.EventIdx.Get() != eventIdx) StartSeason(game, event);
  if (!player.Tutorial.Contains("Ten")) {
    if (player.EventMainQuestLv.Get() == 0) game.ShopSystem.CheckEventPackage(0);
    if (player.EvtRouletteData.Level == 1) game.ShopSystem.CheckEventPackageForRoulette(1);
  }
  // Reset just when the event uses another roulette, so that re-entry keeps the roulette's level.
  if (player.EvtRouletteData.RouletteIdx != event.roulette_idx) {
    player.EvtRouletteData.Init(event.roulette_idx);
  }
  game.ShopSystem.ChangeEventMode();
}

}  // namespace

// Returns false and changes nothing in event mode, during a switch, or when no stage follows.
// alsoSave runs inside the transaction, just before the save, so its changes are stored together
// with the new stage.
bool InGameBase::ClearGame(const Action& alsoSave) {
  const GameRoot& game = GameRoot::Instance();
  UserDataSystem& player = game.UserData;
  const int next = Quv::StageInfoExtension::GetNextStageIdx(player.StageIdx.Get());
  if (GameRoot::isEventMode || switchingMode_ || next < 0) return false;

  // The rooms on screen go before the stage data behind them is replaced below.
  TearDown();
  game.QuestSystem.ClearQuest();
  game.StakeOutSystem.SetReloadReady();
  // StageIdx still holds the cleared stage here. When stage 4 is next, stage 3 is reported.
  ReportStageClear(next - 1);

  // One transaction: a save with the new stage's number and the old stage's rooms could not be played.
  player.SaveTogether([&] {
    // Given on entering stage 2, and skipped if the player already has the card.
    if (next == 2 && !player.GetManagerData(kMinigameCard)) player.SetReward(Config::Card, kMinigameCard, 1);
    player.StageIdx.Set(next);
    player.Money.Set(0);
    player.StoreMoney.Set(0);
    player.InBusMoney = 0;
    player.StageData = InitData(next);
    // Has to follow the new StageIdx and StageData, from which the buff lists are rebuilt.
    game.BuffManager.Init();
    game.QuestSystem.ClearStage(next);
    game.ShopSystem.AssignPackage(next);
    game.NotificationSystem.CheckNotification(NotificationCategory::All);
    player.RefreshUICurrency();
    RefreshHud();
    Run(alsoSave);
    player.Save(SaveDataType::All);
  });
  if (next > kLastStageWithoutBackup) ServerDataManager::Instance().SaveDataToServer();

  LoadGame();
  // The task belongs to build_, like the room loads it waits for, and TearDown clears them
  // together.
  StartTask(build_, LoadNextStage());
  return true;
}

Task InGameBase::LoadNextStage() {
  co_await Until([this] { return loadResourceComplete; });
  GameRoot::Instance().StakeOutSystem.Init();
}

void InGameBase::StartEventGame() {
  // Tests and sets the flag in one step, so a second tap during the switch does nothing.
  // LiftCurtain clears it again.
  if (GameRoot::isEventMode || std::exchange(switchingMode_, true)) return;
  const GameRoot& game = GameRoot::Instance();
  game.UserData.Save(SaveDataType::All);
  game.UserData.SetUserLastLoginTime(TimeSystem::GetCurTime());
  game.BookARSystem.Hide();
  Screens().OpenUI<PageEventSwap>();
  // Runs on this object rather than on build_, because LeaveMode clears build_ in the middle of
  // the switch.
  StartTask(this, LoadEventGame());
}

Task InGameBase::LoadEventGame() {
  const GameRoot& game = GameRoot::Instance();
  co_await Until(IsCurtainClosed);
  co_await Until([] { return !UtilityVellory::IsGoodsFlying(); });

  // Read after the waits, since the open event can change while the curtain closes.
  const int eventIdx = game.EventManager.current_opend_event_idx;
  if (eventIdx < 1) {
    // The event ended behind the curtain.
    game.BookARSystem.CheckAlarm();
    // Even the abandoned switch ends here, because LiftCurtain is what releases switchingMode_.
    co_await LiftCurtain("bgm");
    co_return;
  }

  co_await LeaveMode();
  game.UserData.SaveTogether([&] {
    // Flipped after LeaveMode has settled the old mode, and before BuildMode, which picks the
    // stage and the currencies by this flag.
    GameRoot::isEventMode = true;
    PrepareEvent(game, eventIdx);
    BuildMode();
    game.UserData.Save(SaveDataType::EventUserData);
    game.UserData.Save(SaveDataType::EventRoomData);
  });
  co_await Until([this] { return loadResourceComplete; });
  // Theme 3 plays "bgm_03".
  co_await LiftCurtain(FormatText("bgm_{0:D2}", GameRoot::EnteredEventTheme()));

  LoadInitPopups();
  if (DefineValue("interstitial_ad_swap") == kAdInBothDirections) {
    game.PluginSystem.ADProp.ShowInterstitialAD();
  }
  analytics::Send("m_change_season", {analytics::Season()});
}

void InGameBase::ReturnToNormalGame() {
  if (!GameRoot::isEventMode || std::exchange(switchingMode_, true)) return;
  UserDataSystem& player = GameRoot::Instance().UserData;
  player.Save(SaveDataType::EventAll);
  player.SetUserLastLoginTime(TimeSystem::GetCurTime());
  // Season "000" stands for the normal game. It is sent at the start of the way back, while
  // entering an event reports at its end, so an abandoned entry reports nothing.
  analytics::Send("m_change_season", {{"season", "000"}});
  Screens().OpenUI<PageEventSwap>();
  StartTask(this, LoadNormalGame());
}

Task InGameBase::LoadNormalGame() {
  const GameRoot& game = GameRoot::Instance();
  co_await Until(IsCurtainClosed);
  co_await LeaveMode();
  GameRoot::isEventMode = false;
  game.StakeOutSystem.SetReloadReady();
  BuildMode();
  game.BookARSystem.CheckAlarm();
  co_await Until([this] { return loadResourceComplete; });
  // Waits for the build because GetStakeOutTrans returns an empty list until there is an end room.
  game.StakeOutSystem.Init();
  co_await LiftCurtain("bgm");

  LoadInitPopups();
  game.PluginSystem.ADProp.ShowInterstitialAD();
}

// Must run while isEventMode still names the mode being left.
Task InGameBase::LeaveMode() {
  GameRoot::Instance().CloseExitBox();
  UserDataSystem& player = GameRoot::Instance().UserData;
  // What is owed belongs to the mode that is left, and still counts for its quests.
  player.SettleOwed();
  ClearAll();
  // Retired rooms can stay in the map's content for a while. Building before it is empty would mix
  // them with the new mode's rooms.
  co_await Until([this] { return isEmptyScroll(); });
  // Settles again for whatever came to be owed during the wait.
  player.SettleOwed();
}

// Expects isEventMode to be set already. LoadGame fills in the mode's missing room data before it
// returns, so the steps after it can rely on that data, but the room objects may arrive later.
void InGameBase::BuildMode() {
  const GameRoot& game = GameRoot::Instance();
  UserDataSystem& player = game.UserData;
  player.InBusMoney = 0;
  game.FlyADSystem.ChangeStageIdx(GameRoot::CurStageIdx());
  game.BuffManager.Init();
  LoadGame();
  GameRoot::isEventMode ? player.SyncEventCurrencyData() : player.SyncNormalCurrencyData();
  game.QuestSystem.Create();
  BuffManager::RefreshBoostRemainTime();
  player.RefreshUICurrency();
  RefreshHud();
  game.EtcSystemTimer.CardExchangeUpdateImmediately();
  game.NotificationSystem.CheckNotification(NotificationCategory::All);
}

Task InGameBase::LiftCurtain(std::string music) {
  GameRoot::Instance().NotificationSystem.RefreshComponent();
  Screens().GetUI<PageEventSwap>()->SetHide();
  SoundPlayer::PlayBGM(music);
  co_await Until(IsCurtainGone);
  // Released once the curtain is gone, so that no new switch can start while this one is still on
  // screen.
  switchingMode_ = false;
}

}  // namespace cellworks
