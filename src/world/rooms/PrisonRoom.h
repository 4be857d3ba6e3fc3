#pragma once

#include <array>
#include <vector>

#include "data/Config.h"
#include "data/StageUpgradeAlreadyData.h"
#include "engine/core/Observable.h"
#include "engine/templates/Template.h"

namespace cellworks {

class Button;
class Event_Roulette;
class Image;
class Jailer;
class Label;
class PrisonSlot;
class RoomData;
class RoomObject;
class RoomUI;
class Yard;

namespace Quv {
struct RoomInfoData;
}

// One room of the production line, with its slots, seats, info panel and purchases. It keeps nothing of its
// saved record but reads that at every use. Until its art has loaded it has no slots and no seats.
class PrisonRoom : public Component {
 public:
  enum E_DIR { E_RIGHT = -1, E_LEFT = 1 };

  int RoomIndex = 0;
  // Rooms at an even draw order face left; the others are mirrored.
  Observable<E_DIR> RoomDir{E_LEFT};
  // The buffed record of the current level, with the price and target of the upgrade button.
  Quv::StageUpgradeAlreadyData CurUpgradeInfo;
  Ref<Button> btnOpen;

  void Init(int index, int realOrder);
  // Takes the given row of the map.
  void ReOrder(int order);
  // Shows or hides the panel and the purchase buttons.
  void CheatUI(bool visible);
  void TutorialCheatUI(bool visible) const;
  void UpdateSlotPos() const;
  void CloseAddSlotUI() const;
  // Takes the room off the stage now; its node goes at the end of the frame.
  void Retire();
  // Owns what must end with `Retire`.
  Owner OnStage() const { return disposables; }

  Config::E_ROOMTYPE GetRoomType() const { return roomType; }
  int GetOrder() const { return m_drawOrder; }
  int GetRealOrder() const { return m_realOrder; }
  E_DIR cur_Dir() const { return RoomDir.Get(); }
  bool isOpend() const;
  bool isAuto() const { return _isAuto; }
  Ref<PrisonSlot> getSlot(int idx) const;
  Ref<Jailer> getJailer(int idx) const;
  RoomUI& SidePanel() const;
  // -1 when no slot is free.
  int getEmptySlotIndex() const;
  // Reserves the slot for an item that is walking up to it.
  void setSlotEnterWait(int idx) const;

  // Points of an item's route, in world space.
  Vec2 getStartTrans() const;
  Vec2 getEndTrans() const;
  Vec2 getFloorTrans() const;
  Vec2 getFinishTrans() const;
  // In front of, at and inside slot `idx`; the origin, logged, for a slot index outside 0 to 3.
  Vec2 getEnterSlotTrans(int idx) const;
  Vec2 getSlotTrans(int idx) const;
  Vec2 getWorkSlotTrans(int idx) const;
  // Where balloons and small toasts belong.
  Node& getNotiTrans() const { return *notiTrans; }
  Node& getScrollTrans() const { return *scrollTrans; }

  // Shows the bought slots and the next one for sale.
  void setSlot();
  // After a card was seated, removed or levelled: redraws the seats and judges the automation anew.
  void equipManager();
  void JailerEnabled(bool value) const;
  void PlayEquipJailer(int slotIdx, int order) const;

  Quv::StageUpgradeAlreadyData GetStageUpgradeData(int level) const;
  // With as many further levels below `endLevel` as keep the total price strictly below the money.
  Quv::StageUpgradeAlreadyData GetStageUpgradeDataMax(int level, int endLevel) const;
  BigInt OpenPrice() const;
  const BigInt& SlotPrice() const { return needSlotAddPrice; }
  // After the room's buffs may have changed.
  void RefreshRoomLevel();

  // The end room only.
  Ref<Node> GetInGameRoulette() const;
  Ref<Node> GetIngameBookObj() const;
  Ref<Event_Roulette> GetRoulette() const { return rouletteObj; }
  std::vector<Ref<Node>> GetStakeOutJailerTrans() const;
  // The part of the stored money that is being loaded into the bus.
  void SetMoveStoreMoney(const BigInt& money);
  void SetViewIntoBus(bool visible) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  RoomData& Record() const;
  void ShowUI() const;
  void SetRoomInfo(Template art);
  void InitSlot();
  void InitJailer();
  void setRoomData();
  void SetGrayScale() const;
  int ShownSlotCount() const;

  void ChangeRoomLevel(int level);
  void ChangeMoney();
  void ShowRoomEffect() const;
  // Runs `cb` at once, or after a yes when the upgrade would end the automation.
  void CheckLevelUp(int targetLevel, Action cb) const;
  void ShowRoomStepUpgrade();
  void onClickOpen();
  void ShowOpenRoomEffect(Action func) const;
  void ShowSlotPrice();
  void ToggleAddSlotUI(int slotIdx);
  void onClickAddSlot();

  void SetUpEndRoom();
  void CreateRouletteObj();
  void CreateNormalRoulette();
  void CreateBookObject();
  void PlaceYard() const;
  static void onClickEarnStoreMoney();
  void ChangeStoreMoney();
  void DeliverBusLoad();

  Template SlotPref, DoorPref, BusPref, JailerPref, YardPref, RoofPref, UpgradeFxPref, OpenFxPref;
  // All that is mirrored with the room.
  Ref<Node> body;
  Ref<Node> roomTrans, fxTrans, fxOpenTrans, notiTrans, scrollTrans, panelTrans, stairs;
  Ref<Node> startTrans, endTrans, floorTrans, createSlotTrans;
  std::array<Ref<Node>, Config::MAX_SLOT_COUNT> slotsTrans, enterTrans, workTrans;
  // The bus, an item's last point, and the point before that.
  std::array<Ref<Node>, 3> exitTrans;
  // The first three serve the create and work rooms, the others the end room.
  std::array<Ref<Node>, 2 * Config::MAX_JAILER_COUNT> jailerTran;
  Ref<Label> OpenBtnPrice, AddSlotPrice, storeMoneyText, nameText;
  Ref<Node> AddSlotUI;
  Ref<Button> AddSlotBtn, storeMoneyTag;
  Ref<Image> openRoomMoneyIcon, AddSlotMoneyIcon, storeMoneyIcon;

  const Quv::RoomInfoData* m_roomInfo = nullptr;
  Config::E_ROOMTYPE roomType = Config::E_ROOMTYPE::E_PHYSICAL_ROOM;
  int m_drawOrder = 0;
  int m_realOrder = 0;
  bool _isAuto = false;
  // The left and the right panel of the room's layer.
  std::array<Ref<RoomUI>, 2> roomUI;
  Ref<RoomObject> m_roomObject;
  std::vector<Ref<PrisonSlot>> slots;
  std::vector<Ref<Jailer>> jailers;
  BigInt needSlotAddPrice;
  BigInt MoveStoreMoney;
  Ref<Yard> yard_;
  Ref<Event_Roulette> rouletteObj;
  bool uiVisible_ = true;
  Subscriptions disposables;
};

}  // namespace cellworks
