#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class HUDVIPComponent;

// The right column: the tower in the normal game, and the pass in an event until the player holds one.
class HUDRight : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUDRight", true};

  void Init();
  void RefreshBtn() const;

  void Bind(Fields& fields) override;

 private:
  void UpdatePass(bool isPass) const;

  Ref<HUDVIPComponent> pass, tower;
  Subscriptions disposables;
};

}  // namespace cellworks
