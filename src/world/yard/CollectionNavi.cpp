/*
 * Places the arrow on top of the bottom bar and sends a tap on to the world's GotoRoulette.
 */
#include "world/yard/CollectionNavi.h"

#include "app/ui/UISystem.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "progress/hud/HUDBottom.h"
#include "world/InGameBase.h"

namespace cellworks {

CELLWORKS_COMPONENT(CollectionNavi);

void CollectionNavi::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Btn);
}

void CollectionNavi::OnCreate() {
  Btn->Clicked.Connect(this, [] { OnClickGoToBottom(); });
}

void CollectionNavi::OnClickGoToBottom() {
  InGameBase::Instance().GotoRoulette();
}

void CollectionNavi::Show() const {
  SetActive(true);
  if (const auto bar = Screens().GetUI<HUDBottom>()) {
    // Each call puts x back to 0, so a caller that wants the arrow elsewhere must set x after
    // Show.
    GetNode().SetWorldPosition({0, bar->GetNode().WorldBounds().max.y});
  }
}

}  // namespace cellworks
