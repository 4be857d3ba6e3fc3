#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace cellworks {

// Holds the template at `address` followed by an event's theme, and keeps it until another theme is asked
// for.
class ThemedPiece : public Component {
 public:
  // `onReady` runs now when the piece is there already. A later call replaces one that is still waiting.
  void Load(int theme, Action onReady = {});

  // The first `T` in the piece; none while it loads.
  template <class T>
  Ref<T> Find() const {
    return piece_ ? piece_->GetInChildren<T>() : nullptr;
  }

  void Bind(Fields& fields) override;

 private:
  std::string address_;
  int theme_ = 0;
  Ref<Node> piece_;
  Subscriptions load_;
};

}  // namespace cellworks
