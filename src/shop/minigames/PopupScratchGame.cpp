/*
 * Turns drag strokes into damage on one box after another until the clock runs out. OnShowBefore
 * resets the play and the start button calls GameStart; from then on OnUpdate counts the seconds,
 * while OnDrag passes counted strokes to Scratch, which opens boxes through NextLevel. isGameStart
 * gates both the clock and the strokes, and isOutGame marks a popup that is about to close. Coins
 * add up in earnMiniCoin and reach the user data only in ShowGameResult.
 */
#include "shop/minigames/PopupScratchGame.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/SecondTick.h"
#include "app/sound/SoundPlayer.h"
#include "data/DefineExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

constexpr int kStrokeLength = 300;
constexpr int kDamageLooks = 7;
constexpr int kStarterCard = 51001;
constexpr float kHintDelay = 1;
constexpr float kClosingDelay = 1;

// Boxes count from 1; those beyond the table repeat its last row.
const Quv::MinigameData& Box(int number) {
  // With 20 rows, box 25 reads row 20. The row count serves as the highest key, so the keys have
  // to run from 1 without gaps.
  const auto& boxes = Quv::Tables::GetTable<Quv::Minigame>();
  return boxes.GetData(std::min(number, static_cast<int>(boxes.DataList().size())));
}

// Stages 1 and 2 stay at 100. With an addition of 10, stage 5 counts 3 later stages and gets 130.
float StagePercent() {
  const int laterStages = std::max(GameRoot::Instance().UserData.StageIdx.Get() - 2, 0);
  return 100 +
         static_cast<float>(laterStages) * static_cast<float>(DefineValue("minigame_stage_hp_additional"));
}

// A player without a minigame card is given one.
float ScratchPower() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const auto isMinigameCard = [](const ManagerData& card) {
    return Quv::Tables::GetTable<Quv::Card>().GetData(card.ManagerIdx).bonus_type ==
           Config::Increase_Minigame_Stat;
  };
  if (!user.ManagerData.Find(isMinigameCard)) user.SetReward(Config::Card, kStarterCard, 1);
  // A second search, since the grant above may have added the card; if there is still none, a
  // scratch has power 1.
  const Ref<ManagerData> card = user.ManagerData.Find(isMinigameCard);
  return card ? static_cast<float>(BuffManager::GetCardBuff(card->ManagerIdx, -1).buffValue) : 1;
}

const Sprite* DamageLook(int look) {
  return Config::GetMiniGameImg(FormatText("box_scratch_{0}", look));
}

}  // namespace

CELLWORKS_COMPONENT(PopupScratchGame);

void PopupScratchGame::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, views, catAni, boxShake, startBtn, furnitureImg, boxImg, ThrowFurnitureImg,
                 HPProgress);
  CELLWORKS_BIND(fields, openCntTxt, remainTimeTxt, dragCntText, totalEarnCntText, rewardCntTxt);
  CELLWORKS_BIND(fields, scratchEffect, boxScratchEffect, DraggingNotiObj, coinImg);
}

void PopupScratchGame::OnCreate() {
  UIBase::OnCreate();
  startBtn->Clicked.Connect(this, [this] {
    if (isOutGame || !ActOnce()) return;
    SetIdlemode();
    GameStart();
  });
}

void PopupScratchGame::OnShowBefore() {
  UIBase::OnShowBefore();
  SoundPlayer::PlayBGM("bgm_mini");
  isGameStart = isOutGame = false;
  earnMiniCoin = openBoxCnt = 0;
  deltaTime = 0;
  playTime = DefineValue("minigame_limit_time");
  attackPower = ScratchPower();
  SetUpBox();
  SetScratching(false);

  throw_.Clear();
  ThrowFurnitureImg->SetActive(false);
  DraggingNotiObj->SetActive(false);
  boxImg->sprite = DamageLook(1);
  HPProgress->SetValue(1);
  totalEarnCntText->SetText("0");
  dragCntText->SetText("0");
  remainTimeTxt->SetText(std::to_string(playTime));
  openCntTxt->SetText("Lv.1");
  SetInfo();
}

void PopupScratchGame::SetInfo() const {
  // The room before the bus finishes the piece.
  const auto rooms = Quv::StageInfoExtension::GetRooms(GameRoot::CurStageIdx() - 1);
  if (rooms.size() < 2) return;
  const Sprite* piece =
      Config::GEtBigFurnitureImg(FormatText("furniture_{0:D3}", rooms[rooms.size() - 2]->furiture_idx));
  for (const Ref<Image>& image : {furnitureImg, ThrowFurnitureImg}) {
    image->sprite = piece;
    image->SetNativeSize();
  }
}

void PopupScratchGame::SetIdlemode() const {
  views->Play("Idle");
}

void PopupScratchGame::GameStart() {
  dragCnt = dragCntForTest = 0;
  checkDragTime = 0;
  isGameStart = true;
}

