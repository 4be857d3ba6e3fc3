#pragma once

#include <string>

#include "engine/core/BigInt.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "state/OwedGrant.h"

namespace cellworks {

class Animator;
class Button;
class Image;
class Label;
class QuestData;
class Slider;

// One quest card. On the panel it follows its quest, and marks it received once it has slid away after the
// reward; as a toast it only shows a step of progress.
class HUDQuestComponent : public Component {
 public:
  enum class QuestState { Idle, Complete, Hide };

  // Forgets the quest. One that was about to be marked received is marked now.
  void Init();
  void Set(int order);
  // Slides in, moves the bar from `prevQuestValue` to what `target` then gives, slides out and runs `onEnd`.
  void SetToast(int order, const BigInt& prevQuestValue, std::function<BigInt()> target, Action onEnd);
  void RefreshText() const;
  bool IsClaimable() const { return state == QuestState::Complete && !BaseNoti; }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // False when the stage has no such quest.
  bool Fill(int order);
  void UpdateSlider(const BigInt& value);
  void PlayRestingClip() const;
  void OnClickComp();
  void Hide();
  void MarkReceived();
  void OnClipEnd(const std::string& clip);
  Task NotificationAniBegin();
  void NotificationAniEnd();

  Ref<Image> questBg, questIcon, questBaseIcon, RewardIcon, RewardIcon2;
  Ref<Label> questTitle, questProgressText;
  Ref<Slider> questProgress;
  Ref<Button> BaseBtn;
  Ref<Animator> QuestAnimator;

  Ref<QuestData> record_;
  // The saved debt of the shown quest's mark, once its reward has been taken.
  OwedGrant mark_;
  int questOrder = -1;
  BigInt MaxValue;
  QuestState state = QuestState::Idle;
  bool BaseNoti = false;
  std::function<BigInt()> toastTarget_;
  Action EndNoti;
  Subscriptions disposables;
};

}  // namespace cellworks
