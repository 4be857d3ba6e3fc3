/*
 * Turns XML text into a tree of elements that each remember their file and line, so that later
 * failures can point at the source. `ParseXml` has pugixml parse the text, then `Convert` copies
 * the nodes depth first while a single `LineCounter` turns offsets into lines.
 */
#include "engine/templates/Element.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace cellworks {
namespace {

// Turns rising offsets into "file:line".
class LineCounter {
 public:
  LineCounter(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  std::string At(std::ptrdiff_t offset) {
    // Only the newlines since the last call are counted, which works because document order gives
    // rising offsets. A lower offset repeats the last line, and one past the end is cut to the
    // text's size.
    offset = std::clamp(offset, counted_, std::ssize(text_));
    line_ += std::count(text_.begin() + counted_, text_.begin() + offset, '\n');
    counted_ = offset;
    return fmt::format("{}:{}", file_, line_);
  }

 private:
  std::string_view text_;
  std::string_view file_;
  std::ptrdiff_t counted_ = 0;
  std::ptrdiff_t line_ = 1;
};

Element Convert(const pugi::xml_node& xml, LineCounter& lines) {
  Element element{.tag = xml.name(), .origin = lines.At(xml.offset_debug())};
  for (const pugi::xml_attribute& attribute : xml.attributes()) {
    if (element.Find(attribute.name())) element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
    element.attributes.push_back({attribute.name(), attribute.value()});
  }
  for (const pugi::xml_node& child : xml.children()) {
    // By default pugixml drops comments and text of mere whitespace, so these do not end up here.
    if (child.type() != pugi::node_element) element.Fail("stray text");
    element.children.push_back(Convert(child, lines));
  }
  return element;
}

}  // namespace

const std::string* Element::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &found->value;
}

void Element::Set(std::string_view name, std::string value) {
  // Taking the old value first keeps names unique; the attribute moves to the end of the list.
  Take(name);
  attributes.push_back({std::string(name), std::move(value)});
}

std::string Element::Take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  // A missing attribute and an empty one look the same here; where that matters, ask `Find` first.
  if (found == attributes.end()) return {};
  std::string value = std::move(found->value);
  attributes.erase(found);
  return value;
}

void Element::Fail(std::string_view problem) const {
  throw FatalError(fmt::format("{}: <{}>: {}", origin, tag, problem));
}

Element ParseXml(std::string_view text, std::string_view file) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  LineCounter lines(text, file);
  if (!result) throw FatalError(fmt::format("{}: {}", lines.At(result.offset), result.description()));
  return Convert(document.document_element(), lines);
}

}  // namespace cellworks
