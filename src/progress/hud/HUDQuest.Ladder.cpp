/*
 * Draws the event's quest ladder in the quest panel: progress to the next step, the row of step
 * marks, the reward and the event's countdown. `HUDQuest::Init` calls `InitLadder` for the marks
 * and subscriptions, and the first drawing follows through `ChangeQuestLang`, which calls
 * `DrawLadder`. After that, changes of value or level redraw what they affect.
 */
#include "progress/hud/HUDQuest.h"
#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "data/GradeColors.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "events/EventManager.h"
#include "events/ladder/PopupEventProgress.h"
#include "events/ladder/PopupEventQuest.h"
#include "progress/quests/QuestLook.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr float kClearedStepScale = 0.3f;
constexpr float kOpenStepScale = 0.2f;

// None once the whole ladder is cleared.
const Quv::EventQuestData* NextStep() {
  // The stored level counts cleared steps, so at level 2 the search is for step 3 of the current
  // stage.
  const int level = GameRoot::Instance().UserData.EventMainQuestLv.Get();
  return Quv::Tables::GetTable<Quv::EventQuest>().Find(GameRoot::CurStageIdx(), level + 1);
}

}  // namespace

void HUDQuest::InitLadder() {
  const auto steps =
      Quv::Tables::GetTable<Quv::EventQuest>().Where(&Quv::EventQuestData::idx, GameRoot::CurStageIdx());
  // One mark per step, so the child index used in `DrawEventQuestLv` is also the step's place on
  // the ladder.
  SpreadMarks(*eventQuestProgressBars, eventProgressStepPrefab, static_cast<int>(steps.size()));

  const GameRoot& game = GameRoot::Instance();
  // Without an open event there is nothing to follow, and the timer stays hidden as `Init` left
  // it.
  if (game.EventManager.current_opend_event_idx < 1) return;
  game.EventManager.EventTimeProperty.Subscribe(eventDisposables,
                                                [this](int remain) { DrawEventTime(remain); });
  game.UserData.EventMainQuestValue.OnChange(eventDisposables,
                                             [this](const BigInt& value) { DrawEventQuestValue(value); });
  // A new level changes the target as well as the marks, so both the value and the level are drawn
  // again.
  game.UserData.EventMainQuestLv.OnChange(eventDisposables, [this] { DrawLadder(); });
}

void HUDQuest::DrawLadder() const {
  const UserDataSystem& player = GameRoot::Instance().UserData;
  DrawEventQuestValue(player.EventMainQuestValue.Get());
  DrawEventQuestLv(player.EventMainQuestLv.Get());
}

void HUDQuest::DrawEventQuestValue(const BigInt& value) const {
  const Quv::EventQuestData* step = NextStep();
  const bool passed = step && value > step->clear_value;
  // With no step left, the progress bar and the clear sign are both hidden, and the return below
  // leaves the old texts untouched.
  QuestProgressObj[1]->SetActive(step && !passed);
  clearObj->SetActive(passed);
  if (!step) return;

  clearText_->SetText(Localized("str_btn_event_quest_clear", step->order));
  eventQuestProgress->SetValue(quest_look::Fill(value, step->clear_value));
  EventProgressValue->SetText(ProgressText(Quv::Utility::CalculateMoneyToString(value),
                                           Quv::Utility::CalculateMoneyToString(step->clear_value)));
}

void HUDQuest::DrawEventQuestLv(int lv) const {
  const Color clearedColor =
      Config::GetColor(FormatText("Event_QuestPink_{0:D2}", GameRoot::EnteredEventTheme()));
  for (int i = 0; i < eventQuestProgressBars->ChildCount(); ++i) {
    Node& marker = *eventQuestProgressBars->Child(i);
    // Marks before the level count as cleared: at level 2 of 4, marks 0 and 1 are larger and
    // coloured, 2 and 3 smaller and black.
    marker.SetScale(i < lv ? kClearedStepScale : kOpenStepScale);
    marker.Get<Image>()->color = i < lv ? clearedColor : Config::GetColor("Default_Black");
  }

  const Quv::EventQuestData* step = NextStep();
  // A card reward has a framed view of its own, coloured by grade; other rewards use the plain
  // icon. When the ladder is finished both are hidden.
  const bool paysCard = step && step->reward_type == Config::Card;
  CardRewardRoot->SetActive(paysCard);
  eventRewardIcon->SetActive(step && !paysCard);
  if (paysCard) {
    const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(step->reward_idx);
    const GradeColors colors = GradeColors::Of(card.grade);
    CardRewardIcon->sprite = Config::GetCardIcon(card.img);
    CardRewardFrame->color = colors.frame;
    CardRewardBg->color = colors.backdrop;
  } else if (step) {
    eventRewardIcon->sprite = Config::GetRewardIcon(step->reward_type, step->reward_idx);
  }
}

void HUDQuest::DrawEventTime(int remainTime) const {
  // The text is written only while time is left, since at zero or below the whole timer is hidden.
  eventTimer_->SetActive(remainTime > 0);
  if (remainTime > 0) RemainEventTime->SetText(Quv::Utility::GetTimeStringFormattingLong(remainTime));
}

void HUDQuest::OpenLadderStep() {
  // The button stays connected after the last step, and the click then does nothing.
  if (NextStep()) Screens().OpenUI<PopupEventQuest>();
}

void HUDQuest::OpenEventInfoPopup() {
  if (GameRoot::isEventMode) Screens().OpenUI<PopupEventProgress>();
}

}  // namespace cellworks
