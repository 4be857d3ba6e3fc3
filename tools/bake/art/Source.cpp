/*
 * Loads an art file, indexes the shapes directly under its root by id, and turns byte offsets into
 * line numbers for messages. The nodes handed out point into the document, so they are usable only
 * while the source lives.
 */
#include "bake/art/Source.h"

#include <fmt/core.h>

#include <algorithm>

namespace cellworks::bake {

Source::Source(fs::path file) : file_(std::move(file)), text_(ReadFile(file_)) {
  const pugi::xml_parse_result result = document_.load_buffer(text_.data(), text_.size());
  if (!result) throw std::runtime_error(fmt::format("{}: {}", Locate(result.offset), result.description()));
  if (!root()) throw std::runtime_error(fmt::format("{}: the root must be <art>", file_.string()));
  for (pugi::xml_node shape : root().children("shape")) {
    if (!shapes_.emplace(shape.attribute("id").value(), shape).second) {
      throw std::runtime_error(fmt::format("{}: this shape is defined twice", Locate(shape)));
    }
  }
}

pugi::xml_node Source::FindShape(const std::string& id) const {
  const auto found = shapes_.find(id);
  return found == shapes_.end() ? pugi::xml_node() : found->second;
}

std::string Source::Locate(ptrdiff_t offset) const {
  const auto end = text_.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text_));
  return fmt::format("{}:{}", file_.string(), 1 + std::count(text_.begin(), end, '\n'));
}

}  // namespace cellworks::bake
