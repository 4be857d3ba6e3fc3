#include <gtest/gtest.h>

#include <set>

#include "app/widgets/LocalizeString.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "data/rows/StoryRows.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Fonts.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

constexpr const char* kAssets = CELLWORKS_BUILD_DIR "/assets";
constexpr Config::Language kLanguages[] = {Config::Language::en, Config::Language::ko, Config::Language::ja};

class ShippedAssets : public testing::Test {
 protected:
  ShippedAssets() {
    config.Load(engine.AssetFolder() + "/tables");
    tables.Load(engine.AssetFolder() + "/tables");
  }

  Config config;
  Quv::Tables tables;
  Engine engine{kAssets};
  log::Listener listener{
      [](log::Level level, std::string_view line) { EXPECT_NE(level, log::Level::Error) << line; }};
};

class EveryTemplate : public ShippedAssets, public testing::WithParamInterface<std::string> {};

// The copy stays inactive: its fields are bound, but none of its code runs.
TEST_P(EveryTemplate, BindsAndHoldsItsTextsInEveryLanguageAndShape) {
  const Node& copy =
      TemplateLibrary::Instance().Get(GetParam()).Instantiate(Scene::Root(), Template::Start::Inactive);
  for (const Ref<Label>& label : copy.GetAllInChildren<Label>()) {
    for (const TextLayout::Character& character : TextLayout(label->Text()).characters) {
      EXPECT_TRUE(character.code <= U' ' || Fonts::Instance().HasInk(character.code)) << label->Text();
    }
  }
  for (const Vec2 window : {Vec2{9, 16}, Vec2{9, 21}}) {
    Scene::Instance().FitTo(window);
    for (const Ref<Label>& label : copy.GetAllInChildren<Label>()) {
      const Ref<LocalizeString> key = label->GetNode().Get<LocalizeString>();
      for (const Config::Language language : kLanguages) {
        if (key) label->SetText(Quv::LocalizeExtension::GetString(key->Key(), language));
        EXPECT_FALSE(label->Overflows()) << label->GetNode().Path() << ": " << label->Text();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EveryTemplate,
    testing::ValuesIn(TemplateLibrary(CELLWORKS_SOURCE_DIR "/assets/templates").Addresses()),
    [](const auto& each) { return ReplaceAll(each.param, "/", "_"); });

TEST_F(ShippedAssets, EveryCharacterOfEveryTextHasInk) {
  std::set<char32_t> checked{U' ', U'\n', U'\u3000'};
  for (const Quv::LocalizeData& row : Quv::Tables::GetTable<Quv::Localize>().DataList()) {
    for (const TextLayout::Character& character : TextLayout(row.en + row.ko + row.ja).characters) {
      if (!checked.insert(character.code).second) continue;
      EXPECT_TRUE(Fonts::Instance().HasInk(character.code))
          << fmt::format("U+{:04X} in {}", uint32_t{character.code}, row.idx);
    }
  }
  EXPECT_FALSE(Fonts::Instance().HasInk(U'똠'))
      << "the check must notice a syllable that the font leaves blank";
}

}  // namespace
}  // namespace cellworks
