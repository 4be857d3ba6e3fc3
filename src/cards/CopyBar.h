#pragma once

#include "engine/core/Object.h"

namespace cellworks {

class Fields;
class Image;
class Label;
class Node;
class Slider;

// A card's level and its copies toward the next one: the nodes of the style "copies".
struct CopyBar {
  // Turns the bar from blue to green.
  static constexpr float originHueShift = 235;

  void Bind(Fields& fields);
  void SetTexts(int level, int collected, int needed) const;
  void SetVisible(bool visible) const;

  Ref<Slider> CardExpSlider;
  Ref<Image> fillHSV;
  Ref<Node> EnableUpgradeObj;
  // Its parent is the level badge.
  Ref<Label> CardLevel;
  Ref<Label> CardExp, CardMaxExp;
};

}  // namespace cellworks
