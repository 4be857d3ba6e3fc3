#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace cellworks {

// The root of a scenario. It runs the steps below it in tree order, each until it is complete; steps that
// complete as they start follow one another within the frame. After a failed read the first waits until the
// player has been told.
class TutorialMap : public Component {
 public:
  void StartMap();
  // Stops wherever it is, and removes the scenario.
  void Close();

 private:
  Task Run();

  Subscriptions running_;
};

}  // namespace cellworks
