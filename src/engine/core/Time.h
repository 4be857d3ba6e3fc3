#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace cellworks {

// Frame time. Game time is scaled; real time is not. Both stand still between frames.
class Time : public Service<Time> {
 public:
  // A longer frame counts as this long, so that a stall cannot skip whole animations.
  static constexpr float kLongestFrame = 1.0f / 3;

  static float Delta() { return Instance().delta_; }
  static float RealDelta() { return Instance().realDelta_; }
  static double Now() { return Instance().now_; }
  static double RealNow() { return Instance().realNow_; }
  static int64_t Frame() { return Instance().frame_; }
  static float Scale() { return Instance().scale_; }
  static void SetScale(float scale) { Instance().scale_ = scale; }

  void BeginFrame(float seconds) {
    realDelta_ = seconds < kLongestFrame ? seconds : kLongestFrame;
    delta_ = realDelta_ * scale_;
    realNow_ += realDelta_;
    now_ += delta_;
    ++frame_;
  }

 private:
  float scale_ = 1;
  float delta_ = 0;
  float realDelta_ = 0;
  double now_ = 0;
  double realNow_ = 0;
  int64_t frame_ = 0;
};

}  // namespace cellworks
