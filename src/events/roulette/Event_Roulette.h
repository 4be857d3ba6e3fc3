#pragma once

#include <array>
#include <string>

#include "data/StageUpgradeAlreadyData.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Button;
class GetPoint;
class Image;
class Jailer;
class Label;
class RoomUI;

// The event stage's roulette room. Its machine makes roulette coins, one batch a cycle, at a tap or by
// itself; its button opens the wheel. Its level and seats are in `UserDataSystem::EvtRouletteData`.
class Event_Roulette : public Component {
 public:
  std::array<Ref<Jailer>, 3> jailers;
  // Anchors for small toasts and for balloons.
  Ref<Node> scrollTrans, notiTrans;
  // The current level, with its buffs.
  Quv::StageUpgradeAlreadyData CurUpgradeInfo;

  void Init();
  // 1 has the level panel on the left, -1 on the right. The panel follows once the map has settled.
  void SetDir(int dir);
  // Redraws the seats, and judges level and automation anew.
  void EquipJailer();
  void CheckRouletteAuto() { EquipJailer(); }
  void JailerEnabled(bool value) const;
  void PlayEquipJailer(int slotIdx, int order) const;
  Ref<Node> GetSlot() const;
  Ref<Node> getScrollTrans() const { return scrollTrans; }
  Ref<Node> getNotiTrans() const { return notiTrans; }
  void GetPointShow(const std::string& earnMoney) const;
  void SetMaxCooltime(float max) { originCooltime = max; }
  void SetNotiUIActive(bool value) { ShowNotiUI = value; }

  void Bind(Fields& fields) override;

 private:
  void OnUpdate() override;
  void ChangeRouletteCoin() const;
  void ChangeRoomLevel();
  // Runs the purchase `cb`, asking first if it would end the automation.
  void CheckLevelUp(int targetLevel, Action cb) const;
  void onClickSlot();
  void SetProcessing(bool processing);
  void DrawProgress(float progress) const;
  void EndCycle();

  Ref<Button> btnSlot, RouletteBtn, EmptyRouletteBtn;
  // The cycle's bar; its parent is the frame.
  Ref<Image> coolTime;
  Ref<Node> autoMarker_, objClickNoti, objWalk, uiTrans;
  Ref<Animator> slotSpine;
  Ref<Label> rouletteCoinTxt, haveRouletteCoinTxt;
  Ref<Image> rouletteCoin;
  Ref<GetPoint> getPointEff;
  // Left, right.
  std::array<Ref<RoomUI>, 2> roomUI;

  int roomIdx_ = 0;
  bool processing_ = false;
  bool isAuto = false;
  bool ShowNotiUI = true;
  float coolTimer = 0;
  float originCooltime = 5;
  Subscriptions panelDelay_;
};

}  // namespace cellworks
