/*
 * Switches a bonus popup between its ad layout and its VIP layout, and does so at once when the
 * player returns from the banner's offer as a VIP.
 */
#include "shop/bonuses/BonusPopup.h"

#include "app/services/QuvAnalyticsProp.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"

namespace cellworks {

void BonusPopup::UseVipControls(VipControls controls, std::string bannerRef) {
  // The controls are moved into the member first, so the connection below must go through vip_;
  // the parameter is empty by then.
  vip_ = std::move(controls);
  vip_.bannerBtn->Clicked.Connect(this,
                                  [this, bannerRef = std::move(bannerRef)] { OnClickVipPopup(bannerRef); });
}

void BonusPopup::OnClickVipPopup(const std::string& bannerRef) {
  bonus::OfferVip(Showing(), [this] { ShowVipLayout(); });
  analytics::SendWithStage("m_click_vip", {{"ref", bannerRef}});
}

void BonusPopup::ShowVipLayout() const {
  const bool vip = bonus::IsVip();
  vip_.adBtn->SetActive(!vip);
  vip_.vipBtn->SetActive(vip);
  vip_.bannerRoot->SetActive(!vip);
}

}  // namespace cellworks
