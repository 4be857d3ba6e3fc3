#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

// The VIP offer on its own. It closes once the player has taken it.
class PopupVip : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupVip"};
};

}  // namespace cellworks
