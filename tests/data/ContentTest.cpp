/*
 * Runs the content rules over the shipped sheets, templates and code, first as they are and then
 * with one fault put in. The first run must report nothing, so that a breach in the second comes
 * from the fault. Each case names a topic, the cell to spoil and the message expected, and the
 * faults go into a local copy of the content.
 */
#include <gmock/gmock.h>

#include "data/content/ContentCheck.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A topic of the check, and one spoilt cell that it must notice.
struct Case {
  const char* name;
  ContentCheck::Topic topic;
  const char* sheet;
  int line;
  const char* column;
  const char* value;
  const char* rule;
};

// The test framework finds this by its name and uses it for the names of the tests too, so each
// case needs a name of its own made of letters and digits; two cases may share a topic.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Cells are found by line number, so a row inserted above one of them in a sheet moves the fault
// to another record, where the rule may still hold.
const Case kCases[] = {
    {"Keys", &ContentCheck::Keys, "Card", 3, "idx", "41101", "keys are unique"},
    {"Texts", &ContentCheck::Texts, "Localize", 2, "ja", "{7}", "the placeholders of ja"},
    {"Names", &ContentCheck::NamesInSheets, "Card", 2, "img", "Nobody", "\"Nobody_Idle_1_01\" must exist"},
    {"Settings", &ContentCheck::Settings, "Minigame", 2, "hp", "0", "hp is above 0"},
    {"Rewards", &ContentCheck::Rewards, "StageClear", 2, "reward_type", "5", "this sheet cannot pay"},
    {"Stages", &ContentCheck::Stages, "StageInfo", 2, "layer_cost", "10", "only work rooms have a price"},
    {"Curves", &ContentCheck::Curves, "StageUpgrade", 2, "type_1_value_increase", "101", "room 30101 grows"},
    {"Quests", &ContentCheck::Quests, "StageQuest", 2, "quest_type", "15", "spins count in events only"},
    {"Cards", &ContentCheck::Cards, "Card", 2, "buff_object", "0", "buff_object is -1 or a room"},
    {"CardLevels", &ContentCheck::CardLevels, "CardUpgrade_Speed", 3, "upgrade_cost", "1",
     "a level costs the same"},
    {"Automation", &ContentCheck::Automation, "StageInfo", 5, "card_count", "3", "there are cards enough"},
    {"Exchange", &ContentCheck::Exchange, "CardExchange", 2, "idx", "10201", "no idx equals a reward_idx"},
    {"Abilities", &ContentCheck::Abilities, "Ability", 2, "type_idx", "103", "type_idx is a code or a room"},
    {"Draws", &ContentCheck::Draws, "Roulette", 2, "random_group", "60001", "a wheel has 8 prizes"},
    {"Chests", &ContentCheck::Chests, "ShopChest", 3, "price_idx", "0",
     "the first chest of a set is the free one"},
    {"Shop", &ContentCheck::Shop, "ShopPackage", 2, "product_id", "vip", "a product has a key of its own"},
    {"Events", &ContentCheck::Events, "EventInfo", 3, "start", "12/13/2026 12:00:00",
     "windows, notice included"},
    {"Tutorials", &ContentCheck::Tutorials, "StageClear", 3, "reward_idx", "50001",
     "stage 2 pays a gold key"},
    {"DoorWarden", &ContentCheck::Tutorials, "StageQuest", 11, "reward_idx", "41102",
     "only the first quest in view on stage 2 pays a door warden"},
};

// Adds one failure for each breach and carries on, so a single run lists them all.
void ExpectNoBreach(const Content& content, ContentCheck::Topic topic) {
  for (const std::string& breach : ContentCheck::Run(content, topic)) ADD_FAILURE() << breach;
}

class ContentRules : public testing::TestWithParam<Case> {};

TEST_P(ContentRules, HoldAndNameASpoiltRow) {
  const Case& c = GetParam();
  Content content = Content::Shipped();
  ExpectNoBreach(content, c.topic);

  // Each at() throws when the sheet, line or column does not exist, so a renamed column fails the
  // test and does not quietly gain a new cell.
  content.sheets.at(c.sheet).at(c.line - 2).cells.at(c.column) = c.value;
  // For the first case the text sought is "Card.tsv:3: keys are unique". Contains lets the one
  // fault break other rules as well.
  EXPECT_THAT(ContentCheck::Run(content, c.topic),
              Contains(HasSubstr(fmt::format("{}.tsv:{}: {}", c.sheet, c.line, c.rule))));
}

INSTANTIATE_TEST_SUITE_P(Content, ContentRules, testing::ValuesIn(kCases), testing::PrintToStringParamName());

TEST(Content, TemplatesNameWhatExists) {
  Content content = Content::Shipped();
  ExpectNoBreach(content, &ContentCheck::NamesInTemplates);

  content.templates = {{"Bad", "<Button key=\"str_nothing\"\n sound=\"moo\"/>"}};
  EXPECT_THAT(ContentCheck::Run(content, &ContentCheck::NamesInTemplates),
              testing::ElementsAre("Bad.xml:1: \"str_nothing\" must exist", "Bad.xml:2: \"moo\" must exist"));
}

TEST(Content, CodeNamesWhatExists) {
  Content content = Content::Shipped();
  ExpectNoBreach(content, &ContentCheck::NamesInCode);

  // The snippet quotes five names and only four are breaches, so a name with a placeholder is not
  // a fault in itself.
  content.code = {
      {"Bad.cpp",
       R"(F("str_grade_0{}", "str_nothing_{}", "UI/Nowhere", GetColor("Puce"), PlaySound("moo"));)"}};
  EXPECT_THAT(ContentCheck::Run(content, &ContentCheck::NamesInCode), testing::SizeIs(4));
}

}  // namespace
}  // namespace cellworks::content
