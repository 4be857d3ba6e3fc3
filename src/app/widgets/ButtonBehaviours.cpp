#include "app/ui/UISystem.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "shop/minigames/PopupRoulette.h"

namespace cellworks {
namespace {

// Lets the button on its node react once each time it is shown.
class MultiClickBlockButton : public Component {
  void OnCreate() override {
    target = GetNode().Get<Button>();
    target->Clicked.Connect(this, [this] { target->SetInteractable(false); });
  }
  void OnEnable() override { target->SetInteractable(true); }

  Ref<Button> target;
};

// Clicks a button on release, however far the pointer has moved.
class ButtonDrag : public Component, public PointerHandler {
  void Bind(Fields& fields) override {
    CELLWORKS_BIND_OPTIONAL(fields, target);
    if (!target) target = GetNode().Get<Button>();
  }
  bool TakesDrag(Vec2 /*direction*/) const override { return true; }
  void OnPointerUp(const PointerEvent& event) override {
    // A release on the button itself clicks it anyway.
    if (&target->GetNode() != &GetNode() || !GetNode().Contains(event.position)) target->Clicked.Emit();
  }

  Ref<Button> target;
};

// The machine in the yard, which opens the roulette minigame.
class RouletteObject : public Component {
  void OnCreate() override { GetNode().Get<Button>()->Clicked.Connect(this, OnClickOpenRoulettePopup); }
  static void OnClickOpenRoulettePopup() { Screens().OpenUI<PopupRoulette>(); }
};

CELLWORKS_COMPONENT(MultiClickBlockButton);
CELLWORKS_COMPONENT(ButtonDrag);
CELLWORKS_COMPONENT(RouletteObject);

}  // namespace
}  // namespace cellworks
