#pragma once

#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace cellworks {

class Image;
class Sprite;

namespace SpriteAnimation {

struct SpriteAnimationData {
  std::string animationName;
  // Seconds a frame.
  float timeScale = 0.05f;
  bool isLoop = false;
  std::vector<const Sprite*> spriteList;

  // None past the end.
  const Sprite* GetSpriteFrame(size_t frame) const {
    return frame < spriteList.size() ? spriteList[frame] : nullptr;
  }
  // Appends a frame.
  void SetSpriteFrame(const Sprite* sprite) { spriteList.push_back(sprite); }
};

// Plays flip-books on the image of its node, which takes each frame's size. The animation "<atlas>_<state>"
// is made of the sprites "<atlas>_<state>_01" and so on. A name that was never built leaves the picture as it
// is.
class SpriteAnimatorComponent : public Component {
 public:
  // Runs at every update once an animation that does not loop has ended, until another is requested.
  std::function<void(SpriteAnimatorComponent&)> Complete;

  void InitAtlas(std::string_view atlasName);
  // A card now and then plays its "_2" variant at the end of a loop.
  void InitAnimation(std::string_view atlasName, std::string_view state, bool _isCard = false);
  void DeleteAtlas() { spriteArray = {}; }
  void AnimListClear();
  void ClearListenerNotifications() { Complete = nullptr; }
  // The whole set-up of a card's figure: its "Idle_2" once, then "Idle_1" for good.
  void PlayCard(const std::string& img);

  // Takes effect at the next update. Asking again for the requested name changes nothing.
  void SetAnimation(std::string_view animationName, bool _isLoop);
  void SetAnimation(std::string_view room, std::string_view state, bool _isLoop);
  const std::string& NowAnimationName() const { return nowPlayingName; }
  bool IsFreeze() const { return isFreeze; }
  void SetFreeze(bool freeze);
  void Reset(bool timeLoop);

  void Bind(Fields& fields) override;

 private:
  void OnUpdate() override;
  SpriteAnimationData* FindAnimation(std::string_view name);
  void Request(std::string name);
  void Select();
  void ShowFrame() const;

  Ref<Image> targetImage;
  bool isUnscaleTime = false;
  std::span<const Sprite* const> spriteArray;
  std::list<SpriteAnimationData> animationList;
  const SpriteAnimationData* nowPlayData = nullptr;
  std::string nowPlayingName;
  // The requested animation is not yet the one in effect.
  bool switching_ = false;
  // The next frame to show.
  size_t frame = 0;
  float time = 0;
  bool isFreeze = false;
  bool isCard = false;
  bool isComplete = false;
};

}  // namespace SpriteAnimation
}  // namespace cellworks
