/*
 * Registers the VIP popup, which adds no behaviour to its base.
 */
#include "shop/window/PopupVip.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupVip);

}  // namespace cellworks
