#pragma once

#include <array>
#include <vector>

#include "app/ui/UIBase.h"
#include "engine/core/BigInt.h"
#include "engine/templates/Template.h"

namespace cellworks {

class HUDQuestComponent;
class Image;
class Label;
class Slider;

// The quest panel: a card for each active quest, under the stage's progress or, in an event, the ladder's.
class HUDQuest : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUDQuest", true};

  // The side columns hang here.
  Ref<Node> EndTrans;

  // Rebuilds the panel for the stage and mode in play.
  void Init();
  // After the language has changed.
  void ChangeQuestLang();
  // Where the ladder's rewards start their flight.
  Vec2 GetEventRewardPos() const { return clearObj->WorldPosition(); }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // Shows `count` copies of `mark`, cutting the holder's width into `count` + 1 equal parts.
  static void SpreadMarks(Node& holder, Template mark, int count);
  void ShowHUDQuest() const;
  void QuestReset(int compIdx, int questOrder);
  void SetProgress() const;
  static std::string ProgressText(std::string_view value, std::string_view target);
  void OpenClearPopup();

  void InitLadder();
  void DrawLadder() const;
  void DrawEventQuestValue(const BigInt& value) const;
  void DrawEventQuestLv(int lv) const;
  void DrawEventTime(int remainTime) const;
  static void OpenLadderStep();
  static void OpenEventInfoPopup();

  Ref<Image> HUDFrame;
  Ref<Animator> panelAnimator_;
  Ref<Label> StageText;
  std::vector<Ref<HUDQuestComponent>> questComponents;
  // The stage's area and the ladder's.
  std::array<Ref<Node>, 2> QuestProgressObj;
  Ref<Node> clearObj, QuestAllClearObj;
  Ref<Button> nextStageBtn;
  Ref<Label> clearText_;
  Subscriptions disposables;

  Ref<Slider> questProgress;
  Ref<Label> questProgressText;
  Template questProgressBarPrefab;
  Ref<Node> questProgressBars;

  Ref<Slider> eventQuestProgress;
  Ref<Label> EventProgressValue, RemainEventTime;
  Template eventProgressStepPrefab;
  Ref<Node> eventQuestProgressBars, eventTimer_, CardRewardRoot;
  Ref<Button> eventProgressBtn;
  Ref<Image> eventRewardIcon, CardRewardBg, CardRewardIcon, CardRewardFrame;
  Subscriptions eventDisposables;
};

}  // namespace cellworks
