#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Image;

// The landscape behind the rooms.
class InGameBg : public Component {
 public:
  // Three backgrounds take turns, and a new three begin after every twentieth stage.
  static int BackgroundOfStage(int stage);

  void SetStage() const;

  void Bind(Fields& fields) override;

 private:
  Ref<Image> Color1, Sky, Color2, Main, Star;
  Ref<Node> Clouds;
};

}  // namespace cellworks
