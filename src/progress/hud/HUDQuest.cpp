/*
 * Runs the quest panel for both modes: quest cards on top, then either the stage's progress bar or
 * the event ladder. `Init` rebuilds everything for the current stage and ends in
 * `ChangeQuestLang`, which fills in texts and progress. When a quest's reward is received, its
 * card moves on to the next quest or disappears, and the progress is drawn again.
 */
#include "progress/hud/HUDQuest.h"

#include "app/GameRoot.h"
#include "app/ui/ToastMessagePopup.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "progress/hud/HUDQuestComponent.h"
#include "progress/quests/QuestSystem.h"
#include "progress/stages/PopupStageClear.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Seconds between enabling the panel and its entrance animation; each enable starts a new wait.
constexpr float kShowDelay = 1.8f;

bool HasNextStage() {
  return Quv::StageInfoExtension::GetNextStageIdx(GameRoot::Instance().UserData.StageIdx.Get()) > 0;
}

int QuestsNeeded() {
  return Quv::Tables::GetTable<Quv::StageClear>().GetData(GameRoot::CurStageIdx()).quest_clear;
}

}  // namespace

CELLWORKS_COMPONENT(HUDQuest);

void HUDQuest::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, EndTrans, HUDFrame, panelAnimator_, StageText, questComponents, QuestProgressObj,
                 clearObj, QuestAllClearObj, nextStageBtn, clearText_);
  CELLWORKS_BIND(fields, questProgress, questProgressText, questProgressBarPrefab, questProgressBars);
  CELLWORKS_BIND(fields, eventQuestProgress, EventProgressValue, RemainEventTime, eventProgressStepPrefab,
                 eventQuestProgressBars, eventTimer_, eventProgressBtn, eventRewardIcon);
  CELLWORKS_BIND(fields, CardRewardRoot, CardRewardBg, CardRewardIcon, CardRewardFrame);
}

void HUDQuest::OnCreate() {
  UIBase::OnCreate();
  nextStageBtn->Clicked.Connect(this,
                                [this] { GameRoot::isEventMode ? OpenLadderStep() : OpenClearPopup(); });
  eventProgressBtn->Clicked.Connect(this, OpenEventInfoPopup);
}

void HUDQuest::OnEnable() {
  UIBase::OnEnable();
  After(this, kShowDelay, [this] { ShowHUDQuest(); });
}

void HUDQuest::ShowHUDQuest() const {
  panelAnimator_->SetTrigger("Ingame_TopHUD_Show");
}

void HUDQuest::Init() {
  // Both sets go before anything is rebuilt, as old handlers would otherwise move cards or redraw
  // the ladder for the previous stage.
  disposables.Clear();
  eventDisposables.Clear();
  const bool inEvent = GameRoot::isEventMode;
  // Slot 0 holds the stage's progress, slot 1 the event ladder's. The drawing code relies on the
  // same order.
  QuestProgressObj[0]->SetActive(!inEvent);
  QuestProgressObj[1]->SetActive(inEvent);
  eventTimer_->SetActive(false);
  clearObj->SetActive(false);
  // `SetProgress` may have greyed the sign, while the ladder code never touches that flag, so it
  // is reset here for events.
  clearObj->greyscale = false;
  QuestAllClearObj->SetActive(false);
  HUDFrame->sprite = Config::GetDynamicIcon(
      inEvent ? FormatText("Dynamic_Frame_PopupInnerSub_Event{0:D2}", GameRoot::OpenEventTheme())
              : "Dynamic_Frame_PopupInnerSub");

  for (const Ref<HUDQuestComponent>& card : questComponents) {
    card->Init();
    card->SetActive(false);
  }
  int shown = 0;
  // The loop walks a copy, so changes to the live orders made while quests are being set up cannot
  // disturb it.
  for (const int order : std::array(GameRoot::Instance().UserData.CurQuestActiveOrders())) {
    // Orders without a record take no card. If the second of three has none, the other two fill
    // cards 0 and 1 without a gap.
    if (!QuestSystem::RecordOf(order)) continue;
    questComponents.at(shown)->SetActive(true);
    QuestReset(shown++, order);
  }

  if (inEvent) {
    InitLadder();
  } else {
    // The marks divide the bar between its ends: five quests need four marks, at 1/5 to 4/5.
    SpreadMarks(*questProgressBars, questProgressBarPrefab, QuestsNeeded() - 1);
  }
  // Has to come last, because drawing the ladder colours and scales the marks that were laid out
  // just above.
  ChangeQuestLang();
}

