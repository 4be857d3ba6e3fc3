#pragma once

#include "app/ui/UIBase.h"
#include "shop/bonuses/Bonus.h"

namespace cellworks {

class Button;

// A popup that offers a bonus for an ad. A VIP gets a button without the ad in its place; everyone else also
// sees a banner that leads to the VIP offer.
class BonusPopup : public Quv::UIBase {
 protected:
  struct VipControls {
    Ref<Button> adBtn;
    Ref<Button> vipBtn;
    Ref<Node> bannerRoot;
    Ref<Button> bannerBtn;
  };

  // Once, at creation. `bannerRef` names the banner in the analytics.
  void UseVipControls(VipControls controls, std::string bannerRef);
  void ShowVipLayout() const;

 private:
  void OnClickVipPopup(const std::string& bannerRef);

  VipControls vip_;
};

}  // namespace cellworks
