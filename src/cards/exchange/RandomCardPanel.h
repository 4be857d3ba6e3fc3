#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

class Image;
class Label;

namespace Quv {
struct CardExchangeData;
}

// Shows the grade and type of the card that an exchange will draw.
class RandomCardPanel : public Component {
 public:
  void DrawRandomCard(const Quv::CardExchangeData& offer) const;

  void Bind(Fields& fields) override;

 private:
  Ref<Label> Text_Name;
  Ref<Image> Image_Bg, Image_CharacterBg, Image_CardFrame, Icon_property;
};

}  // namespace cellworks
