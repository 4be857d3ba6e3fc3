#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/UISystem.h"
#include "data/Config.h"
#include "engine/core/BigInt.h"
#include "engine/core/Task.h"
#include "engine/templates/Template.h"

namespace cellworks {

class Event_Roulette;
class Image;
class MapScroll;
class ObjectPool;
class PrisonerObj;
class PrisonRoom;
class PrisonSlot;
class RoomMultiple;
class RoomUI;
class StageData;
class ToastMessageSmallPopup;

// The scene controller: it builds the current stage as a map of rooms, answers the look-ups of everything on
// it, and moves the view for the player. A stage is rebuilt, never patched. A look-up without a match gives
// none.
class InGameBase : public Component, public Service<InGameBase> {
 public:
  // Adds the caller's own effect to one reveal of the balloon; it gets the balloon's icon, or none.
  using BalloonStep = std::function<void(Ref<Image>)>;

  InGameBase();
  ~InGameBase() override;

  // The rooms on the map, by layer.
  std::vector<Ref<PrisonRoom>> roomList;
  // The items handed out since the last build, each once, in the order of their first use.
  std::vector<Ref<PrisonerObj>> prisonerList;
  // False from a tear-down until the last room of the next build exists.
  bool loadResourceComplete = false;

  // Returns at once; the rooms arrive over the next frames.
  void LoadGame();
  // The rooms of a stage as a new player finds them. Nothing is saved.
  static std::unique_ptr<StageData> InitData(int stageIdx);
  // Marks the room open and brings the next closed one onto the map.
  void OpenRoom(int roomIdx);
  void OpendSlot(int roomIdx) const;
  // Empties the popup queue, the quests and the stage.
  void ClearAll();
  // True once the rooms of a tear-down are really gone.
  bool isEmptyScroll() const;

  void CreatePrisoner();
  void ReturnToPool(Node& item) const;

  Ref<PrisonRoom> GetPrisonRoomByOrder(int order) const;
  Ref<PrisonRoom> GetPrisonRoomByIdx(int idx) const;
  Ref<PrisonRoom> GetPrisonRoomByType(Config::E_ROOMTYPE type) const;
  Ref<PrisonSlot> GetSlot(int roomIdx, int slotIdx) const;
  Ref<RoomUI> GetRoomUI(int order, int dir) const;
  // The roulette machine of the normal game.
  Ref<Node> GetIngameRoulette() const;
  Ref<Event_Roulette> GetRoulette() const;
  std::vector<Ref<Node>> GetStakeOutTrans() const;
  Node& SlotBackTF() const;
  Node& SlotFrontTF() const;

  void GotoRoom(int roomIdx) const;
  void GotoRoulette() const;
  void GotoStakeOutJailer(int index) const;
  bool CheckInViewRoom(int roomIdx) const;
  // A `slotIdx` of -1 stands for the room itself.
  void FocusZoomInByRoomIdx(int roomIdx, int slotIdx) const;
  void FocusZoomIn(const Ref<Node>& target, bool Immediately) const;
  void FocusZoomOut() const;
  // Shows (true) or hides (false) the panels and purchase buttons of every room but `exceptRoom`.
  void AllUIHide(bool value, int exceptRoom = -1) const;
  void TutorialUIVisible(bool value) const;
  // Slides the HUD pages out of view, or back.
  void ScrollUIHide(bool disappear);
  // Clears the screen for a presentation on the map (HUD away, panels hidden, input locked), or restores it.
  void SetPresenting(bool presenting, int exceptRoom = -1);

  // `steps` holds one step for each buff; the last also serves the title and the first text.
  void ShowEffectUpBalloon(Node& target, const std::string& title, std::vector<Config::buffInfo> buffs,
                           std::vector<BalloonStep> steps, Action onEnd, const std::string& firstText = {});
  void ShowEffectUpBalloon(Node& target, int rewardType, int rewardIdx, const BigInt& rewardValue,
                           const BalloonStep& step, Action onEnd);
  void ShowSmallToast(const std::string& content, Node& target);

