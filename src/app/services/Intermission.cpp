/*
 * Runs a count-down over the game and reports whether it was left to finish. Play wires the ways
 * to skip and starts the CountDown task; the two share only `skipped_`, which the task reads once
 * a frame.
 */
#include "app/services/Intermission.h"

#include <cmath>

#include "data/LocalizeExtension.h"
#include "engine/core/Saturate.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace cellworks {
namespace {

constexpr float kRewardedSeconds = 5;
constexpr float kInterstitialSeconds = 2;

}  // namespace

CELLWORKS_COMPONENT(Intermission);

void Intermission::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, countdown_, progress_, skipBtn_);
}

void Intermission::Play(bool rewarded, Ended onEnded) {
  skipBtn_->SetActive(rewarded);
  // The back key is captured for an interstitial too, but there this stores false, so the press
  // has no effect.
  const auto skip = [this, rewarded] { skipped_ = rewarded; };
  skipBtn_->Clicked.Connect(this, skip);
  Input::Instance().CaptureBack(this, skip);
  StartTask(this, CountDown(rewarded, std::move(onEnded)));
}

Task Intermission::CountDown(bool rewarded, Ended onEnded) {
  const float length = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  const std::string format = Localized(rewarded ? "str_ad_reward_in" : "str_ad_back_in");
  for (float left = length; left > 0 && !skipped_; left -= Time::RealDelta()) {
    // Rounding up keeps the text from reaching 0: with 4.2 of 5 seconds left it reads 5, and the
    // progress is 0.16.
    countdown_->SetText(FormatText(format, Saturate32(std::ceil(left))));
    progress_->SetValue(1 - left / length);
    co_await NextFrame();
  }
  GetNode().Destroy();
  onEnded(!skipped_);
}

}  // namespace cellworks
