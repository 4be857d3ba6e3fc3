/*
 * Owns the game's systems and brings them up in a coroutine, with the loading page on show. The
 * tables are read before the node is activated; `OnCreate` then starts `StartUp`, which fetches
 * the remote values, checks the version, loads the save and calls `StartGame`. Setting `init` lets
 * `OnUpdate` tick the systems. The close of the loading page starts `HandOver` as a task of its
 * own, which lets leaving be stamped again and brings the greeting popups.
 */
#include "app/GameRoot.h"

#include "app/services/PluginSystem.h"
#include "app/services/QuvNative.h"
#include "app/services/QuvRemoteProp.h"
#include "app/sound/SoundPlayer.h"
#include "app/ui/LoadingPage.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "events/EventManager.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "platform/Device.h"
#include "progress/hud/HUD.h"
#include "progress/hud/HUDBottom.h"
#include "progress/hud/HUDLeft.h"
#include "progress/hud/HUDQuest.h"
#include "progress/hud/HUDQuestNotification.h"
#include "progress/hud/HUDRight.h"
#include "progress/quests/QuestSystem.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/window/PopupShop.h"
#include "state/TimeSystem.h"
#include "state/TimerSystem.h"
#include "state/UserDataSystem.h"
#include "state/cloud/ServerDataManager.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/yard/CollectionAlarmManager.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {

// Members are built from top to bottom and destroyed in reverse, so the config and the tables
// exist before the systems below them and outlive them. Keep that order when adding one.
struct GameRoot::Systems {
  SoundPlayer sound;
  Config config;
  Quv::Tables tables;

  Quv::UISystem ui;
  UserDataSystem userData;
  cellworks::QuestSystem quests;
  cellworks::ShopSystem shop;
  cellworks::FlyADSystem flyer;
  CollectionAlarmManager bookAlarm;
  cellworks::BuffManager buffs;
  GameNotificationSystem badges;
  TimerSystem timers;
  cellworks::StakeOutSystem stakeOut;
  cellworks::PluginSystem plugins;
  cellworks::TutorialSystem tutorial;
  cellworks::EventManager events;
  ServerDataManager backup;
};

// The references can bind here because `systems_` is declared before them in the class and is
// therefore initialised first.
GameRoot::GameRoot()
    : systems_(std::make_unique<Systems>()),
      UISystem(systems_->ui),
      UserData(systems_->userData),
      QuestSystem(systems_->quests),
      ShopSystem(systems_->shop),
      FlyADSystem(systems_->flyer),
      BookARSystem(systems_->bookAlarm),
      BuffManager(systems_->buffs),
      NotificationSystem(systems_->badges),
      EtcSystemTimer(systems_->timers),
      StakeOutSystem(systems_->stakeOut),
      PluginSystem(systems_->plugins),
      TutorialSystem(systems_->tutorial),
      EventManager(systems_->events) {}

GameRoot::~GameRoot() {
  // The flag is static and outlives this object, so a run that ended in event mode would pass it
  // on to the next one.
  isEventMode = false;
}

void GameRoot::LoadDataAssets() {
  const std::string folder = Engine::Instance().AssetFolder() + "/tables";
  systems_->config.Load(folder);
  systems_->tables.Load(folder);
}

int GameRoot::CurStageIdx() {
  const UserDataSystem& user = Instance().UserData;
  if (!isEventMode) return user.StageIdx.Get();
  return Quv::Tables::GetTable<Quv::EventInfo>().GetData(user.EventIdx.Get()).stage_idx;
}

Ref<RoomData> GameRoot::RoomData(int room_idx) {
  return Instance().UserData.GetRoomData(room_idx);
}

int GameRoot::EnteredEventTheme() {
  return Quv::Tables::GetTable<Quv::EventInfo>().GetData(Instance().UserData.EventIdx.Get()).theme;
}

int GameRoot::OpenEventTheme() {
  // An event that has ended keeps its look until the player has left it.
  if (isEventMode) return EnteredEventTheme();
  return Quv::Tables::GetTable<Quv::EventInfo>()
      .GetData(Instance().EventManager.current_opend_event_idx)
      .theme;
}

// Currencies land on the HUD, the types from `Card` to `Gacha` on the open shop or else on the
// bottom bar. Cards go to the bottom bar even with the shop open. A type outside that range, or a
// target that is not there, gives a default `Vec2`.
Vec2 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx) {
  if (rewardType == Config::Currency) {
    const auto hud = Screens().GetUI<HUD>();
    return hud ? hud->GetHUDWorldPos(rewardIdx) : Vec2{};
  }
  if (rewardType < Config::Card || rewardType > Config::Gacha) return {};
  if (const auto shop = Screens().GetUI<PopupShop>();
      shop && shop->IsActive() && rewardType != Config::Card) {
    return shop->GetUIWorldPos(rewardType);
  }
  const auto bottom = Screens().GetUI<HUDBottom>();
  return bottom ? bottom->GetUIWorldPos(rewardType) : Vec2{};
}

void GameRoot::CheatUIShow() const {
  if (!UISystem.CheatHide) return;
  UISystem.AllUIShow();
  InGameBase::Instance().AllUIHide(true);
}

void GameRoot::OnCreate() {
  StartTask(this, StartUp());
}