void PopupScratchGame::Hide() {
  // The exchange sets the flag and reads its old value, so a repeated call schedules no second
  // closing. A popup that is not shown leaves the flag alone.
  if (!IsShown() || std::exchange(isOutGame, true)) return;
  After(Showing(), kClosingDelay, [this] {
    isGameStart = false;
    SoundPlayer::PlayBGM("bgm");
    Close();
  });
}

void PopupScratchGame::OnUpdate() {
  if (!isGameStart) return;
  // The effect is active while a drag lasts, so only idle time adds up towards the hint.
  checkDragTime = scratchEffect->IsActive() ? 0 : checkDragTime + Time::Delta();
  DraggingNotiObj->SetActive(checkDragTime > kHintDelay);
  if (fullBoxHp > 0) HPProgress->SetValue(1 - remainBoxHp / fullBoxHp);

  if (!SecondHasPassed(deltaTime)) return;
  remainTimeTxt->SetText(std::to_string(--playTime));
  if (playTime <= 0) ShowGameResult();
}

void PopupScratchGame::SetScratching(bool scratching) {
  dragDir = DIRECTION::CENTER;
  scratchEffect->SetActive(scratching);
  boxScratchEffect->SetActive(scratching);
  boxShake->Play(scratching ? "Shake" : "Still");
  catAni->Play(scratching ? "Attack" : "Idle");
}

void PopupScratchGame::OnDragBegin(const PointerEvent& event) {
  startPos = event.position;
  SetScratching(true);
}

void PopupScratchGame::OnDrag(const PointerEvent& event) {
  if (!isGameStart) return;
  scratchEffect->SetWorldPosition(event.position);
  const DIRECTION direction = Quv::Utility::GetDirectionEightWay(startPos, event.position, kStrokeLength);
  // A direction counts once until it changes. CENTER is a change too: it moves the start and lets
  // the same direction count again, but is no scratch itself.
  if (direction == dragDir) return;
  dragCntText->SetText(std::to_string(dragCntForTest));
  startPos = event.position;
  dragDir = direction;
  if (direction != DIRECTION::CENTER) Scratch();
}

void PopupScratchGame::Scratch() {
  ++dragCnt;
  ++dragCntForTest;
  SoundPlayer::PlaySound(FormatText("minigame_scratch{0}", Random::Between(1, 3)));
  remainBoxHp = fullBoxHp - attackPower * static_cast<float>(dragCnt);
  // Finds the lowest seventh that the rest lies under. With 70 of 100 left, the fifth share of
  // about 71.4 is the first above it, giving look 3; with 10 left it is the first share and look
  // 7.
  for (int share = 1; share <= kDamageLooks; ++share) {
    if (remainBoxHp < fullBoxHp / kDamageLooks * static_cast<float>(share)) {
      boxImg->sprite = DamageLook(kDamageLooks + 1 - share);
      break;
    }
  }
  if (remainBoxHp <= 0) NextLevel();
}

void PopupScratchGame::SetUpBox() {
  dragCnt = 0;
  fullBoxHp = remainBoxHp = static_cast<float>(Box(openBoxCnt + 1).hp) * StagePercent() / 100;
}

void PopupScratchGame::NextLevel() {
  // Counting up first makes Box read the box just opened; SetUpBox then takes the one after it.
  // Damage beyond zero is not carried over.
  earnMiniCoin = Saturate32(int64_t{earnMiniCoin} + Box(++openBoxCnt).reward_count);
  SetUpBox();
  openCntTxt->SetText(std::to_string(openBoxCnt + 1));
  ThrowFurniture();
}

void PopupScratchGame::ThrowFurniture() {
  const Ref<Node> piece = ThrowFurnitureImg->GetNode();
  piece->SetLocalPosition(furnitureImg->GetNode().LocalPosition());
  piece->SetScale(2);
  piece->SetActive(true);
  // A box that opens during the flight starts it anew.
  throw_.Clear();
  // Join shrinks the piece during its flight, then the coin swells and settles, 0.8 s in all. The
  // callback reads earnMiniCoin on landing, so a restarted flight still shows the full sum.
  Sequence(throw_)
      .Append(MoveWorld(piece, coinImg->WorldPosition(), 0.5f).SetEase(Ease::InQuad))
      .Join(ScaleTo(piece, {0.5f, 0.5f}, 0.5f))
      .Append(ScaleTo(coinImg, {1.2f, 1.2f}, 0.2f))
      .Append(ScaleTo(coinImg, {1, 1}, 0.1f))
      .AppendCallback([this, piece] {
        piece->SetActive(false);
        totalEarnCntText->SetText(std::to_string(earnMiniCoin));
      });
}

void PopupScratchGame::ShowGameResult() {
  // Stops OnUpdate from coming here again, so the coins are granted once per play.
  isGameStart = false;
  SetScratching(false);
  views->SetTrigger("Result");
  GameRoot::Instance().UserData.SetReward(Config::Currency, Config::MINIGAME_COIN_IDX, earnMiniCoin);
  rewardCntTxt->SetText(std::to_string(earnMiniCoin));
}

}  // namespace cellworks