void HUDQuest::ChangeQuestLang() {
  // An event stage's number means nothing to the player.
  StageText->SetText(GameRoot::isEventMode ? Localized("str_event_stage")
                                           : Localized("str_stage_no", GameRoot::CurStageIdx()));
  for (const Ref<HUDQuestComponent>& card : questComponents) card->RefreshText();
  GameRoot::isEventMode ? DrawLadder() : SetProgress();
}

void HUDQuest::SpreadMarks(Node& holder, Template mark, int count) {
  while (holder.ChildCount() < count) mark.Instantiate(holder);
  // Marks are kept for reuse: missing ones are added and surplus ones hidden, so a count of zero
  // or less hides them all. Three marks are anchored at 0.25, 0.5 and 0.75 of the width.
  for (int i = 0; i < holder.ChildCount(); ++i) {
    Node& node = *holder.Child(i);
    node.SetActive(i < count);
    if (i < count) node.anchorMin.x = node.anchorMax.x = Fraction(i + 1, count + 1);
  }
}

void HUDQuest::QuestReset(int compIdx, int questOrder) {
  const Ref<QuestData> record = QuestSystem::RecordOf(questOrder);
  if (!record) return;
  questComponents.at(compIdx)->Set(questOrder);
  // The handler keeps the card index but is tied to this order's record; the next quest gets a
  // subscription of its own through the recursive call.
  record->ReceviedProperty.Subscribe(disposables, [this, compIdx, questOrder](bool received) {
    if (!received) return;
    // `NextQuest` answers with a slot in the active orders, not with an order, so the order is
    // read from that slot. A negative value in either place means that no quest follows and the
    // card is hidden.
    const int slot = QuestSystem::NextQuest(questOrder);
    const int next = slot < 0 ? -1 : GameRoot::Instance().UserData.CurQuestActiveOrders().at(slot);
    if (next >= 0) {
      QuestReset(compIdx, next);
    } else {
      questComponents.at(compIdx)->SetActive(false);
    }
    SetProgress();
  });
}

void HUDQuest::SetProgress() const {
  // Cards report received rewards in events too, but there the ladder owns the progress views.
  if (GameRoot::isEventMode) return;
  const int received = QuestSystem::ReceivedCount();
  const int needed = QuestsNeeded();
  questProgress->SetValue(Fraction(received, needed));
  questProgressText->SetText(ProgressText(std::to_string(received), std::to_string(needed)));

  // With 7 of 10 received the bar stands at 0.7; at 10 the clear sign takes its place.
  const bool cleared = received >= needed;
  QuestProgressObj[0]->SetActive(!cleared);
  clearObj->SetActive(cleared);
  // The sign is grey when no stage follows, but the button still answers, with the toast from
  // `OpenClearPopup`.
  clearObj->greyscale = !HasNextStage();
  clearText_->SetText(Localized("str_move_to_next"));
  // A stage can be cleared before all its quests are done, so this sign also needs the received
  // count to equal the number of records. `std::cmp_equal` compares the signed count with the
  // unsigned size without converting either.
  QuestAllClearObj->SetActive(cleared &&
                              std::cmp_equal(received, GameRoot::Instance().UserData.QuestData.size()));
}

std::string HUDQuest::ProgressText(std::string_view value, std::string_view target) {
  return FormatText("<color=#FFF164>{0}</color>/{1}", value, target);
}

void HUDQuest::OpenClearPopup() {
  if (!HasNextStage()) return ShowToast("str_new_stage_coming");
  Screens().OpenUI<PopupStageClear>(this, [](PopupStageClear& popup) { popup.Init(); });
}

}  // namespace cellworks
