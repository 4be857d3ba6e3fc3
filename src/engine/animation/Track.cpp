/*
 * Reads one property's keyframes from a template and writes the value for a given time to a node.
 * The constructor finds the target, checks that it has the property and parses the keys. Capture
 * then stores the present value in rest_, which Sample uses as the base of dx and dy and Restore
 * writes back, so it has to run before either. Capture and Write share NumberSlot for the plain
 * float properties and treat the others case by case.
 */
#include "engine/animation/Track.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(Track::Property, x, y, dx, dy, scale, scaleX, scaleY, rotation, alpha, width, height,
                    active, fill, color, sprite)

Track::Track(Fields& fields) : node_(fields.GetNode()) {
  std::string keys;
  if (fields.Has("node")) fields.Read("node", node_);
  CELLWORKS_BIND(fields, property_, ease_, keys);

  graphic_ = node_->GetGraphic();
  image_ = dynamic_cast<Image*>(graphic_);
  const bool needsImage = property_ == Property::fill || property_ == Property::sprite;
  if ((needsImage && !image_) || (property_ == Property::color && !graphic_)) {
    fields.Fail(node_->name + " has no such property");
  }
  // On and off have nothing in between: a blend from 0 to 1 would be nonzero, and so active, right
  // after the first key. This overrides an ease given in the fields.
  if (property_ == Property::active || property_ == Property::sprite) ease_ = Ease::Step;

  for (const std::string_view key : Words(keys)) {
    const size_t colon = key.find(':');
    const auto time = ParseFloat(key.substr(0, colon));
    // Equal times are allowed and make a jump: with "0:0 1:5 1:9", time 1 already gives 9.
    if (colon == std::string_view::npos || !time || (!keys_.empty() && *time < Length())) {
      fields.Fail("keys are time:value pairs in rising order");
    }
    keys_.push_back({*time, ParseValue(key.substr(colon + 1), fields)});
  }
  if (keys_.empty()) fields.Fail("a track needs keys");
}

Track::Value Track::ParseValue(std::string_view text, const Fields& fields) const {
  if (property_ == Property::sprite) {
    if (const Sprite* sprite = FindSprite(text)) return {.sprite = sprite};
  } else if (property_ == Property::color) {
    if (const auto color = ParseColor(text)) return {.color = *color};
  } else if (const auto number = ParseFloat(text)) {
    // One number fills both components, so "1.5" scales both axes. The other number properties use
    // only x.
    return {.number = {*number, *number}};
  }
  fields.Fail(fmt::format("\"{}\" is unknown or does not fit the property", text));
}

// Properties that yield null here need their own case in both Capture and Write, whose default
// branches dereference the result.
float* Track::NumberSlot() const {
  Node& node = *node_;
  switch (property_) {
    case Property::x:
    case Property::dx: return &node.anchoredPosition.x;
    case Property::y:
    case Property::dy: return &node.anchoredPosition.y;
    case Property::scaleX: return &node.scale.x;
    case Property::scaleY: return &node.scale.y;
    case Property::rotation: return &node.rotation;
    case Property::alpha: return &node.alpha;
    case Property::width: return &node.sizeDelta.x;
    case Property::height: return &node.sizeDelta.y;
    case Property::fill: return &image_->fill;
    default: return nullptr;
  }
}

void Track::Capture() {
  if (!node_) return;
  switch (property_) {
    case Property::scale: rest_.number = node_->scale; break;
    case Property::active: rest_.number.x = node_->IsActive() ? 1 : 0; break;
    case Property::color: rest_.color = graphic_->color; break;
    case Property::sprite: rest_.sprite = image_->sprite; break;
    default: rest_.number.x = *NumberSlot();
  }
}

void Track::Write(const Value& value) const {
  if (!node_) return;
  switch (property_) {
    case Property::scale: node_->scale = value.number; break;
    case Property::active: node_->SetActive(value.number.x != 0); break;
    case Property::color: graphic_->color = value.color; break;
    case Property::sprite: image_->sprite = value.sprite; break;
    default: *NumberSlot() = value.number.x;
  }
}

void Track::Sample(float time) const {
  // The first key after the time, so next->time is greater than key.time and the division below
  // cannot be by zero. Before the first key and after the last, the nearest key's value holds.
  // With Linear and keys 0.2:0 and 0.6:10, time 0.4 gives t 0.5 and the value 5.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  const Key& key = next == keys_.begin() ? *next : next[-1];
  Value value = key.value;
  if (next != keys_.begin() && next != keys_.end()) {
    const float t = Eased(ease_, (time - key.time) / (next->time - key.time));
    value.number = Lerp(value.number, next->value.number, t);
    value.color = Lerp(value.color, next->value.color, t);
  }
  // For dy, too, the captured position is in rest_.number.x, because Capture and Write pass single
  // floats through x.
  if (property_ == Property::dx || property_ == Property::dy) value.number += rest_.number;
  Write(value);
}

}  // namespace cellworks
