/*
 * Checks how the sheets are read from disk, what a malformed one reports, and how texts, colours
 * and settings fall back when an entry is missing. The loading tests work on a temporary copy of
 * the shipped sheets, so they can rewrite or delete some and leave the originals alone. The other
 * tests fill tables in memory.
 */
#include "data/Tables.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "bake/Files.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/core/Log.h"

namespace cellworks::Quv {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// A copy of the shipped sheets, of which a test rewrites some.
class SheetLoading : public testing::Test {
 protected:
  SheetLoading() { bake::MirrorFolder(CELLWORKS_SOURCE_DIR "/assets/tables", folder_); }
  ~SheetLoading() override { fs::remove_all(folder_); }

  void Write(const std::string& sheet, std::string_view text) const {
    bake::WriteFile(folder_ / (sheet + ".tsv"), text);
  }

  // The process number keeps test processes that run at the same time out of each other's folders.
  const fs::path folder_ = fs::temp_directory_path() / fmt::format("cellworks-sheets-{}", getpid());
  Tables tables_;
};

TEST_F(SheetLoading, ReadsEveryKindOfCellByItsColumnName) {
  // The sheet has Windows line ends, a blank line and two rows with the same key, all of which
  // must load.
  Write("SlotAdd",
        "event_type\torder\tslot_cost_add\r\n1\t2\t123456789012345678901234567890\r\n\r\n1\t2\t5\r\n");
  Write("PackageGroup",
        "group\treward_type\treward_idx\treward_value\treward_icon\n7\t1;-2\t\t010\tGem;Key\n");
  Write("Localize", "idx\tko\ten\tja\nhi\t안녕\tone\\ntwo\t\n");
  tables_.Load(folder_);

  const auto& slots = Tables::GetTable<SlotAdd>();
  // The key takes order before event_type, unlike the columns, so (1, 2) is another key: Find
  // gives null for it and GetData a row of zeros.
  EXPECT_EQ(slots.GetData(2, 1).slot_cost_add.ToString(), "123456789012345678901234567890")
      << "the first row wins";
  EXPECT_EQ(slots.Find(1, 2), nullptr);
  EXPECT_EQ(slots.GetData(1, 2).slot_cost_add, 0);

  const PackageGroupData& group = Tables::GetTable<PackageGroup>().GetData(7);
  EXPECT_THAT(group.reward_type, ElementsAre(1, -2));
  EXPECT_THAT(group.reward_idx, ElementsAre());
  // A leading zero does not make the number octal, which would give 8.
  EXPECT_THAT(group.reward_value, ElementsAre(10));
  EXPECT_THAT(group.reward_icon, ElementsAre("Gem", "Key"));

  EXPECT_EQ(LocalizeExtension::GetString("hi", Config::Language::ko), "안녕");
  // Spanish is not in this sheet and falls back to English, but an empty Japanese cell counts as a
  // text and stays empty.
  EXPECT_EQ(LocalizeExtension::GetString("hi", Config::Language::es), "one\ntwo");
  EXPECT_EQ(LocalizeExtension::GetString("hi", Config::Language::ja), "");
}

TEST_F(SheetLoading, ABadSheetNamesFileLineAndColumn) {
  // The number 2147483648 is one more than an int holds. The bytes ea b0 are a character cut
  // short, and c0 af is a slash encoded in more bytes than allowed.
  const std::pair<const char*, const char*> cases[] = {
      {"idx\tname\n", "Item.tsv:1: column icon is missing"},
      {"idx\tname\ticon\n1\ta\tb\nx\ta\tb\n", "Item.tsv:3: column idx: \"x\" is not"},
      {"idx\tname\ticon\n2147483648\ta\tb\n", "Item.tsv:2: column idx"},
      {"idx\tname\ticon\n1\ta\n", "Item.tsv:2: column icon: the cell is missing"},
      {"idx\tname\ticon\n1\ta\tb\tc\n", "Item.tsv:2: column icon: more cells"},
      {"idx\tname\ticon\n1\t\xea\xb0\tb\n", "Item.tsv:2: column name: the text is not valid UTF-8"},
      {"idx\tname\ticon\n1\t\xc0\xaf\tb\n", "Item.tsv:2: column name: the text is not valid UTF-8"},
  };
  const auto failsWith = [](const char* message) {
    return testing::ThrowsMessage<FatalError>(testing::HasSubstr(message));
  };
  for (const auto& [text, message] : cases) {
    Write("Item", text);
    EXPECT_THAT([&] { tables_.Load(folder_); }, failsWith(message));
  }
  fs::remove(folder_ / "Item.tsv");
  EXPECT_THAT([&] { tables_.Load(folder_); }, failsWith("Item.tsv: the sheet cannot be read"));
}

TEST_F(SheetLoading, AColourFallsBackToItsDefaultAndThenToWhite) {
  Write("Colors", "key\tcolor\nSky\t0000ff\nSky\tff0000\n");
  Config config;
  config.Load(folder_);

  // The key occurs twice and the first row wins. Keys are case-sensitive, so "sky" has to go
  // through the default.
  EXPECT_EQ(Config::GetColor("Sky"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(Config::GetColor("sky", "Sky"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(Config::GetColor("sky", "sea"), (Color{1, 1, 1, 1}));
}

TEST(Texts, AMissingOneIsLoggedUnlessOnlyAskedAbout) {
  const Tables tables;
  int errors = 0;
  const log::Listener listener(
      [&](log::Level level, std::string_view) { errors += level == log::Level::Error; });

  EXPECT_FALSE(LocalizeExtension::HasString("nothing"));
  // Asking for the name of an unknown item gives an empty text without an error, whereas Localized
  // logs one.
  EXPECT_EQ(LocalizeExtension::GetItemName(Config::Card, 404), "");
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Localized("nothing"), "");
  EXPECT_EQ(errors, 1);
}

TEST(RemoteOverrides, ReplaceOrAddSettingsButNeverBreakThem) {
  const Tables tables;
  Tables::EditTable<Define>().Add({"interstitial_ad_quest", 4});
  Tables::EditTable<Define>().Add({"share_gem", 10});
  Tables::EditTable<ContentsOpen>().Add({"shop", 1, 3});

  DefineExtension::Override("share_gem", "0");
  // The name has a row in ContentsOpen but none in Define. The value becomes visible through both
  // look-ups, which adds a third row to Define and none to ContentsOpen.
  DefineExtension::Override("shop", "5");
  // Zero is refused for this setting, which stays at 4, although share_gem accepts it.
  DefineExtension::Override("interstitial_ad_quest", "0");
  // Every setting is a time, a count, a price or a stage, none of which lies below zero.
  for (const char* junk : {"2.5", "soon", "", "4294967297", "-1"}) DefineExtension::Override("shop", junk);
  DefineExtension::Override("share_gem", "-10");

  EXPECT_EQ(DefineValue("share_gem"), 0);
  EXPECT_EQ(DefineValue("interstitial_ad_quest"), 4);
  EXPECT_EQ(DefineValue("shop"), 5);
  EXPECT_EQ(OpenStage("shop"), 5);
  EXPECT_EQ(Tables::GetTable<Define>().DataList().size(), 3u);
  EXPECT_EQ(Tables::GetTable<ContentsOpen>().DataList().size(), 1u);
}

}  // namespace
}  // namespace cellworks::Quv
