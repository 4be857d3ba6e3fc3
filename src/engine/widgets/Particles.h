#pragma once

#include "engine/scene/Graphic.h"

namespace cellworks {

// A burst or stream of small sprites.
class Particles : public Graphic {
 public:
  // Starts from the beginning.
  void Play();
  // Plays this node's emitter, if it has one, and every emitter below it.
  static void PlayAll(const Node& node);
  void Stop();
  // How long it emits, in seconds.
  float Duration() const;

  void Bind(Fields& fields) override;
  void Draw(DrawList& list, const PlacedNode& placed) override;
};

}  // namespace cellworks
