#pragma once

#include <array>

#include "app/ui/UIBase.h"

namespace cellworks {

class Label;
class ScrollView;

// Four links, each of which pays gems the first time that it is followed, and the way to the daily share.
class PopupOneLink : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupOneLink"};

  void Set() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override;

 private:
  struct Line {
    Ref<Button> playBtn;
    Ref<Button> rewardBtn;
    Ref<Label> rewardText;

    void ShowReward(bool waiting) const;
  };

  void OnClickBtn(size_t linkType) const;
  void OnClickShared();
  // Keeps the share line up to date until the popup closes.
  void StartSharedTimer();
  void UpdateSharedTimer() const;

  std::array<Line, 4> links_;
  Line share_;
  Ref<cellworks::ScrollView> ScrollView;
};

}  // namespace cellworks
