#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Node.h"

namespace cellworks {

struct Element;

// A loaded template, from which any number of copies can be made. It is a cheap handle, valid as long as the
// engine.
class Template {
 public:
  enum class Start { AsWritten, Inactive };

  Template() = default;
  explicit Template(const Element& root) : root_(&root) {}

  explicit operator bool() const { return root_ != nullptr; }

  // Makes a copy as the last child of `parent`. An active copy has been created and enabled on return.
  Node& Instantiate(Node& parent, Start start = Start::AsWritten) const;

  // As above, giving the `T` on the copy's root.
  template <class T>
  T& Instantiate(Node& parent, Start start = Start::AsWritten) const {
    return *Instantiate(parent, start).Get<T>();
  }

 private:
  const Element* root_ = nullptr;
};

// Loads the template at an address such as "UI/Popup/Shop". It always completes in a later frame, in request
// order, and not at all once `owner` is gone. A template that cannot be read is a `FatalError`.
void LoadTemplate(Owner owner, std::string_view address, std::function<void(Template)> onLoaded);

bool TemplateExists(std::string_view address);

}  // namespace cellworks
