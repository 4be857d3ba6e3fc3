/*
 * Runs one test for each template address: it builds a copy under the scene root, then looks for
 * characters without ink, for labels whose text overflows and for errors in the log. The fixture's
 * members come up in order of declaration, so the engine and the log listener exist before the
 * constructor body loads both sets of tables.
 */
#include <gtest/gtest.h>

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

class EveryTemplate : public testing::TestWithParam<std::string> {
 protected:
  EveryTemplate() {
    config.Load(engine.AssetFolder() + "/tables");
    tables.Load(engine.AssetFolder() + "/tables");
  }

  Config config;
  Quv::Tables tables;
  Engine engine{kAssets};
  // Turns a logged error into a test failure for as long as the fixture lives, so a template that
  // only logs a problem still fails.
  log::Listener listener{
      [](log::Level level, std::string_view line) { EXPECT_NE(level, log::Level::Error) << line; }};
};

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
        // A label without a LocalizeString keeps the text of its template and is measured
        // unchanged.
        if (key) label->SetText(Quv::LocalizeExtension::GetString(key->Key(), language));
        EXPECT_FALSE(label->Overflows()) << label->GetNode().Path() << ": " << label->Text();
      }
    }
  }
}

// Test names may hold only letters, digits and underscores, so an address like a/b becomes a_b.
INSTANTIATE_TEST_SUITE_P(
    Templates, EveryTemplate,
    testing::ValuesIn(TemplateLibrary(CELLWORKS_SOURCE_DIR "/assets/templates").Addresses()),
    [](const auto& each) { return ReplaceAll(each.param, "/", "_"); });

}  // namespace
}  // namespace cellworks
