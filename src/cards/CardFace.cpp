/*
 * Fills the bound images from a card's row: portrait, type icon and the three colours of its
 * grade, then the name.
 */
#include "cards/CardFace.h"

#include "cards/CardLook.h"
#include "data/GradeColors.h"
#include "data/LocalizeExtension.h"
#include "data/rows/CardRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {

void CardFace::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, CardImg, TypeImg, CardBG, CardFrame, CardCharBG);
  CELLWORKS_BIND_OPTIONAL(fields, CardName);
}

void CardFace::Draw(const Quv::CardData& card) const {
  const Sprite* portrait = Config::GetCardIcon(card.img);
  // A card without a portrait of its own gets this one, so the image is not left with a null
  // sprite.
  CardImg->sprite = portrait ? portrait : Config::GetCardIcon("Card_Manager_01_Normal");
  TypeImg->sprite = CardLook::TypeIcon(card.type);

  const GradeColors colors = GradeColors::Of(card.grade);
  CardBG->color = colors.ground;
  CardFrame->color = colors.frame;
  CardCharBG->color = colors.backdrop;
  DrawName(card);
}

void CardFace::DrawName(const Quv::CardData& card) const {
  if (CardName) CardName->SetText(Localized(card.name));
}

void CardFace::CardBGtoFrameColor() const {
  // Draw sets CardBG to the ground colour again, so this has to be called after it.
  CardBG->color = CardFrame->color;
}

}  // namespace cellworks