Task GameRoot::StartUp() {
  platform::Host& host = platform::Device::Instance().host;
  UISystem.cacheMode = host.MemoryMegabytes() > 2000;
  UISystem.SetScene(GetNode());
  // Set before the loading page opens, and again after `UserData.Load`, so that the device's
  // language stands whatever the load leaves in `Language`.
  ApplyDeviceLanguage();
  OpenLoadingPage();

  // `CheckVersion` and the slot overrides below read the fetched values, so both steps must finish
  // first.
  co_await QuvRemoteProp::InitRemoteService();
  co_await QuvRemoteProp::FetchRemote();
  if (!CheckVersion()) {
    QuvNative::OpenStorePage();
    QuvNative::AndroidExit();
    // `init` stays false here, so nothing is ticked and pausing or quitting does nothing.
    co_return;
  }

  PluginSystem.Init();
  co_await TimeSystem::GetGoogleTime();
  // `StartGame` uses the page's pointer unchecked to end the loading, so the page has to exist by
  // then.
  co_await Until([this] { return UISystem.GetUI<LoadingPage>() != nullptr; });

  // The load unseats cards whose seats are not open yet, so it must see these two as they will be.
  for (const char* gate : {"jailer_2nd_slot", "jailer_3rd_slot"}) {
    if (QuvRemoteProp::isRemoteConfig(gate)) {
      Quv::DefineExtension::Override(gate, QuvRemoteProp::getRemoteValueStr(gate));
    }
  }
  UserData.Load();
  ApplyDeviceLanguage();
  StartGame();
  NotificationSystem.CheckNotification(NotificationCategory::All);
  // Until now `OnUpdate`, `OnApplicationPause` and `OnApplicationQuit` return at once, so a quit
  // during loading cannot save a state that was not loaded.
  init = true;

  // Ticking is already allowed; only the steps after this wait for the world's resources.
  co_await Until([] { return InGameBase::Instance().loadResourceComplete; });
  StakeOutSystem.Init();
  TutorialSystem.StartTutorial("One");
  GameCenterManager::Instance().Activate();
  GameCenterManager::Instance().LogIn();
  UserData.GetMinigamePenalty();
}

bool GameRoot::CheckVersion() {
  if (!QuvRemoteProp::isRemoteConfig("update_control")) return true;
  const std::string version = platform::Device::Version();
  // Only the part after the last dot counts: version 1.4.27 gives 27, which passes a remote value
  // of 27 and fails one of 28. A part that is no number counts as 0.
  return ParseInt(Split(version, '.').back()).value_or(0) >=
         QuvRemoteProp::getRemoteValueInt("update_control");
}

void GameRoot::ApplyDeviceLanguage() const {
  using enum Config::Language;
  const std::string code = QuvNative::getLocaleCode();
  UserData.Language = code == "ko" ? ko : code == "ja" ? ja : code == "es" ? es : code == "tw" ? tw : en;
}

void GameRoot::OpenLoadingPage() {
  // `StampLeaving` is held back from here until `HandOver`, so the stored time of leaving stays as
  // it was.
  absenceOffered_ = false;
  UISystem.OpenUI<LoadingPage>(
      this, [](LoadingPage& page) { page.SetClear(false); }, [this] { StartTask(this, HandOver()); });
}

void GameRoot::StartGame() {
  EventManager.Init();
  BuffManager.Init();
  InGameBase::Instance().LoadGame();
  QuestSystem.Create();
  FlyADSystem.Init();
  Quv::DefineExtension::SyncRemote();

  UISystem.OpenUI<HUD>();
  UISystem.OpenUI<HUDQuest>(this, &HUDQuest::Init);
  UISystem.OpenUI<HUDBottom>();
  UISystem.OpenUI<HUDLeft>(this, &HUDLeft::Init);
  UISystem.OpenUI<HUDRight>(this, &HUDRight::Init);
  UISystem.OpenUI<HUDQuestNotification>();
  UISystem.GetUI<LoadingPage>()->EndLoading();
  BookARSystem.Init();

  SoundPlayer::SetSoundVolumeOn(UserData.OptionData.Effect);
  SoundPlayer::SetBGMVolumeOn(UserData.OptionData.BGM);
  SoundPlayer::PlayBGM("bgm");
  platform::Device::Instance().host.targetFrameRate = UserData.OptionData.SlowGraphic ? 30 : 60;
}

Task GameRoot::HandOver() {
  absenceOffered_ = true;
  co_await Until([this] { return !UserData.IsTellingOfUnreadSave(); });
  const auto greet = [] { InGameBase::Instance().LoadInitPopups(); };
  if (!TutorialSystem.IsActive()) {
    greet();
    co_return;
  }
  // The greeting becomes the tutorial's end action, so the two do not overlap.
  TutorialSystem.OnActiveTutoEnd = greet;
}

void GameRoot::OnUpdate() {
  if (!init) return;
  // Each on its own, so that a fault in one cannot stop the others.
  Attempt([this] { ShopSystem.Update(); });
  Attempt([this] { BuffManager.Update(); });
  Attempt([this] { FlyADSystem.Update(); });
  Attempt([this] { EtcSystemTimer.Tick(); });
  Attempt([this] { EventManager.Update(); });
  Attempt([this] { StakeOutSystem.Update(); });
  Attempt([this] { BookARSystem.Update(); });
  // The key is read after the systems have ticked. During a tutorial it goes unhandled, so it
  // neither closes a popup nor opens the exit question.
  if (Input::WasBackReleased() && !TutorialSystem.IsActive()) OnBackKey();
}

}  // namespace cellworks
