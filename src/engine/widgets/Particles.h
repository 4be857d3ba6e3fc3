#pragma once

#include <vector>

#include "engine/scene/Graphic.h"

namespace cellworks {

class Sprite;

// A burst or stream of small sprites. Each particle is a function of the time since `Play`, so they cost
// nothing while they are not drawn and take nothing from the random generator.
class Particles : public Graphic {
 public:
  // Starts from the beginning.
  void Play();
  // Plays this node's emitter, if it has one, and every emitter below it.
  static void PlayAll(const Node& node);
  void Stop();
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  // Seconds from `Play` until the last particle is gone.
  float Duration() const { return duration_ + lifetime_; }

  void Bind(Fields& fields) override;
  void Draw(DrawList& list, const PlacedNode& placed) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  void DrawParticle(DrawList& list, const PlacedNode& placed, uint32_t seed, float age) const;

  const Sprite* sprite_ = nullptr;
  std::vector<Color> colors_;
  int count_ = 12;
  // Over which the particles are born.
  float duration_ = 0;
  float lifetime_ = 0.8f;
  // The least and the most.
  Vec2 speed_{120, 260};
  Vec2 particleSize_{22, 36};
  // Degrees counter-clockwise from the right, and the width of the fan around that.
  float direction_ = 90;
  float spread_ = 360;
  float gravity_ = 260;
  // The most degrees a second, either way.
  float spin_ = 180;
  float endScale_ = 0.6f;
  bool loop_ = false;
  bool autoPlay_ = false;

  bool playing_ = false;
  double startedAt_ = 0;
  uint32_t plays_ = 0;
};

}  // namespace cellworks
