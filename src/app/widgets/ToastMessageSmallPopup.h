#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace cellworks {

class Label;

// One line of text that rises and fades.
class ToastMessageSmallPopup : public Component {
 public:
  // With `sequence`, each `index` starts two thirds of a showing after the one before.
  void Show(const std::string& context, int index, bool sequence, std::function<void(Node&)> endCb);

  void Bind(Fields& fields) override;

 private:
  Ref<Label> Context;
  float showDuration = 1;
};

}  // namespace cellworks
