#pragma once

#include "engine/core/Object.h"

namespace cellworks {

class Fields;
class Image;
class Label;

namespace Quv {
struct CardData;
}

// The picture of a card in the colours of its grade: the nodes of the style "face", and a name if there is
// one.
class CardFace {
 public:
  void Bind(Fields& fields);
  void Draw(const Quv::CardData& card) const;
  void DrawName(const Quv::CardData& card) const;
  void CardBGtoFrameColor() const;

 private:
  Ref<Label> CardName;
  Ref<Image> CardImg, TypeImg, CardBG, CardFrame, CardCharBG;
};

}  // namespace cellworks
