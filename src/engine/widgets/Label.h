#pragma once

#include <optional>
#include <string>

#include "engine/scene/Graphic.h"
#include "engine/text/TextLayout.h"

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
  // Where the laid text lies, in world space.
  Rect TextBounds() const;
  // True when the text does not fit the node even at its smallest size.
  bool Overflows() const;

  void Bind(Fields& fields) override;
  void Draw(DrawList& list, const PlacedNode& placed) override;

 private:
  const TextLayout& Laid() const;
  void Balance(float width) const;

  std::string text_;
  float fontSize_ = 24;
  // The text shrinks down to this size to fit.
  float minFontSize_ = 18;
  bool wrap_ = false;
  // Wrapped lines are made as even as their number allows, so that no word is left alone.
  bool balance_ = false;
  Align align_ = Align::Center;
  VerticalAlign valign_ = VerticalAlign::Middle;
  float outline_ = 0;
  Color outlineColor_ = Color::FromRgba(0x000000ff);
  int visibleCharacters_ = -1;
  mutable TextLayout layout_;
  // The node's size that `layout_` was made for; none after a change of text.
  mutable std::optional<Vec2> laidFor_;
};

}  // namespace cellworks
