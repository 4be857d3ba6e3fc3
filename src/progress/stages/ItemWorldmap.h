#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Label;

// A stage on the world map. A world's last one shows the world's reward instead of its state.
class ItemWorldmap : public Component {
 public:
  // Taps are ignored in clear mode.
  void SetStage(int idx, Action touchEvt, bool bClear);
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  Ref<Node> objClear, objUnClear, objReward;
  Ref<Label> number_;
  Ref<Button> ClickBtn;
  Action touchCallback;
};

}  // namespace cellworks
