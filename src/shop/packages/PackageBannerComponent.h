#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Label;
class PackageData;
class RewardSlot;

// Advertises the best live event package inside another popup (template "UI/Component/PackageBanner").
class PackageBannerComponent : public Component {
 public:
  // Of the packages that the ladder opens, or of those that the roulette's level does.
  enum class BannerPackageType { E_TIMING, E_ROULETTE };

  // Picks the package and shows itself, or hides. The holder calls it at each of its showings.
  void Init();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnDisable() override { disposables.Clear(); }

 private:
  PackageData* Pick() const;
  void Set(const PackageData& record);
  void OnClickBanner();

  BannerPackageType packageType = BannerPackageType::E_TIMING;
  Ref<Label> Title, Desc;
  std::vector<Ref<RewardSlot>> Slots;
  Ref<Button> mBtn;
  int packageIdx = 0;
  Subscriptions disposables;
};

}  // namespace cellworks