  // The queue of popups that must not overlap. An entry must lead to `NextEventQueue` when it is over.
  void AddUISequence(Action openAction);
  // An entry that opens the screen `T` and goes on when it closes.
  template <class T>
  void AddUISequence(Quv::UISystem::OnLoaded<T> openAction = {}, Action closeAction = {},
                     bool caching = true) {
    const auto onLoad = [this, openAction](T& screen) {
      queuedScreen_ = screen;
      Run(openAction, screen);
    };
    const auto onClose = [this, closeAction] {
      Run(closeAction);
      NextEventQueue();
    };
    AddUISequence([=, this] { Screens().OpenUI<T>(this, onLoad, onClose, caching); });
  }
  // An entry that plays a tutorial, unless it has been played.
  void QueueTutorial(std::string key);
  // An entry that offers the first timed package that can still be had, if there is one.
  void QueuePackageOffer();
  // An entry that pays the money, or the event roulette's coins, of a time away.
  void QueueOfflineReward(int seconds, bool isRoulette);
  // An entry that shows the cards that the start granted for a draw cut short, if there are any.
  void QueueUnseenCards();
  // The entries that `add` queues go before those that are waiting.
  void QueueFirst(const Action& add);
  void NextEventQueue();
  bool IsQueueEmpty() const { return SeqUIEvent.empty(); }
  // Starts the queue, unless a screen that it opened is still up and will go on with it.
  void ResumeEventQueue();
  void ClearEventQueue() { SeqUIEvent.clear(); }
  // Refills the queue with what greets the player, and starts it.
  void LoadInitPopups();

  // False, with nothing changed, in event mode and on the last stage. `alsoSave` runs in the transaction that
  // saves the new stage.
  bool ClearGame(const Action& alsoSave = {});
  // Both do nothing during a switch, or when their mode is already in play.
  void StartEventGame();
  void ReturnToNormalGame();
  bool IsSwitching() const { return switchingMode_; }

  void Bind(Fields& fields) override;

 private:
  void OnUpdate() override;

  void CloseSlotUI() const;

  void LoadEffects();
  // Builds the rooms, once the map that holds them has loaded.
  void CreateMap();
  void createBaseRoom();
  void CreateRoom(int index, int realOrder, Action onLoadComplete);
  void PlaceRooms();
  // Takes every room and item off the map, and ends all that still points at them.
  void TearDown();
  Ref<PrisonRoom> EndRoom() const { return GetPrisonRoomByType(Config::E_ROOMTYPE::E_END_ROOM); }
  // Puts the balloon over `target`, and gives the action that ends its showing.
  Action RaiseBalloon(Node& target, Action onEnd);
  void PutBalloonAway();
  ToastMessageSmallPopup& CreateSmallToast(Node& parent);

  void QueueTimeAway();
  Task LoadNextStage();
  Task LoadEventGame();
  Task LoadNormalGame();
  // Settles what is owed and empties the stage.
  Task LeaveMode();
  void BuildMode();
  Task LiftCurtain(std::string music);

  Template pfPrisoner;
  Ref<Node> poolContainer;
  Ref<MapScroll> mapScroll;
  std::unique_ptr<ObjectPool> prisonerPool;
  std::unique_ptr<ObjectPool> smallToastPool;
  Ref<RoomMultiple> roomBalloon;
  std::deque<Action> SeqUIEvent;
  Ref<Quv::UIBase> queuedScreen_;
  bool switchingMode_ = false;
  // Owns the loads of the stage being built.
  Subscriptions build_;
  // Of `HUD`, `HUDQuest`, `HUDBottom` and `HUDLeft`; taken at the first slide.
  std::optional<std::array<Vec2, 4>> hudOrigins_;
};

}  // namespace cellworks
