#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

#include "bake/Files.h"

namespace cellworks::bake {

// A parsed art file. Throws if it is not well formed.
class Source {
 public:
  explicit Source(fs::path file);

  const fs::path& file() const { return file_; }
  pugi::xml_node root() const { return document_.child("art"); }
  // Empty if the file defines no such shape.
  pugi::xml_node FindShape(const std::string& id) const;
  // "file:line" of one of this file's elements.
  std::string Locate(pugi::xml_node node) const { return Locate(node.offset_debug()); }

 private:
  std::string Locate(ptrdiff_t offset) const;

  fs::path file_;
  std::string text_;
  pugi::xml_document document_;
  std::map<std::string, pugi::xml_node> shapes_;
};

}  // namespace cellworks::bake
