/*
 * Plays a short typed dialogue in two scenes for the stage in play. OnShowBefore fills in the
 * pictures and loads the lines, ChangeOrder types one of them, and each tap either completes it or
 * moves on. The typing and the pause after a skip share typing_, so clearing it stops whichever is
 * running.
 */
#include "progress/stages/PopupStageStart.h"

#include "app/GameRoot.h"
#include "app/sound/SoundPlayer.h"
#include "data/LocalizeExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

using Quv::Tables;

constexpr int kSpeaker = 1;
// The stage whose lines serve every stage.
constexpr int kScriptStage = 1;
// Counted from 1 like cur_order, so the third line opens the second scene.
constexpr int kFirstLineOfSecondScene = 3;
constexpr float kSceneSwitchSeconds = 1.5f;
constexpr float kSecondsPerCharacter = 0.1f;
constexpr float kPauseAfterSkip = 0.25f;

}  // namespace

CELLWORKS_COMPONENT(PopupStageStart);

void PopupStageStart::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, stepObjs, stepAni, CharName, MainText, TargetImage, customer_, customerName_,
                 nextHint_, tapArea_);
}

void PopupStageStart::OnCreate() {
  UIBase::OnCreate();
  tapArea_->Clicked.Connect(this, [this] { enableNext ? nextOrder() : onClickSkip(); });
}

void PopupStageStart::OnShowBefore() {
  UIBase::OnShowBefore();
  SoundPlayer::PlayBGM("bgm_enter");
  const int stage = GameRoot::CurStageIdx();
  const Quv::StageNpcData& npc = Tables::GetTable<Quv::StageNpc>().GetData(stage);
  CharName->SetText(Localized(Tables::GetTable<Quv::Character>().GetData(kSpeaker).name));
  customerName_->SetText(Localized(npc.name));
  customer_->sprite = Config::GetDynamicIcon(FormatText("Customer_{0}", stage));

  // The last room before the bus makes the finished piece.
  const auto rooms = Quv::StageInfoExtension::GetRooms(stage);
  // The bus is the last entry, so with five rooms this takes index 3. The stage needs at least two
  // entries.
  TargetImage->sprite =
      Config::GEtBigFurnitureImg(FormatText("furniture_{0:D3}", rooms.at(rooms.size() - 2)->furiture_idx));

  lines_.clear();
  // Lines are numbered from 1 without gaps: with three loaded it asks for number 4, and the first
  // number that is missing ends the script.
  while (const auto* row =
             Tables::GetTable<Quv::Conversation>().Find(kScriptStage, static_cast<int>(lines_.size()) + 1)) {
    const std::string named = ReplaceAll(Localized(row->text), "{npc_name}", Localized(npc.name));
    lines_.push_back(ReplaceAll(named, "{npc_desc}", Localized(npc.desc)));
  }
  cur_order = 1;
  ChangeStep(0);
  ChangeOrder();
}

void PopupStageStart::OnHideAfter() {
  // Stops typing or a pending pause, which would otherwise go on changing a hidden popup.
  typing_.Clear();
  UIBase::OnHideAfter();
  SoundPlayer::PlayBGM("bgm");
}

void PopupStageStart::ChangeStep(int step) const {
  stepObjs[0]->SetActive(step == 0);
  stepObjs[1]->SetActive(step == 1);
  if (step > 0) stepAni->Play("Switch");
}

void PopupStageStart::ChangeOrder() {
  // Drops the previous line's timers first, so that none of them can enable the next tap while
  // this line is typing.
  typing_.Clear();
  EnableNext(false);
  MainText->SetText(lines_.at(cur_order - 1));
  MainText->SetVisibleCharacters(0);
  const auto length = static_cast<float>(MainText->CharacterCount());
  // t runs from 0 to 1. A line of 40 characters takes 4 seconds, and at 0.5 shows 20 of them.
  const auto type = [this, length](float t) { MainText->SetVisibleCharacters(static_cast<int>(length * t)); };
  Animate(typing_, length * kSecondsPerCharacter, type)
      .SetEase(Ease::Linear)
      .SetDelay(cur_order == kFirstLineOfSecondScene ? kSceneSwitchSeconds : 0)
      .OnComplete(this, [this] { EnableNext(true); });
}

void PopupStageStart::nextOrder() {
  // On the last line the two are equal, and the tap closes the dialogue.
  if (std::cmp_greater_equal(cur_order, lines_.size())) return Hide();
  ++cur_order;
  ChangeOrder();
  if (cur_order == kFirstLineOfSecondScene) ChangeStep(1);
}

void PopupStageStart::onClickSkip() {
  if (std::exchange(skipped_, true)) return;
  // This also drops the completion callback of the typing, so the next tap has to be enabled by
  // the timer below. A skip during the scene switch ends the delay too and shows the whole line.
  typing_.Clear();
  MainText->SetVisibleCharacters(-1);
  After(typing_, kPauseAfterSkip, [this] { EnableNext(true); });
}

void PopupStageStart::EnableNext(bool enable) {
  enableNext = enable;
  // Cleared on both calls, so each new line can be skipped again.
  skipped_ = false;
  nextHint_->SetActive(enable);
}

}  // namespace cellworks
