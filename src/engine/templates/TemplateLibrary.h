#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/templates/Element.h"
#include "engine/templates/Template.h"

namespace cellworks {

// Reads the templates of one folder, expands their styles and includes once, and serves the later-frame
// loads.
class TemplateLibrary : public Service<TemplateLibrary> {
 public:
  explicit TemplateLibrary(std::string folder) : folder_(std::move(folder)) {}

  // The address of every template, sorted; style sheets are not templates.
  std::vector<std::string> Addresses() const;
  bool Exists(std::string_view address) const;
  // Loads at once. Game code uses `LoadTemplate`, whose timing it relies on.
  Template Get(std::string_view address);
  // Takes a template or a style sheet from a text in place of a file.
  void Define(std::string_view address, std::string_view xml);

  void Request(Owner owner, std::string_view address, std::function<void(Template)> onLoaded);
  // Completes the requests of earlier frames.
  void Update();

 private:
  struct Pending {
    Owner owner;
    std::string address;
    std::function<void(Template)> onLoaded;
    int64_t frame;
  };
  using Elements = std::map<std::string, Element, std::less<>>;

  std::string FileOf(std::string_view address) const;
  std::vector<std::string> FilesIn(std::string_view subFolder) const;
  const Element& Source(std::string_view address);
  const Element& Style(const Element& use, const std::string& name);
  void AddStyles(const Element& sheet);
  Element Expand(Element element, int depth);

  std::string folder_;
  Elements sources_;
  Elements styles_;
  Elements expanded_;
  bool stylesRead_ = false;
  std::deque<Pending> pending_;
};

}  // namespace cellworks
