/*
 * Plays the balloon in two forms: one reward at once, or a list of buffs revealed in turn, with
 * optional text before or after them. Both forms go through Begin and hand the closing callback to
 * a timer. Reveal and ShowMainText switch the same three widgets, so whichever ran last decides
 * what is seen.
 */
#include "world/effects/RoomMultiple.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/sound/SoundPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

constexpr float kRevealInterval = 0.6f;

}  // namespace

CELLWORKS_COMPONENT(RoomMultiple);

void RoomMultiple::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, EffectText, EffectMainText, EffectIcon, ani, obj, ani_time);
}

void RoomMultiple::Begin(Sorting sorting) const {
  GetNode().sorting = sorting;
  ani->speed = 1.3f;
  ani->Play("RoomMultiple");
  SoundPlayer::PlaySound("upgrade");
}

void RoomMultiple::ShowMainText() const {
  EffectMainText->SetActive(true);
  EffectIcon->SetActive(false);
  EffectText->SetActive(false);
}

void RoomMultiple::Reveal(const Sprite* icon, const std::string& amount) const {
  EffectMainText->SetActive(false);
  EffectIcon->SetActive(true);
  EffectIcon->sprite = icon;
  EffectText->SetActive(true);
  EffectText->SetText('x' + amount);
  // Starts from nothing again at each reveal, so that a later buff bounces in like the first.
  obj->SetScale(0);
  ScaleTo(obj, {1, 1}, 0.25f).SetEase(Ease::InOutBounce);
}

void RoomMultiple::Show(int rewardType, int rewardIdx, const BigInt& rewardValue, const Step& startAction,
                        Action finishCallback) {
  Begin({SortingLayer::Popup, 10002});
  After(this, ani_time, std::move(finishCallback));
  Reveal(Config::GetRewardIcon(rewardType, rewardIdx), Quv::Utility::CalculateMoneyToString(rewardValue));
  Run(startAction, EffectIcon);
}

void RoomMultiple::Show(const std::string& Title, std::vector<Config::buffInfo> buff,
                        std::vector<Step> startAction, const std::string& FirstText, Action finishCallback) {
  const auto count = static_cast<float>(buff.size());
  // The last step goes with the text, so it is taken before the resize cuts or pads the list to
  // one step per buff. With one buff and two steps, step 0 goes with the buff and step 1 with the
  // text.
  const Step textStep = startAction.empty() ? nullptr : startAction.back();
  startAction.resize(buff.size());
  Begin({SortingLayer::Ingame, 50});
  After(this, ani_time + (count + 1) * 0.45f, std::move(finishCallback));

  EffectMainText->SetText(FirstText.empty() ? Title : FirstText);
  if (!Title.empty()) {
    After(this, count * kRevealInterval, [this, textStep] {
      ShowMainText();
      ani->Play("RoomMultiple_Auto");
      Run(textStep, nullptr);
    });
  }
  if (!FirstText.empty()) {
    ShowMainText();
    Run(textStep, nullptr);
  }

  // A first text keeps the balloon for one interval, so the buffs follow at 0.6 and 1.2 seconds;
  // without it they come at 0 and 0.6.
  float delay = FirstText.empty() ? 0 : kRevealInterval;
  for (size_t i = 0; i < buff.size(); ++i, delay += kRevealInterval) {
    // Copies the buff and its step, because both lists are gone when the timer fires.
    const Action reveal = [this, shown = buff[i], step = startAction[i]] {
      const auto iconOf = GameRoot::isEventMode ? Config::EvtBuffIcon : Config::BuffIcon;
      Reveal(Config::GetDynamicIcon(iconOf(shown.buffType)), FormatText("{0}", shown.buffValue / 100.0));
      Run(step, EffectIcon);
    };
    delay > 0 ? After(this, delay, reveal) : reveal();
  }
}

}  // namespace cellworks
