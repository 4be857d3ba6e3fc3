/*
 * Opens the card exchange popup when its button is pressed, and starts the stall's idle animation
 * at creation.
 */
#include "cards/exchange/CardExchangeCall.h"

#include "app/animation/SpriteAnimatorComponent.h"
#include "app/ui/UISystem.h"
#include "cards/exchange/PopupCardExchange.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"

namespace cellworks {

CELLWORKS_COMPONENT(CardExchangeCall);

void CardExchangeCall::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, btn, anim);
}

void CardExchangeCall::OnCreate() {
  btn->Clicked.Connect(this, [] { Screens().OpenUI<PopupCardExchange>(); });
  anim->InitAtlas("Card_Exchange");
  // Set up after its atlas and before SetAnimation, which asks for the two names joined:
  // "Card_Exchange_Idle".
  anim->InitAnimation("Card_Exchange", "Idle");
  anim->SetAnimation("Card_Exchange_Idle", true);
  anim->DeleteAtlas();
}

}  // namespace cellworks
