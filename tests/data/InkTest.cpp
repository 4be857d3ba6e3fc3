/*
 * Checks that the fonts can draw each character of the English, Korean and Japanese texts in the
 * shipped sheet.
 */
#include "data/Tables.h"
#include "engine/EngineFixture.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace cellworks {
namespace {

using ContentInk = EngineFixture;

// The Korean font claims many characters that it draws blank.
TEST_F(ContentInk, EveryCharacterOfEveryTextCanBeDrawn) {
  Quv::Tables tables;
  tables.Load(CELLWORKS_SOURCE_DIR "/assets/tables");
  // Proves first that HasInk notices a blank glyph; if it did not, the loop below would pass
  // whatever the texts held.
  ASSERT_FALSE(Fonts::Instance().HasInk(U'똠'));

  for (const Quv::LocalizeData& row : Quv::Tables::GetTable<Quv::Localize>().DataList()) {
    for (const std::string& text : {row.en, row.ko, row.ja}) {
      for (const TextLayout::Character& character : TextLayout(text).characters) {
        // The space, the line break and the ideographic space are blank by nature.
        if (std::u32string_view(U" \n\u3000").find(character.code) != std::u32string_view::npos) continue;
        EXPECT_TRUE(Fonts::Instance().HasInk(character.code)) << fmt::format(
            "Localize.tsv: {}: U+{:04X} must have ink in \"{}\"", row.idx, uint32_t{character.code}, text);
      }
    }
  }
}

}  // namespace
}  // namespace cellworks
