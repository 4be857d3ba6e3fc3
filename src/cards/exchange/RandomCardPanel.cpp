/*
 * Paints the panel for one exchange offer from the offer's grade, type and name. The grade picks
 * three named colours, and the type decides whether an icon shows and which one.
 */
#include "cards/exchange/RandomCardPanel.h"

#include "cards/CardLook.h"
#include "data/LocalizeExtension.h"
#include "data/rows/CardRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(RandomCardPanel);

void RandomCardPanel::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Text_Name, Image_Bg, Image_CharacterBg, Image_CardFrame, Icon_property);
}

void RandomCardPanel::DrawRandomCard(const Quv::CardExchangeData& offer) const {
  GetNode().SetContent(offer.idx);
  // Puts the grade's name into the key, so grade 2 turns "Card_{0}_Bg" into "Card_Rare_Bg". Any
  // grade below 1 takes "Default_White" for all three pictures.
  const auto colorOf = [&](std::string_view key) {
    return Config::GetColor(offer.grade < 1 ? "Default_White"
                                            : FormatText(key, Config::CARD_GRADE_STR(offer.grade)));
  };
  Text_Name->SetText(Localized(offer.name));
  Image_Bg->color = colorOf("Card_{0}_Bg");
  Image_CardFrame->color = colorOf("Card_{0}_Frame");
  Image_CharacterBg->color = colorOf("Card_Character_{0}_Bg");
  Icon_property->SetActive(offer.card_type > 0);
  Icon_property->sprite = CardLook::TypeIcon(offer.card_type);
}

}  // namespace cellworks
