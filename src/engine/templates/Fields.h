#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/Template.h"

namespace cellworks {

class Sprite;

// What a template says about one component. A plain value that it leaves out keeps its default. A reference
// is given as the name or path of a node, and by default is the nearest node below that is named like the
// field.
class Fields {
 public:
  enum class Need { Required, Optional };

  Fields(const Element& element, Node& node);

  template <class T>
  void Read(std::string_view name, T& field, Need need = Need::Required) {
    if (const std::string* text = Take(name)) {
      Parse(name, *text, field);
    } else if constexpr (requires { FindByName(name, field); }) {
      if (!FindByName(name, field) && need == Need::Required) FailUnbound(name);
    }
  }

  // `names` lists the fields, separated by commas. Use it through the macros below.
  template <class... Ts>
  void ReadAll(Need need, std::string_view names, Ts&... fields) {
    (Read(NextName(names), fields, need), ...);
  }

  Node& GetNode() const { return node_; }
  bool Has(std::string_view name) const;

  // Visits the component's own child elements of one tag, such as the states of an animator.
  void ForEach(std::string_view tag, const std::function<void(Fields&)>& visit);

  // Throws a `FatalError` that names the file and line.
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  friend class TemplateBuilder;

  static std::string_view NextName(std::string_view& names);
  static std::vector<std::string_view> Items(std::string_view text);
  const std::string* Take(std::string_view name);
  void RejectUnread() const;
  void RejectUnreadChildren() const;
  [[noreturn]] void FailUnbound(std::string_view name) const;
  [[noreturn]] void FailValue(std::string_view name, std::string_view text) const;

  void Parse(std::string_view name, std::string_view text, bool& field) const;
  void Parse(std::string_view name, std::string_view text, int& field) const;
  void Parse(std::string_view name, std::string_view text, float& field) const;
  void Parse(std::string_view name, std::string_view text, std::string& field) const;
  // "x y", or one number for both.
  void Parse(std::string_view name, std::string_view text, Vec2& field) const;
  void Parse(std::string_view name, std::string_view text, Color& field) const;
  // By name; the empty text is none.
  void Parse(std::string_view name, std::string_view text, const Sprite*& field) const;
  // By address.
  void Parse(std::string_view name, std::string_view text, Template& field) const;
  // "." is the component's own node and ".." its parent. A path that leads nowhere below the node is tried
  // from each node above it within the template.
  void Parse(std::string_view name, std::string_view text, Ref<Node>& field) const;

  template <class T>
  void Parse(std::string_view name, std::string_view text, Ref<T>& field) const {
    Ref<Node> node;
    Parse(name, text, node);
    if (!node) return;
    field = node->Get<T>();
    if (!field) FailValue(name, text);
  }

  // By enumerator name where the enum is described (`BOOST_DESCRIBE_ENUM`), else by number.
  template <class E>
  requires std::is_enum_v<E>
  void Parse(std::string_view name, std::string_view text, E& field) const {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
      if (!boost::describe::enum_from_string(std::string(text).c_str(), field)) FailValue(name, text);
    } else {
      int number = 0;
      Parse(name, text, number);
      field = static_cast<E>(number);
    }
  }

  // Items are separated by commas, or by spaces when there is no comma.
  template <class T>
  void Parse(std::string_view name, std::string_view text, std::vector<T>& field) const {
    field.clear();
    for (const std::string_view item : Items(text)) Parse(name, item, field.emplace_back());
  }

  template <class T, size_t N>
  void Parse(std::string_view name, std::string_view text, std::array<T, N>& field) const {
    const auto items = Items(text);
    if (items.size() != N) FailValue(name, text);
    for (size_t i = 0; i < N; ++i) Parse(name, items[i], field[i]);
  }

  bool FindByName(std::string_view /*name*/, Template& /*field*/) const { return false; }

  template <class T>
  bool FindByName(std::string_view name, Ref<T>& field) const {
    const Ref<Node> node = node_.Find(name);
    if constexpr (std::is_same_v<T, Node>) {
      field = node;
    } else if (node) {
      field = node->Get<T>();
    }
    return static_cast<bool>(field);
  }

  // Lists default to the nodes named like the field and numbered from 0.
  template <class T>
  bool FindByName(std::string_view name, std::vector<Ref<T>>& field) const {
    for (Ref<T> item; FindByName(std::string(name) + std::to_string(field.size()), item); item = nullptr) {
      field.push_back(item);
    }
    return !field.empty();
  }

  template <class T, size_t N>
  bool FindByName(std::string_view name, std::array<Ref<T>, N>& field) const {
    bool all = true;
    for (size_t i = 0; i < N; ++i) all &= FindByName(std::string(name) + std::to_string(i), field[i]);
    return all;
  }

  const Element& element_;
  Node& node_;
  std::vector<bool> attributeRead_;
  std::vector<bool> childRead_;
};

// Binds members under their own names, less a trailing underscore: `CELLWORKS_BIND(fields, Title, okBtn_)`.
#define CELLWORKS_BIND(fields, ...) \
  (fields).ReadAll(::cellworks::Fields::Need::Required, #__VA_ARGS__, __VA_ARGS__)
// The same for references that a template may leave out.
#define CELLWORKS_BIND_OPTIONAL(fields, ...) \
  (fields).ReadAll(::cellworks::Fields::Need::Optional, #__VA_ARGS__, __VA_ARGS__)

}  // namespace cellworks
