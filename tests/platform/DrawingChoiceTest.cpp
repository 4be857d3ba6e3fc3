/*
 * Checks how the drawing method is chosen from the player's setting and the probed OpenGL
 * renderer, and that the log names the reason. The probe is a lambda that notes whether it was
 * called, since an explicit choice must not run it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/desktop/DrawingChoice.h"

namespace cellworks::platform {
namespace {

TEST(DrawingChoice, OpenGLEmulatedOnTheProcessorIsPassedOverUnlessAskedFor) {
  struct Case {
    std::string_view asked, probed;
    Drawing expected;
    std::string_view logged;
  };
  const Case cases[] = {
      {"", "llvmpipe (LLVM 15.0.6, 256 bits)", Drawing::Software, "llvmpipe"},
      {"", "softpipe", Drawing::Software, "softpipe"},
      {"", "", Drawing::Software, "no OpenGL"},
      {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Drawing::Accelerated, "UHD Graphics"},
      {"accelerated", "llvmpipe (LLVM 15.0.6, 256 bits)", Drawing::Accelerated, "as tests ask"},
      {"software", "NVIDIA GeForce RTX 3060", Drawing::Software, "as tests ask"},
      {"fast", "AMD Radeon RX 6600", Drawing::Accelerated, "\"fast\""},
  };
  for (const Case& c : cases) {
    std::string log;
    // Declared after the string it appends to, so it stops listening before the string is gone.
    const log::Listener listener([&](log::Level, std::string_view line) { log += line; });
    bool probed = false;
    const Drawing drawing = ChooseDrawing(c.asked, "tests", [&] {
      probed = true;
      return std::string(c.probed);
    });
    EXPECT_EQ(drawing, c.expected) << c.asked << " " << c.probed;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // An unknown word such as "fast" is logged and then treated like no setting, so it does probe.
    EXPECT_EQ(probed, c.asked != "software" && c.asked != "accelerated")
        << "the probe is only asked when needed";
  }
}

}  // namespace
}  // namespace cellworks::platform
