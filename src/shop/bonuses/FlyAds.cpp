/*
 * Moves the flyer from left to right across the screen by a progress value that grows with each
 * frame. Show resets the flight, a tap opens the offer, which pauses it, and reaching the right
 * end hides the flyer and starts the wait for the next.
 */
#include "shop/bonuses/FlyAds.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Particles.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/bonuses/PopupAdsCurrency.h"

namespace cellworks {

CELLWORKS_COMPONENT(FlyAds);

std::string FlyAds::ClipName() {
  return GameRoot::isEventMode ? FormatText("Fly_Money_Event_{0:D2}", GameRoot::OpenEventTheme())
                               : "Fly_Money";
}

void FlyAds::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, figure_, clickBtn, ObjectWidth, normalMoneyMat, eventMoneyMat, moneyParticle);
}

void FlyAds::OnCreate() {
  clickBtn->Clicked.Connect(this, [this] { OnClick(); });
}

void FlyAds::Show() {
  progress_ = 0;
  paused_ = false;
  // Placed before it is activated, so that it does not appear for a moment where the last flight
  // ended.
  Place();
  moneyParticle->SetSprite(GameRoot::isEventMode ? eventMoneyMat : normalMoneyMat);
  SetActive(true);
  figure_->Play(ClipName());
}

void FlyAds::OnUpdate() {
  if (paused_) return;
  // With a flight time of 10 seconds, a frame of 0.02 seconds adds 0.002. The lower limit of 1
  // prevents a division by zero when the setting is 0.
  progress_ +=
      Time::Delta() / static_cast<float>(std::max(1, GameRoot::Instance().FlyADSystem.fly_ads_flytime));
  Place();
  if (progress_ >= 1) EndPos();
}

void FlyAds::Place() const {
  const Rect screen = Scene::ScreenRect();
  // On a screen from 0 to 1000 with a width of 200, the flight runs from -200 to 1200 and is at
  // 500 halfway.
  const float x = Lerp(screen.min.x - ObjectWidth, screen.max.x + ObjectWidth, Clamp01(progress_));
  GetNode().SetWorldPosition({x, GetNode().WorldPosition().y});
}

void FlyAds::EndPos() {
  SetActive(false);
  // The wait counts from the end of the flight, so a slow flight does not shorten the pause after
  // it.
  GameRoot::Instance().FlyADSystem.ResetCoolTime(false);
}

void FlyAds::OnClick() {
  Screens().OpenUI<PopupAdsCurrency>(this, [this](PopupAdsCurrency& offer) { offer.Set(*this); });
}

}  // namespace cellworks
