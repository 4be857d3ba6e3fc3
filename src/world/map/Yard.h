#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace cellworks {

// The ground below the end room, and the places on it.
class Yard : public Component {
 public:
  Ref<Node> booksTrans, normalRouletteTrans, rouletteTrans;
  std::vector<Ref<Node>> stakeOutJailersTrans;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  Ref<Node> normalOnly;
};

}  // namespace cellworks
