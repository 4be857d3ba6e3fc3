/*
 * Plays flip-book animations on the image of its node. `InitAtlas` must come first, as
 * `InitAnimation` builds its lists from that atlas. `SetAnimation` only records a request, which
 * `OnUpdate` takes up through `Select`. `nowPlayingName` is the animation asked for and
 * `nowPlayData` the one on show, and `switching_` is set while they differ. Later updates add up
 * time and show one frame at a time.
 */
#include "app/animation/SpriteAnimatorComponent.h"

#include <algorithm>

#include "app/animation/SpriteAnimConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"

namespace cellworks::SpriteAnimation {

CELLWORKS_COMPONENT(SpriteAnimatorComponent);

void SpriteAnimatorComponent::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, isUnscaleTime);
  targetImage = GetNode().Get<Image>();
  if (!targetImage) fields.Fail("a sprite animator needs an image on its node");
}

void SpriteAnimatorComponent::InitAtlas(std::string_view atlasName) {
  spriteArray = SpriteAnimConfig::GetSpriteAtlas(atlasName);
  if (spriteArray.empty()) log::Error("There is no atlas \"{}\"", atlasName);
}

void SpriteAnimatorComponent::InitAnimation(std::string_view atlasName, std::string_view state,
                                            bool _isCard) {
  isCard = _isCard;
  SpriteAnimationData animation{.animationName = fmt::format("{}_{}", atlasName, state)};
  if (FindAnimation(animation.animationName)) return;
  // Frames are numbered from 01, as in "x_Idle_1_01", and the first missing number ends the list.
  // Without an atlas the loop does not run and no animation is added.
  while (animation.spriteList.size() < spriteArray.size()) {
    const Sprite* next =
        FindSprite(fmt::format("{}_{:02}", animation.animationName, animation.spriteList.size() + 1));
    if (!next) break;
    animation.SetSpriteFrame(next);
  }
  if (!animation.spriteList.empty()) animationList.push_back(std::move(animation));
}

void SpriteAnimatorComponent::AnimListClear() {
  animationList.clear();
  // This points into the list just cleared.
  nowPlayData = nullptr;
  nowPlayingName.clear();
  switching_ = false;
}

void SpriteAnimatorComponent::PlayCard(const std::string& img) {
  // This also forgets the playing name; otherwise `SetAnimation` would ignore a card that is shown
  // again.
  AnimListClear();
  InitAtlas(img);
  InitAnimation(img, "Idle_1", true);
  InitAnimation(img, "Idle_2", true);
  DeleteAtlas();
  // The second idle plays once, then this starts the first one as a loop.
  Complete = [img](SpriteAnimatorComponent& self) { self.SetAnimation(img + "_Idle_1", true); };
  SetAnimation(img + "_Idle_2", false);
}

SpriteAnimationData* SpriteAnimatorComponent::FindAnimation(std::string_view name) {
  const auto found = std::ranges::find(animationList, name, &SpriteAnimationData::animationName);
  return found == animationList.end() ? nullptr : &*found;
}

void SpriteAnimatorComponent::SetAnimation(std::string_view animationName, bool _isLoop) {
  if (animationName == nowPlayingName) return;
  if (SpriteAnimationData* animation = FindAnimation(animationName)) animation->isLoop = _isLoop;
  Request(std::string(animationName));
}

void SpriteAnimatorComponent::SetAnimation(std::string_view room, std::string_view state, bool _isLoop) {
  SetAnimation(std::string(room).append(state), _isLoop);
}

void SpriteAnimatorComponent::Request(std::string name) {
  nowPlayingName = std::move(name);
  // Asking again for the animation already on show only rewinds it, with no `Select`.
  switching_ = !nowPlayData || nowPlayData->animationName != nowPlayingName;
  frame = 0;
}

void SpriteAnimatorComponent::Select() {
  const SpriteAnimationData* animation = FindAnimation(nowPlayingName);
  // `switching_` stays set, so each update looks again until the animation has been added.
  if (!animation) return;
  nowPlayData = animation;
  switching_ = false;
  // After a completed animation the next one's first frame follows without a pause.
  if (!std::exchange(isComplete, false)) time = 0;
}

void SpriteAnimatorComponent::ShowFrame() const {
  targetImage->sprite = nowPlayData->GetSpriteFrame(frame);
  if (targetImage->sprite) targetImage->SetNativeSize();
}

void SpriteAnimatorComponent::SetFreeze(bool freeze) {
  isFreeze = freeze;
  // `OnUpdate` does not reach `Select` while frozen, so the picture is chosen here.
  if (!nowPlayData) Select();
  if (nowPlayData && nowPlayData->GetSpriteFrame(frame)) ShowFrame();
}

void SpriteAnimatorComponent::Reset(bool timeLoop) {
  if (nowPlayData && !timeLoop) time = 0;
}

void SpriteAnimatorComponent::OnUpdate() {
  if (isFreeze) return;
  if (switching_) return Select();
  if (!nowPlayData) return;
  time += isUnscaleTime ? Time::RealDelta() : Time::Delta();
  if (time < nowPlayData->timeScale) return;

  // An index past the last frame has no sprite, which marks the end.
  if (nowPlayData->GetSpriteFrame(frame)) {
    ShowFrame();
    ++frame;
    time = 0;
  } else if (!nowPlayData->isLoop) {
    isComplete = true;
    Run(Complete, *this);
  } else {
    // `time` is kept, so unless a variant is requested below, the next update shows frame 0
    // through the first branch and moves on to 1.
    frame = 0;
    ShowFrame();
    if (!isCard || Random::Below(20) != 0) return;
    // About one loop in twenty turns "x_Idle_1" into "x_Idle_2". `Request` leaves `isLoop` as it
    // was, so after `PlayCard` the variant plays once and `Complete` brings the first idle back.
    std::string variant = nowPlayingName.substr(0, nowPlayingName.rfind('_')) + "_2";
    if (FindAnimation(variant)) Request(std::move(variant));
  }
}

}  // namespace cellworks::SpriteAnimation
