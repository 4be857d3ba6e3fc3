/*
 * Runs a quest card from the ends of its animator clips. On the panel, `Set` loads the quest and
 * subscribes to its value, `UpdateSlider` turns that value into Idle or Complete, and a click
 * opens the popup whose callback stores the mark's debt and starts the slide out; the end of
 * "Hide" then marks the quest. As a toast, the card runs from "Show Toast" through a timed filling
 * of the bar to one of the hide clips, whose end runs `EndNoti`. Both uses load the quest through
 * `Fill`, and `disposables` holds what belongs to the shown quest alone.
 */
#include "progress/hud/HUDQuestComponent.h"

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "progress/quests/PopupQuest.h"
#include "progress/quests/QuestLook.h"
#include "progress/quests/QuestSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr float kToastFillSeconds = 0.8f;
constexpr float kToastHoldSeconds = 1.2f;
constexpr int kLastFunnelStage = 3;

void ReportQuestClear(int order) {
  const int stage = GameRoot::Instance().UserData.StageIdx.Get();
  if (stage <= kLastFunnelStage) {
    analytics::SendToAll(FormatText("m_funnel_stage{0}_quest{1}_clear", stage, order));
  }
  analytics::Send(
      "m_quest_clear",
      {{"stage", FormatText("{0:D3}", stage)}, analytics::Season(), {"order", std::to_string(order)}});
}

}  // namespace

CELLWORKS_COMPONENT(HUDQuestComponent);

void HUDQuestComponent::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, questBg, questIcon, questBaseIcon, RewardIcon, RewardIcon2, questTitle,
                 questProgressText, questProgress, BaseBtn, QuestAnimator);
}

void HUDQuestComponent::OnCreate() {
  BaseBtn->Clicked.Connect(this, [this] { OnClickComp(); });
  QuestAnimator->Finished.Connect(this, [this](const std::string& clip) { OnClipEnd(clip); });
}

void HUDQuestComponent::OnEnable() {
  // "Hide" is played again for a card still waiting to be marked, because the end of that clip is
  // what leads to `MarkReceived`.
  if (!BaseNoti) QuestAnimator->Play(state == QuestState::Hide ? "Hide" : "Show");
}

void HUDQuestComponent::Init() {
  // Has to come before the resets, since marking reads the record, the order and the debt of the
  // old quest.
  if (state == QuestState::Hide) MarkReceived();
  disposables.Clear();
  state = QuestState::Idle;
  questOrder = -1;
  record_ = nullptr;
  mark_ = {};
  EndNoti = nullptr;
}

void HUDQuestComponent::Set(int order) {
  if (!Fill(order)) return;
  QuestAnimator->Play("Show");
  record_->QvProperty.Subscribe(disposables, [this](const BigInt& value) { UpdateSlider(value); });
}

void HUDQuestComponent::SetToast(int order, const BigInt& prevQuestValue, std::function<BigInt()> target,
                                 Action onEnd) {
  // Set before `UpdateSlider` runs, so that a toast moves its bar without taking on a claimable
  // state.
  BaseNoti = true;
  toastTarget_ = std::move(target);
  EndNoti = std::move(onEnd);
  Fill(order);
  // Puts the bar at the old value, which `NotificationAniBegin` later reads back as its starting
  // point.
  UpdateSlider(prevQuestValue);
  QuestAnimator->Play("Show Toast");
}

// The old quest's subscriptions go first, even when the result is false, so its values cannot
// reach a card that has moved on.
bool HUDQuestComponent::Fill(int order) {
  disposables.Clear();
  state = QuestState::Idle;
  questOrder = order;
  GetNode().SetContent(order);
  record_ = QuestSystem::RecordOf(order);
  mark_ = {};
  questBg->sprite = Config::GetDynamicIcon(
      GameRoot::isEventMode ? FormatText("Dynamic_Frame_QuestItem_Event{0:D2}", GameRoot::EnteredEventTheme())
                            : "Dynamic_Frame_QuestItem_Normal");
  const Quv::StageQuestData* row = QuestSystem::RowOf(order);
  if (!record_ || !row) return false;

  RefreshText();
  quest_look::ShowIcons(*questIcon, *questBaseIcon, *row);
  RewardIcon->sprite = RewardIcon2->sprite = quest_look::RewardIcon(*row);
  MaxValue = row->quest_value;
  return true;
}

