#include "cards/CardFace.h"

#include "cards/CardLook.h"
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
  CardImg->sprite = portrait ? portrait : Config::GetCardIcon("Card_Manager_01_Normal");
  TypeImg->sprite = CardLook::TypeIcon(card.type);

  const std::string grade = Config::CARD_GRADE_STR(card.grade);
  CardBG->color = Config::GetColor("Card_" + grade + "_Bg");
  CardFrame->color = Config::GetColor("Card_" + grade + "_Frame");
  CardCharBG->color = Config::GetColor("Card_Character_" + grade + "_Bg");
  DrawName(card);
}

void CardFace::DrawName(const Quv::CardData& card) const {
  if (CardName) CardName->SetText(Localized(card.name));
}

void CardFace::CardBGtoFrameColor() const {
  CardBG->color = CardFrame->color;
}

}  // namespace cellworks
