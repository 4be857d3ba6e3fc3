#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;

// The arrow that leads to the collection book. A tap scrolls the map down to the yard.
class CollectionNavi : public Component {
 public:
  // Takes its place on top of the bottom bar.
  void Show() const;
  void Hide() const { SetActive(false); }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  static void OnClickGoToBottom();

  Ref<Button> Btn;
};

}  // namespace cellworks
