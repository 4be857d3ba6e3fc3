/*
 * Draws particles without storing any of them. Play notes the start time and counts the run; from
 * these Draw works out each particle's age and seed, and DrawParticle derives everything else from
 * the two. The same seed must therefore give the same numbers in every frame of a particle's life.
 */
#include "engine/widgets/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(Particles);

namespace {

// The last part of its life, over which a particle fades.
constexpr float kFadingShare = 0.3f;

// Moves `state` on and gives a number from 0 up to 1.
float Scramble(uint32_t& state) {
  // Unsigned arithmetic wraps by design here. The final shift leaves 24 bits, which a float holds
  // exactly, so the result never rounds up to 1.
  state = state * 747796405u + 2891336453u;
  const uint32_t word = ((state >> ((state >> 28) + 4)) ^ state) * 277803737u;
  return static_cast<float>((word ^ (word >> 22)) >> 8) / (1 << 24);
}

}  // namespace

void Particles::Bind(Fields& fields) {
  sprite_ = FindSprite("Fx_Sparkle");
  CELLWORKS_BIND(fields, sprite_, color, colors_, count_, duration_, lifetime_, speed_, particleSize_,
                 direction_, spread_, gravity_, spin_, endScale_, loop_, autoPlay_);
  if (lifetime_ <= 0 || duration_ < 0) fields.Fail("particles need a lifetime");
}

void Particles::Play() {
  playing_ = true;
  startedAt_ = Time::Now();
  // Part of every seed, so that a replay looks different from the run before.
  ++plays_;
}

void Particles::PlayAll(const Node& node) {
  for (const Ref<Particles>& emitter : node.GetAllInChildren<Particles>()) emitter->Play();
}

void Particles::Stop() {
  playing_ = false;
}

void Particles::OnEnable() {
  if (autoPlay_ || loop_) Play();
}

void Particles::Draw(DrawList& list, const PlacedNode& placed) {
  const double elapsed = Time::Now() - startedAt_;
  if (!playing_ || !sprite_ || (!loop_ && elapsed > Duration())) return;
  // A loop bears `count` particles in every period, evenly spaced.
  const float period = loop_ ? std::max(duration_, lifetime_) : duration_;
  for (int i = 0; i < count_; ++i) {
    // With a period of 1.2 and 12 particles, number 3 is born at 0.3 seconds. A burst with a
    // duration of 0 bears them all at once.
    const double sinceFirstBirth = elapsed - static_cast<double>(period) * i / count_;
    if (sinceFirstBirth < 0) continue;
    // In a loop each index is born again every period, and the round gives it a new seed. As the
    // period is at least a lifetime, the old particle is gone by then.
    const double round = loop_ ? std::floor(sinceFirstBirth / period) : 0;
    const auto age = static_cast<float>(sinceFirstBirth - round * period);
    const uint32_t seed = (plays_ * 7919 + static_cast<uint32_t>(round)) * 104729 + static_cast<uint32_t>(i);
    if (age < lifetime_) DrawParticle(list, placed, seed, age);
  }
}

void Particles::DrawParticle(DrawList& list, const PlacedNode& placed, uint32_t seed, float age) const {
  // Each call moves the seed on, so the order of the calls decides which trait gets which number.
  // Adding or moving one changes the look of all that follow.
  const auto between = [&seed](float low, float high) { return Lerp(low, high, Scramble(seed)); };
  const Vec2 birthplace{between(placed.rect.min.x, placed.rect.max.x),
                        between(placed.rect.min.y, placed.rect.max.y)};
  const Vec2 heading = Affine::From({}, direction_ + between(-spread_, spread_) / 2, {1, 1}).xAxis;
  const Vec2 at =
      birthplace + heading * (between(speed_.x, speed_.y) * age) - Vec2{0, gravity_ * age * age / 2};
  const float life = age / lifetime_;
  const float width = between(particleSize_.x, particleSize_.y) * Lerp(1, endScale_, life);
  const Vec2 size = sprite_->size * (width / sprite_->size.x);
  const float turn = between(-spin_, spin_) * age;

  Color tint =
      colors_.empty() ? color : color * colors_[static_cast<size_t>(between(0, 1000)) % colors_.size()];
  // Full until 0.7 of the life; at 0.85 it is 0.15 / 0.3, or half.
  tint.a *= Clamp01((1 - life) / kFadingShare);
  constexpr Vec2 kCentre{0.5f, 0.5f};
  const Affine shape =
      Affine::From(at, turn, size) * Onto({sprite_->stored.min - kCentre, sprite_->stored.max - kCentre});
  list.Add(placed, {shape, {}, tint}, sprite_->region);
}

}  // namespace cellworks
