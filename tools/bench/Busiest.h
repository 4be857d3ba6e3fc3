#pragma once

#include "driver/Harness.h"
#include "driver/TempFolder.h"
#include "engine/render/DrawList.h"

namespace cellworks {

// The last stage with every room open, automatic and at four slots, once the line has filled.
class Busiest : public Harness {
 public:
  explicit Busiest(const char* language = "en", Vec2 size = {720, 1680});
  ~Busiest();

  // Starts again from the prepared save, with nothing loaded but the map.
  void Restart();
  void ClosePopups();
  // The game's own work for one frame: the update, the draw list, and reading the pictures that are new in
  // it. Gives the processor time that this took, in seconds.
  double DrawnFrame();
  size_t DrawCalls() const { return list_.Batches().size(); }

 private:
  TempFolder folder_;
  DrawList list_;
};

}  // namespace cellworks
