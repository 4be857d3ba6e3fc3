#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cellworks {

// One XML element of a template, with the place where it was written.
struct Element {
  struct Attribute {
    std::string name;
    std::string value;
  };

  std::string tag;
  std::vector<Attribute> attributes;
  std::vector<Element> children;
  // "file:line"
  std::string origin;

  const std::string* Find(std::string_view name) const;
  void Set(std::string_view name, std::string value);
  // Removes the attribute and gives its value, or the empty text.
  std::string Take(std::string_view name);

  // Throws a `FatalError` that names the file and line.
  [[noreturn]] void Fail(std::string_view problem) const;
};

// Reads the root element of an XML text; `file` is the name for messages.
Element ParseXml(std::string_view text, std::string_view file);

}  // namespace cellworks
