/*
 * Gathers the three colours of a grade by building the keys from its name: grade 1 reads
 * "Card_Normal_Bg", "Card_Normal_Frame" and "Card_Character_Normal_Bg".
 */
#include "data/GradeColors.h"

#include "data/Config.h"
#include "data/Tables.h"

namespace cellworks {

GradeColors GradeColors::Of(int grade) {
  const std::string name = Config::CARD_GRADE_STR(grade);
  return {.ground = Config::GetColor("Card_" + name + "_Bg"),
          .frame = Config::GetColor("Card_" + name + "_Frame"),
          .backdrop = Config::GetColor("Card_Character_" + name + "_Bg")};
}

GradeColors GradeColors::OfCard(int cardIdx) {
  return Of(Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx).grade);
}

}  // namespace cellworks
