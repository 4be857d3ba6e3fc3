/*
 * Expands a macro by editing a copy of its body, leaving both inputs as they are. The arguments
 * are settled and written into the body first. The use's other attributes, its `With` children and
 * its content are added after that, so parameters in braces within them are not filled by this
 * expansion.
 */
#include "engine/templates/Macro.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace cellworks {
namespace {

using Arguments = std::vector<Element::Attribute>;

// Any other text counts as true, even "0".
bool IsTrue(std::string_view condition) {
  return !condition.empty() && condition != "false";
}

// Consumes the element's "if" and "unless".
bool IsWanted(Element& element) {
  // `Find` tells a missing "if", which lets the element pass, from an empty one, which drops it. A
  // missing "unless" reads as empty and so never drops anything.
  if (element.Find("if") && !IsTrue(element.Take("if"))) return false;
  return !IsTrue(element.Take("unless"));
}

void Substitute(Element& element, const Arguments& arguments) {
  // An attribute that is nothing but an empty parameter is left out, so that its own default applies.
  std::erase_if(element.attributes, [&arguments](Element::Attribute& attribute) {
    if (attribute.value.find('{') == std::string::npos) return false;
    for (const auto& [name, value] : arguments) {
      // Arguments go in one after another, so a value that itself holds "{b}" is filled too if `b`
      // comes later in the list.
      attribute.value = ReplaceAll(std::move(attribute.value), '{' + name + '}', value);
    }
    // With an empty `hint`, if="{hint}" must stay as an empty "if"; without it the element would
    // seem to have no condition and be kept. A value written empty, without braces, was kept
    // above.
    return attribute.value.empty() && attribute.name != "if";
  });
  for (Element& child : element.children) Substitute(child, arguments);
  // Conditions are judged after substitution, and only on children: the "if" of the body's root is
  // not consumed here.
  std::erase_if(element.children, [](Element& child) { return !IsWanted(child); });
}

// Fills one slot: a direct child if there is one, else the first found depth first. Empty content
// just removes the slot.
bool FillContent(Element& element, const std::vector<Element>& content) {
  auto& children = element.children;
  const auto slot = std::ranges::find(children, "Content", &Element::tag);
  if (slot == children.end()) {
    return std::ranges::any_of(children, [&content](Element& child) { return FillContent(child, content); });
  }
  children.insert(children.erase(slot), content.begin(), content.end());
  return true;
}

// A <With> of a type that the root already has adds to that component.
void AddComponent(Element& root, const Element& with) {
  const std::string* type = with.Find("type");
  // A `With` without a type matches nothing and is appended as it is.
  const auto same = std::ranges::find_if(root.children, [type](const Element& child) {
    return type && child.tag == "With" && child.Find("type") && *child.Find("type") == *type;
  });
  if (same == root.children.end()) return root.children.push_back(with);
  for (const auto& [name, value] : with.attributes) same->Set(name, value);
  same->children.insert(same->children.end(), with.children.begin(), with.children.end());
}

}  // namespace

Element ApplyMacro(const Element& definition, const Element& use) {
  if (definition.children.size() != 1) definition.Fail("needs exactly one root element");

  Arguments arguments = definition.attributes;
  for (auto& [name, value] : arguments) {
    // Names that are no parameters are skipped here and go to the root below.
    if (const std::string* given = use.Find(name)) value = *given;
  }
  Element root = definition.children.front();
  Substitute(root, arguments);
  // Failures at the root then point to the use, while elements inside keep their place in the
  // definition.
  root.origin = use.origin;
  for (const auto& [name, value] : use.attributes) {
    if (!definition.Find(name)) root.Set(name, value);
  }

  std::vector<Element> content;
  for (const Element& child : use.children) {
    if (child.tag == "With") {
      AddComponent(root, child);
    } else {
      content.push_back(child);
    }
  }
  if (!FillContent(root, content)) root.children.insert(root.children.end(), content.begin(), content.end());
  return root;
}

}  // namespace cellworks