void HUDQuestComponent::RefreshText() const {
  if (const Quv::StageQuestData* row = QuestSystem::RowOf(questOrder)) {
    questTitle->SetText(
        quest_look::Text(Quv::Tables::GetTable<Quv::QuestType>().GetData(row->quest_type).title, *row));
  }
}

void HUDQuestComponent::UpdateSlider(const BigInt& value) {
  questProgress->SetValue(quest_look::Fill(value, MaxValue));
  questProgressText->SetText(quest_look::Progress(value, MaxValue));
  // Hide is final until the next `Fill` or `Init`: a value that changes during the slide out must
  // not bring the card back to rest.
  if (BaseNoti || state == QuestState::Hide) return;

  // A recounted value can fall below the target again.
  state = value >= MaxValue ? QuestState::Complete : QuestState::Idle;
  // During "Show" only the state is noted; the end of that clip picks the resting clip from it.
  if (QuestAnimator->CurrentState() != "Show") PlayRestingClip();
}

void HUDQuestComponent::PlayRestingClip() const {
  QuestAnimator->SetTrigger(state == QuestState::Complete ? "Complete" : "Idle");
}

void HUDQuestComponent::OnClickComp() {
  if (BaseNoti || state == QuestState::Hide) return;
  Screens().OpenUI<PopupQuest>(this, [this](PopupQuest& popup) {
    // The callback belongs to this quest: the card may show another by the time it runs.
    popup.Set(questOrder, Guard(disposables, [this](const OwedGrant& mark) {
                // The debt is stored before the slide starts, as the end of "Hide" claims it.
                mark_ = mark;
                Hide();
              }));
  });
}

void HUDQuestComponent::Hide() {
  state = QuestState::Hide;
  QuestAnimator->SetTrigger("Hide");
}

// Reached from the end of "Hide" and from `Init`; the received flag stops a second call, so the
// clear is reported and claimed once.
void HUDQuestComponent::MarkReceived() {
  if (!record_ || record_->ReceviedProperty.Get()) return;
  ReportQuestClear(questOrder);
  // The debt ends with the mark, so that a kill keeps one of the two.
  GameRoot::Instance().UserData.SaveTogether([&] {
    std::exchange(mark_, {}).Claim();
    record_->ReceviedProperty.Set(true);
  });
}

void HUDQuestComponent::OnClipEnd(const std::string& clip) {
  if (clip == "Show") {
    PlayRestingClip();
  } else if (clip == "Hide") {
    MarkReceived();
  } else if (clip == "Show Toast") {
    StartTask(disposables, NotificationAniBegin());
  } else if (clip == "Hide Toast" || clip == "Hide ToastComplete") {
    NotificationAniEnd();
  }
}

Task HUDQuestComponent::NotificationAniBegin() {
  // Asked for only after the slide in, so a booking extended in the meantime is still covered.
  const BigInt target = toastTarget_();
  const float from = questProgress->Value();
  const float to = quest_look::Fill(target, MaxValue);
  const Tween filling = Animate(disposables, kToastFillSeconds, [this, from, to](float t) {
    questProgress->SetValue(Lerp(from, to, t));
    // The text follows the bar in whole percents: with a target of 250 and the bar at 0.5, it
    // shows 250 * 50 / 100 = 125.
    const int percent = static_cast<int>(questProgress->Value() * 100);
    questProgressText->SetText(quest_look::Progress(MaxValue * percent / 100, MaxValue));
  });
  co_await filling;
  // Replaces the rounded number with the exact one: 83 of 250 fills 33 percent, which the steps
  // above would show as 82.
  UpdateSlider(target);
  co_await Seconds(kToastHoldSeconds);
  // `to` is 1 only when the target is reached, since `Fill` rounds down.
  QuestAnimator->SetTrigger(to >= 1 ? "Hide_Toast_Complete" : "Hide Toast");
}

void HUDQuestComponent::NotificationAniEnd() {
  // The action may call `SetToast` on this same card, which sets `EndNoti` anew while the old one
  // is still running.
  RunOnce(EndNoti);
}

}  // namespace cellworks
