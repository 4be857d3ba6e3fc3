#pragma once

#include <string>

#include "engine/scene/Graphic.h"

namespace cellworks {

// Text within the node's rectangle. <color=#rrggbb>...</color> colours a part of it.
class Label : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // Characters without the tags; a typewriter shows only the first few. A negative count shows all.
  int CharacterCount() const;
  void SetVisibleCharacters(int count);

  // The size that the text takes as laid out.
  Vec2 TextSize() const;

  void Bind(Fields& fields) override;
  void Draw(DrawList& list, const PlacedNode& placed) override;

 private:
  std::string text_;
  float fontSize_ = 24;
  // The text shrinks down to this size to fit.
  float minFontSize_ = 18;
  bool wrap_ = false;
  Align align_ = Align::Center;
  VerticalAlign valign_ = VerticalAlign::Middle;
  float outline_ = 0;
  Color outlineColor_;
};

}  // namespace cellworks
