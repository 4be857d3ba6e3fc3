#pragma once

#include <boost/describe/enum.hpp>

namespace cellworks {

BOOST_DEFINE_ENUM_CLASS(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                        OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InBack, OutBack, InOutBack,
                        OutBounce, InOutBounce)

// Maps progress from 0 to 1 onto the curve; both ends are exact.
float Eased(Ease ease, float t);

}  // namespace cellworks
