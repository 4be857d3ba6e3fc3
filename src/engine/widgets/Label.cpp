#include "engine/widgets/Label.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/templates/Fields.h"
#include "engine/text/Fonts.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(Label::Align, Left, Center, Right)
BOOST_DESCRIBE_ENUM(Label::VerticalAlign, Top, Middle, Bottom)

CELLWORKS_COMPONENT(Label);

namespace {

// From the top of a line to its baseline, in font sizes: it centres capitals, digits and kanji alike.
constexpr float kAscent = 0.87f;

// A side without any length sets no limit.
bool Fits(Vec2 text, Vec2 room) {
  return (room.x <= 0 || text.x <= room.x + 0.5f) && (room.y <= 0 || text.y <= room.y + 0.5f);
}

template <class Alignment>
float Lead(Alignment alignment, float spare) {
  return spare * static_cast<float>(alignment) / 2;
}

// What a text says of the action of the control that shows it: a figure says nothing by itself, as a price or
// a count changes with every tap and still buys or counts the same, while a word names the action ("Claim",
// "MAX", "Free"). Tags are passed over, as a colour's digits are no figure.
uint64_t Gist(std::string_view text) {
  bool tag = false;
  for (const char c : text) {
    if (c == '<' || c == '>') tag = c == '<';
    if (!tag && c >= '0' && c <= '9') return 0;
  }
  return std::hash<std::string_view>{}(text) | 1;
}

}  // namespace

void Label::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, text_, color, fontSize_, minFontSize_, wrap_, balance_, align_, valign_, outline_,
                 outlineColor_);
  if (fontSize_ < 1 || minFontSize_ < 1) fields.Fail("a font size is at least 1");
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  GetNode().Restyle(Gist(text_) ^ Gist(text));
  text_ = std::move(text);
  laidFor_.reset();
}

int Label::CharacterCount() const {
  return static_cast<int>(Laid().characters.size());
}

void Label::SetVisibleCharacters(int count) {
  visibleCharacters_ = count;
}

Vec2 Label::TextSize() const {
  const TextLayout& layout = Laid();
  return layout.Size() * layout.fontSize;
}

Rect Label::TextBounds() const {
  const Rect room = GetNode().LocalRect();
  const Vec2 text = TextSize();
  const Vec2 min{room.min.x + Lead(align_, room.Size().x - text.x),
                 room.max.y - Lead(valign_, room.Size().y - text.y) - text.y};
  return GetNode().WorldTransform().Bounds({min, min + text});
}

bool Label::Overflows() const {
  return !Fits(TextSize(), GetNode().Size());
}

const TextLayout& Label::Laid() const {
  const Vec2 room = GetNode().Size();
  if (laidFor_ == room) return layout_;
  if (!laidFor_) layout_ = TextLayout(text_);
  laidFor_ = room;
  for (float& size = layout_.fontSize = fontSize_;; size = std::max(size - 1, minFontSize_)) {
    const float width = wrap_ && room.x > 0 ? room.x / size : std::numeric_limits<float>::max();
    layout_.Break(width);
    if (size <= minFontSize_ || Fits(layout_.Size() * size, room)) {
      if (balance_) Balance(width);
      return layout_;
    }
  }
}

// The narrowest width that keeps the number of lines, found by halving.
void Label::Balance(float width) const {
  const size_t count = layout_.lines.size();
  if (count < 2) return;
  float keeps = width;
  float adds = 0;
  for (int step = 0; step < 12; ++step) {
    const float middle = (keeps + adds) / 2;
    layout_.Break(middle);
    (layout_.lines.size() == count ? keeps : adds) = middle;
  }
  layout_.Break(keeps);
}

void Label::Draw(DrawList& list, const PlacedNode& placed) {
  const Vec2 overhang{fontSize_, fontSize_};
  const Rect reach{placed.rect.min - overhang, placed.rect.max + overhang};
  if (text_.empty() || placed.toWorld.Bounds(reach).Intersection(placed.clip).Empty()) return;

  const TextLayout& layout = Laid();
  const float size = layout.fontSize;
  const size_t visible =
      visibleCharacters_ < 0 ? layout.characters.size() : static_cast<size_t>(visibleCharacters_);
  const auto drawAll = [&](float outline) {
    float baseline =
        placed.rect.max.y - Lead(valign_, placed.rect.Size().y - layout.Size().y * size) - kAscent * size;
    for (const TextLayout::Line& line : layout.lines) {
      Vec2 pen{placed.rect.min.x + Lead(align_, placed.rect.Size().x - line.width * size), baseline};
      for (size_t i = line.first; i < std::min(line.end, visible); ++i) {
        const TextLayout::Character& character = layout.characters[i];
        if (character.code == U'\n') break;
        const Fonts::Glyph& glyph =
            Fonts::Instance().GlyphOf(character.code, size * list.PixelsPerUnit(), outline / size);
        Color ink = outline > 0 ? outlineColor_ : character.color.value_or(color.WithAlpha(1));
        ink.a *= color.a;
        list.AddRect(placed, {pen + glyph.rect.min * size, pen + glyph.rect.max * size}, glyph.region,
                     placed.greyscale ? Grey(ink) : ink);
        pen.x += character.advance * size;
      }
      baseline -= TextLayout::kLineHeight * size;
    }
  };
  if (outline_ > 0) drawAll(outline_);
  drawAll(0);
}

}  // namespace cellworks
