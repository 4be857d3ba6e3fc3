#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Label;

// The amount that pops up over the bus or the event roulette (template "InGame/GetPoint").
class GetPoint : public Component {
 public:
  void Show(const std::string& EarnMoneyTxt, bool isRoulette) const;

  void Bind(Fields& fields) override;

 private:
  Ref<Label> EarnMoneyText;
  Ref<Node> DoubleText;
  Ref<Animator> ani;
};

}  // namespace cellworks
