#pragma once

#include "app/Utility.h"
#include "app/ui/UIBase.h"
#include "engine/input/PointerHandler.h"

namespace cellworks {

class Image;
class Label;
class Slider;

// The minigame after a stage clear: against the clock, long strokes shred box after box for minigame coins.
// The coins are granted when the time is up; a play that is left earlier is forfeited.
class PopupScratchGame : public Quv::UIBase, public PointerHandler {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupScratchGame"};

  void GameStart();
  // Switches from the intro to the play view.
  void SetIdlemode() const;
  // Takes effect a second later.
  void Hide() override;

  void Bind(Fields& fields) override;
  bool IsTappable() const override { return false; }
  bool TakesDrag(Vec2 /*direction*/) const override { return isGameStart; }
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& /*event*/) override { SetScratching(false); }

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  using DIRECTION = Quv::Utility::DIRECTION;

  void OnUpdate() override;
  void SetInfo() const;
  void SetScratching(bool scratching);
  void Scratch();
  void SetUpBox();
  void NextLevel();
  void ThrowFurniture();
  void ShowGameResult();

  Ref<Animator> views, catAni, boxShake;
  Ref<Button> startBtn;
  Ref<Image> furnitureImg, boxImg, ThrowFurnitureImg;
  Ref<Slider> HPProgress;
  Ref<Label> openCntTxt, remainTimeTxt, dragCntText, totalEarnCntText, rewardCntTxt;
  Ref<Node> scratchEffect, boxScratchEffect, DraggingNotiObj, coinImg;

  // Where the current stroke began, and its direction once it has counted.
  Vec2 startPos;
  DIRECTION dragDir = DIRECTION::CENTER;
  // Scratches on this box, and in this play.
  int dragCnt = 0;
  int dragCntForTest = 0;
  int earnMiniCoin = 0;
  int openBoxCnt = 0;
  float fullBoxHp = 0;
  float remainBoxHp = 0;
  float attackPower = 1;
  int playTime = 0;
  float deltaTime = 0;
  // Seconds without scratching.
  float checkDragTime = 0;
  bool isGameStart = false;
  bool isOutGame = false;
  Subscriptions throw_;
};

}  // namespace cellworks
