#pragma once

#include <span>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/templates/Template.h"

namespace cellworks {

// The items of a list whose length changes: copies of one template, made when first needed and then reused.
template <class T>
class CopyList {
 public:
  // Shows the first `count` copies under `parent` and hides the rest. `setUp` runs once for each new copy.
  std::span<const Ref<T>> Show(size_t count, const Template& item, Node& parent,
                               const std::function<void(T&)>& setUp = {}) {
    while (copies_.size() < count) Run(setUp, *copies_.emplace_back(item.Instantiate<T>(parent)));
    for (size_t i = 0; i < copies_.size(); ++i) copies_[i]->SetActive(i < count);
    shown_ = count;
    return Shown();
  }

  std::span<const Ref<T>> Shown() const { return {copies_.data(), shown_}; }

 private:
  std::vector<Ref<T>> copies_;
  size_t shown_ = 0;
};

}  // namespace cellworks
