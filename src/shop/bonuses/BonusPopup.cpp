#include "shop/bonuses/BonusPopup.h"

#include "app/services/QuvAnalyticsProp.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"

namespace cellworks {

void BonusPopup::UseVipControls(VipControls controls, std::string bannerRef) {
  vip_ = std::move(controls);
  OnTap(vip_.bannerBtn, [this, bannerRef = std::move(bannerRef)] {
    bonus::OfferVip(showing_, [this] { ShowVipLayout(); });
    analytics::SendWithStage("m_click_vip", {{"ref", bannerRef}});
  });
}

void BonusPopup::OnTap(const Ref<Button>& button, Action action) {
  button->Clicked.Connect(this, [this, action = std::move(action)] {
    if (showing_.IsOpen()) action();
  });
}

void BonusPopup::ShowVipLayout() {
  const bool vip = bonus::IsVip();
  vip_.adBtn->SetActive(!vip);
  vip_.vipBtn->SetActive(vip);
  vip_.bannerRoot->SetActive(!vip);
}

void BonusPopup::OnShowBefore() {
  UIBase::OnShowBefore();
  showing_.Begin();
}

void BonusPopup::OnHideBefore() {
  UIBase::OnHideBefore();
  showing_.End();
}

}  // namespace cellworks
