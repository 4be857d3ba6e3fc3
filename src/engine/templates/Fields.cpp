/*
 * Reads an element's attributes into typed fields and reports whatever nobody asked for. `Take`
 * marks an attribute as read and `ForEach` a child, so that `RejectUnread` and
 * `RejectUnreadChildren` can fail on the rest once reading is done. The `Parse` overloads convert
 * the text and fail with the element's file and line where it does not fit. A copy takes over the
 * marks made so far and keeps its own from then on, so the copy that is read last is the one to
 * check.
 */
#include "engine/templates/Fields.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"
#include "engine/templates/Element.h"
#include "engine/templates/TemplateLibrary.h"

namespace cellworks {
namespace {

std::string_view Trim(std::string_view text, std::string_view ends = " \t\r\n") {
  const size_t first = text.find_first_not_of(ends);
  return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(ends) + 1 - first);
}

}  // namespace

// Keeps references, so the element and the node must outlive it, and the element's lists must not
// change, as the marks go by index.
Fields::Fields(const Element& element, Node& node)
    : element_(element),
      node_(node),
      attributeRead_(element.attributes.size()),
      childRead_(element.children.size()) {}

// Only looks: the attribute still counts as unread.
bool Fields::Has(std::string_view name) const {
  return element_.Find(name) != nullptr;
}

void Fields::ForEach(std::string_view tag, const std::function<void(Fields&)>& visit) {
  for (size_t i = 0; i < element_.children.size(); ++i) {
    if (element_.children[i].tag != tag) continue;
    childRead_[i] = true;
    // The child shares the node, so its references are searched from the same place. It is checked
    // right after the visit, which therefore has to read everything.
    Fields child(element_.children[i], node_);
    visit(child);
    child.RejectUnread();
    child.RejectUnreadChildren();
  }
}

std::string_view Fields::NextName(std::string_view& names) {
  // From "okBtn_, title" this cuts "okBtn_", leaves " title" for the next call and returns
  // "okBtn". For the last name there is no comma to skip, hence the `min` below.
  const std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(std::min(name.size() + 1, names.size()));
  const std::string_view bare = Trim(name);
  return bare.ends_with('_') ? bare.substr(0, bare.size() - 1) : bare;
}

std::vector<std::string_view> Fields::Items(std::string_view text) {
  // "a b c" gives three items, but "a b, c" gives "a b" and "c": an item with a space in it needs
  // a comma somewhere in the list.
  if (text.find(',') == std::string_view::npos) return Words(text);
  std::vector<std::string_view> items = Split(text, ',');
  for (std::string_view& item : items) item = Trim(item);
  return items;
}

const std::string* Fields::Take(std::string_view name) {
  for (size_t i = 0; i < element_.attributes.size(); ++i) {
    if (element_.attributes[i].name != name) continue;
    attributeRead_[i] = true;
    return &element_.attributes[i].value;
  }
  return nullptr;
}

void Fields::RejectUnread() const {
  for (size_t i = 0; i < attributeRead_.size(); ++i) {
    if (!attributeRead_[i]) Fail(fmt::format("unknown attribute \"{}\"", element_.attributes[i].name));
  }
}

void Fields::RejectUnreadChildren() const {
  for (size_t i = 0; i < childRead_.size(); ++i) {
    if (!childRead_[i]) element_.children[i].Fail("unknown tag");
  }
}

void Fields::Fail(std::string_view problem) const {
  element_.Fail(problem);
}

void Fields::FailUnbound(std::string_view name) const {
  Fail(fmt::format("field \"{}\" is not bound", name));
}

void Fields::FailValue(std::string_view name, std::string_view text) const {
  Fail(fmt::format("\"{}\" is unknown or does not fit \"{}\"", text, name));
}

void Fields::Parse(std::string_view name, std::string_view text, bool& field) const {
  // Only these exact words pass; "True" or "1" fails.
  if (text != "true" && text != "false") FailValue(name, text);
  field = text == "true";
}

void Fields::Parse(std::string_view name, std::string_view text, int& field) const {
  const auto value = ParseInt(text);
  if (!value) FailValue(name, text);
  field = *value;
}

void Fields::Parse(std::string_view name, std::string_view text, float& field) const {
  const auto value = ParseFloat(text);
  if (!value) FailValue(name, text);
  field = *value;
}

void Fields::Parse(std::string_view /*name*/, std::string_view text, std::string& field) const {
  field = text;
}

void Fields::Parse(std::string_view name, std::string_view text, Vec2& field) const {
  const auto numbers = Words(text);
  // With one word, front and back are the same, so "2" becomes (2, 2).
  if (numbers.empty() || numbers.size() > 2) FailValue(name, text);
  Parse(name, numbers.front(), field.x);
  Parse(name, numbers.back(), field.y);
}

void Fields::Parse(std::string_view name, std::string_view text, Color& field) const {
  const auto value = ParseColor(text);
  if (!value) FailValue(name, text);
  field = *value;
}

void Fields::Parse(std::string_view name, std::string_view text, const Sprite*& field) const {
  field = text.empty() ? nullptr : FindSprite(text);
  if (!field && !text.empty()) FailValue(name, text);
}

void Fields::Parse(std::string_view name, std::string_view text, Template& field) const {
  // Asked before `Get`, so that an unknown address fails with this element's file and line.
  if (!TemplateExists(text)) FailValue(name, text);
  field = TemplateLibrary::Instance().Get(text);
}

void Fields::Parse(std::string_view name, std::string_view text, Ref<Node>& field) const {
  field = nullptr;
  if (text.empty()) return;
  if (text == "." || text == "..") field = text == "." ? &node_ : node_.Parent();
  // Goes outward: at each node first the path below it, then its own name. The nearest match wins,
  // and the search ends at the template's root because the copy has no parent yet while it is
  // bound.
  for (Node* from = &node_; from && !field; from = from->Parent()) {
    field = from->Find(text);
    if (!field && from->name == text) field = from;
  }
  if (!field) FailValue(name, text);
}

}  // namespace cellworks
