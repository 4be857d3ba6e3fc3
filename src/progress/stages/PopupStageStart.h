#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;

// The dialogue that introduces a stage's customer. A tap completes the line being typed, or moves to the
// next.
class PopupStageStart : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupStageStart"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnHideAfter() override;

 private:
  void ChangeStep(int step) const;
  void ChangeOrder();
  void nextOrder();
  void onClickSkip();
  void EnableNext(bool enable);

  std::array<Ref<Node>, 2> stepObjs;
  Ref<Animator> stepAni;
  Ref<Label> CharName, MainText, customerName_;
  Ref<Image> TargetImage, customer_;
  Ref<Node> nextHint_;
  Ref<Button> tapArea_;
  // With the customer filled in.
  std::vector<std::string> lines_;
  // From 1.
  int cur_order = 1;
  bool enableNext = false;
  // Further taps must not prolong the pause after a skip.
  bool skipped_ = false;
  Subscriptions typing_;
};

}  // namespace cellworks
