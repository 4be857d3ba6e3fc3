/*
 * Builds live nodes from an expanded template in two passes. `Fill` creates the nodes depth first,
 * reads their placement and look, and queues each component together with its `Fields`. `Build`
 * binds that queue once the whole tree stands, so that a reference can reach nodes that come later
 * in the text. `Instantiate` attaches the finished copy to its parent as the last step.
 */
#include "engine/templates/Template.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/templates/Element.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace cellworks {

// Lets `Fields` read this enum by enumerator name rather than by number.
BOOST_DESCRIBE_ENUM(SortingLayer, Default, Ingame, Page, Popup, Top)

// Builds one copy of an expanded template, apart from the scene, so that no component runs before all are
// bound.
class TemplateBuilder {
 public:
  std::unique_ptr<Node> Build(const Element& element) {
    auto root = std::make_unique<Node>();
    Fill(*root, element);
    for (auto& [component, fields] : unbound_) {
      fields.Read("enabled", component->enabled_);
      component->Bind(fields);
      // Only now is it known which attributes the component reads. Children are checked just for a
      // `With`, as those of other elements have mostly become nodes.
      fields.RejectUnread();
      if (fields.element_.tag == "With") fields.RejectUnreadChildren();
    }
    return root;
  }

 private:
  void Fill(Node& node, const Element& element) {
    Fields fields(element, node);
    // The tag is the default name, which `ReadLook` replaces if "name" is given.
    node.name = element.tag;
    ReadPlacement(node, fields);
    ReadLook(node, fields);

    for (const Element& child : element.children) {
      // An animator's states belong to the component, which has to read them itself, and become no
      // nodes.
      const bool isOwnState = element.tag == "Animator" && child.tag == "State";
      if (child.tag != "With" && !isOwnState) Fill(node.AddChild(std::make_unique<Node>()), child);
    }
    if (element.tag == "Node") {
      // No component will read further attributes, so what is left can be rejected at once.
      fields.RejectUnread();
    } else {
      AddComponent(node, element.tag, fields);
    }
    for (const Element& child : element.children) {
      if (child.tag != "With") continue;
      Fields extra(child, node);
      std::string type;
      extra.Read("type", type);
      AddComponent(node, type, extra);
    }
  }

  void AddComponent(Node& node, const std::string& typeName, const Fields& fields) {
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) fields.Fail("unknown component \"" + typeName + '"');
    Component& component = node.Add(type->create());
    component.typeName_ = type->name;
    // The copy carries the marks for placement and look; without them `Build` would reject "pos"
    // or "alpha" as unknown.
    unbound_.emplace_back(&component, fields);
  }

  static void ReadPlacement(Node& node, Fields& fields) {
    std::string anchor;
    fields.Read("anchor", anchor);
    // Words act in turn, and the explicit anchors and pivot read below override them.
    for (const std::string_view word : Words(anchor)) ApplyAnchor(node, word, fields);
    fields.Read("anchorMin", node.anchorMin);
    fields.Read("anchorMax", node.anchorMax);
    fields.Read("pivot", node.pivot);
    fields.Read("pos", node.anchoredPosition);
    fields.Read("size", node.sizeDelta);
    fields.Read("scale", node.scale);
    fields.Read("rotation", node.rotation);

    // Comes last, since it depends on the final anchors and pivot and changes the position and
    // size already read.
    std::vector<float> margin;
    fields.Read("margin", margin);
    if (!margin.empty()) ApplyMargin(node, margin, fields);
  }

  static void ApplyAnchor(Node& node, std::string_view word, const Fields& fields) {
    // "top wide" pins y to 1 with pivot 1 and stretches x from 0 to 1 with pivot 0.5. "center"
    // sets nothing, so an axis that no other word names keeps its values.
    const auto set = [&node](float Vec2::*axis, float min, float max) {
      node.anchorMin.*axis = min;
      node.anchorMax.*axis = max;
      node.pivot.*axis = (min + max) / 2;
    };
    if (word == "left") return set(&Vec2::x, 0, 0);
    if (word == "right") return set(&Vec2::x, 1, 1);
    if (word == "bottom") return set(&Vec2::y, 0, 0);
    if (word == "top") return set(&Vec2::y, 1, 1);
    if (word == "wide" || word == "fill") set(&Vec2::x, 0, 1);
    if (word == "tall" || word == "fill") set(&Vec2::y, 0, 1);
    if (word != "wide" && word != "tall" && word != "fill" && word != "center") {
      fields.FailValue("anchor", word);
    }
  }

  // One number, "x y", or "left top right bottom"; it acts on the stretched axes.
  static void ApplyMargin(Node& node, const std::vector<float>& margin, const Fields& fields) {
    // The caller rules out an empty list, which would divide by zero here. Three numbers fail, as
    // 4 % 3 is 1.
    if (4 % margin.size() != 0) fields.Fail("a margin has 1, 2 or 4 numbers");
    // Wraps around: "10 20" gives left 10, top 20, right 10 and bottom 20.
    const auto side = [&margin](size_t index) { return margin[index % margin.size()]; };
    const auto inset = [&node](float Vec2::*axis, float low, float high) {
      // With equal anchors the size is a fixed one, so the margin leaves this axis alone.
      if (node.anchorMin.*axis == node.anchorMax.*axis) return;
      node.sizeDelta.*axis = -low - high;
      // Low 10 and high 30 with pivot 0.5 give size -40 and a shift of 10 - 40 * 0.5 = -10, toward
      // the side with the smaller margin.
      node.anchoredPosition.*axis += low - (low + high) * node.pivot.*axis;
    };
    inset(&Vec2::x, side(0), side(2));
    inset(&Vec2::y, side(3), side(1));
  }

  static void ReadLook(Node& node, Fields& fields) {
    fields.Read("name", node.name);
    fields.Read("alpha", node.alpha);
    fields.Read("greyscale", node.greyscale);
    fields.Read("upright", node.upright);
    fields.Read("clips", node.clips);
    fields.Read("blocksInput", node.blocksInput);
    fields.Read("ignoresInput", node.ignoresInput);
    fields.Read("ignoresLayout", node.ignoresLayout);
    // Sorting makes the node a canvas of its own, so it is set only on request. An "order" without
    // a "layer" stays unread here.
    if (fields.Has("layer")) {
      node.sorting.emplace();
      fields.Read("layer", node.sorting->layer);
      fields.Read("order", node.sorting->order);
    }
    bool active = true;
    fields.Read("active", active);
    node.SetActive(active);
  }

  // Children before their parents.
  std::vector<std::pair<Component*, Fields>> unbound_;
};

Node& Template::Instantiate(Node& parent, Start start) const {
  if (!root_) ThrowMissing(typeid(Template*));
  std::unique_ptr<Node> copy = TemplateBuilder().Build(*root_);
  // Done before the copy is attached, so that nothing in it starts to run; it also overrules the
  // template's own "active".
  if (start == Start::Inactive) copy->SetActive(false);
  return parent.AddChild(std::move(copy));
}

void LoadTemplate(Owner owner, std::string_view address, std::function<void(Template)> onLoaded) {
  TemplateLibrary::Instance().Request(std::move(owner), address, std::move(onLoaded));
}

bool TemplateExists(std::string_view address) {
  return TemplateLibrary::Instance().Exists(address);
}

}  // namespace cellworks
