#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/templates/Template.h"

namespace cellworks {

class HUDPackageComponent;

// The left column: an icon for each package on offer, then the VIP offer while its window is open.
class HUDLeft : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUDLeft", true};

  // Runs `Init` on the column, if that has loaded.
  static void Redraw();

  void Init();

  void Bind(Fields& fields) override;

 private:
  HUDPackageComponent& GetCachedObject();
  void UpdateVipTime(int remainTime) const;

  Ref<Node> IconRoot, VIP;
  Template packagePrefab;
  std::vector<Ref<HUDPackageComponent>> cachedComponets;
  Subscriptions vipWindow_;
};

}  // namespace cellworks
