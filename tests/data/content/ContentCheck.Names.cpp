/*
 * Finds names in sheets, templates and game code that lead to no text, colour, sprite, sound,
 * setting or template. Sheet cells are put into name patterns and must match in full. Templates
 * and code are cut into quoted texts instead, and what the text starts with or what stands before
 * it decides which set of names it is looked up in. A text that gets no set is not checked.
 * Breaches from sheets go through Expect with their row, while those from templates and code are
 * added directly with path and line.
 */
#include <algorithm>

#include "data/content/ContentCheck.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

// A quoted text of a source file, with what stands around it on its line.
struct Literal {
  // Counted from 1. The views below point into the source text, which has to outlive the literal.
  int line;
  std::string_view before;
  std::string_view text;
  std::string_view after;
};

// Splitting a line at its quotes leaves the quoted texts at the odd places: Icon("a", "b") gives a
// at 1 and b at 3, with the text between them serving as the after of a and the before of b.
std::vector<Literal> LiteralsOf(std::string_view source) {
  std::vector<Literal> literals;
  int number = 0;
  for (const std::string_view line : Split(source, '\n')) {
    ++number;
    const auto parts = Split(line, '"');
    // A text needs a part after it, so an unclosed quote yields nothing. Slashes outside quotes
    // begin a comment and end the line's search; slashes inside quotes do not, because only the
    // even parts are looked at.
    for (size_t i = 1; i + 1 < parts.size() && parts[i - 1].find("//") == std::string_view::npos; i += 2) {
      literals.push_back({number, parts[i - 1], parts[i], parts[i + 1]});
    }
  }
  return literals;
}

// Of a name that is completed at run time, only the beginning can be looked up.
bool IsKnown(const Names& names, const Literal& literal) {
  const std::string_view start = literal.text.substr(0, literal.text.find('{'));
  // A name is complete only without a placeholder, without a trailing _ or /, and without a " +"
  // that appends to it.
  if (start == literal.text && !start.ends_with('_') && !start.ends_with('/') &&
      !literal.after.starts_with(" +")) {
    return names.contains(start);
  }
  // Names are sorted, so those with this beginning stand together from the lower bound on, and one
  // look is enough: Room/Room_{0} is known if Room/Room_1 exists. An empty beginning matches
  // whenever there is a name at all.
  const auto next = names.lower_bound(start);
  return next != names.end() && next->starts_with(start);
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
  return std::ranges::any_of(starts, [&](std::string_view start) { return text.starts_with(start); });
}

bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> ends) {
  return std::ranges::any_of(ends, [&](std::string_view end) { return text.ends_with(end); });
}

// Each placeholder is kept from its opening brace up to the closing one, format included: "{0:N0}
// of {1}" gives {0:N0 and {1. As a set it ignores order and repeats, so a translation may move
// them. Without a closing brace the rest of the text is taken.
Names PlaceholdersOf(std::string_view text) {
  Names placeholders;
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    placeholders.emplace(text.substr(open, text.find('}', open) - open));
  }
  return placeholders;
}

}  // namespace

void ContentCheck::Texts() {
  for (const Line& text : sheets_["Localize"]) {
    for (const std::string language : {"en", "ko", "ja"}) {
      Expect(!text.Text(language).empty(), text, "there is a text in " + language);
      Expect(PlaceholdersOf(text.Text(language)) == PlaceholdersOf(text.Text("en")), text,
             "the placeholders of " + language + " are those of en");
    }
  }
  for (const Line& color : sheets_["Colors"]) {
    Expect(ParseColor(color.Text("color")).has_value(), color, "a colour is rrggbb or rrggbbaa");
  }
}

void ContentCheck::NamesInSheets() {
  const Names texts = NamesOf("Localize", "idx");
  const Names colors = NamesOf("Colors", "key");
  // Each row's cell, put into each pattern, must be one of the names.
  const auto expect = [this](const Lines& lines, std::string_view column, const Names& names,
                             std::initializer_list<std::string_view> patterns = {"{0}"}) {
    for (const Line& line : lines) {
      for (const std::string_view pattern : patterns) {
        // For a cell X, the pattern {0}_Idle_1_01 asks for the name X_Idle_1_01.
        const std::string name = FormatText(pattern, line.Text(column));
        Expect(names.contains(name), line, fmt::format("\"{}\" must exist", name));
      }
    }
  };

  for (const auto& [sheet, lines] : sheets_.sheets) {
    for (const char* column : {"name", "title", "desc", "desc_1", "desc_2", "text"}) {
      // The first row can speak for the sheet, because ReadSheet gives each row the same columns.
      if (!lines.empty() && lines[0].cells.contains(column)) expect(sheets_[sheet], column, texts);
    }
  }
  expect(sheets_["Ability"], "desc", texts, {"{0}_1"});
  expect(sheets_["Card"], "type", texts, {"str_card_type_{0:D2}"});
  expect(sheets_["Card"], "grade", texts, {"str_grade_{0:D2}"});

  const Names& sprites = sheets_.sprites;
  for (const char* sheet : {"Ability", "Currency", "ShopChest"}) expect(sheets_[sheet], "img", sprites);
  for (const char* sheet : {"Item", "QuestType", "RoomInfo", "ShopCurrency", "ShopPackage"}) {
    expect(sheets_[sheet], "icon", sprites);
  }
  expect(sheets_["Card"], "img", sprites, {"{0}", "{0}_Idle_1_01", "{0}_Idle_2_01"});
  expect(sheets_["Card"].Where("type", kStakeOut), "img", sprites, {"Dynamic_{0}"});
  expect(sheets_["ShopChest"], "ani", sprites,
         {"Box_{0}_Show", "Box_{0}_Idle", "Box_{0}_Open", "Box_{0}_End"});
  expect(sheets_["RoomInfo"], "room_name", sprites, {"Dynamic_Icon_Room_{0}"});
  expect(sheets_["RoomInfo"].Where("type", 2), "room_name", sprites,
         {"Slot_{0}_Idle_1_01", "Slot_{0}_Run_01"});
  // A furiture_idx of -1 means no furniture, so there is no sprite to ask for.
  expect(sheets_["StageInfo"].If([](const Line& place) { return place["furiture_idx"] != -1; }),
         "furiture_idx", sprites, {"furniture_{0:D3}"});
  expect(sheets_["WorldInfo"], "world", sprites, {"Cat_Room_{0:D2}_Idle_1_01"});
  for (const Line& group : sheets_["PackageGroup"]) {
    for (const std::string_view icon : Split(group.Text("reward_icon"), ';')) {
      Expect(sprites.contains(fmt::format("Dynamic_Icon_{}", icon)), group,
             fmt::format("the icon {} exists", icon));
    }
  }

  // The roulette room, type 999, is not asked for a template under Room/.
  expect(sheets_["RoomInfo"].If([](const Line& room) { return room["type"] != 999; }), "room_name",
         Addresses(), {"Room/Room_{0}"});

  // One event stands for each theme, the first in the sheet, so a name missing from a shared theme
  // is reported once. The references lead into the sheet itself and outlast the temporary Lines.
  Lines themes;
  for (const int theme : sheets_["EventInfo"].Values("theme")) {
    themes.emplace_back(*sheets_["EventInfo"].Find("theme", theme));
  }
  expect(themes, "theme", sheets_.sounds, {"bgm_{0:D2}"});
  expect(themes, "theme", sprites, {"Dynamic_Icon_Event_RouletteCoin_{0:D2}"});
  expect(themes, "theme", Addresses(), {"Event/Bg/Roulette_Back_{0:D2}"});
  expect(themes, "theme", colors,
         {"Event_Color_{0:D2}", "Event_Header_{0:D2}", "Event_TextColort_Title_{0:D2}", "Event_Shop_{0:D2}",
          "Event_TextColor_Desc_{0:D2}", "Event_TextColor_Goods_{0:D2}", "Event_QuestPink_{0:D2}",
          "Event_RoomUI_{0:D2}"});
}

Names ContentCheck::Addresses() const {
  Names addresses;
  for (const auto& [address, xml] : sheets_.templates) addresses.insert(address);
  return addresses;
}

// Sprites are left out: a template that names a missing one does not load.
void ContentCheck::NamesInTemplates() {
  const Names texts = NamesOf("Localize", "idx");
  const Names gates = NamesOf("ContentsOpen", "idx");
  // The text's own beginning is tried before the attribute. The blank in front of each attribute
  // name makes it match as a whole instead of as the end of a longer one.
  const auto namesFor = [&](const Literal& literal) -> const Names* {
    if (literal.text.starts_with("str_")) return &texts;
    if (EndsWithAny(literal.before, {" sound=", " keySound="})) return &sheets_.sounds;
    if (EndsWithAny(literal.before, {" gate=", " keyLocalize="})) return &gates;
    return nullptr;
  };
  for (const auto& [address, xml] : sheets_.templates) {
    for (const Literal& literal : LiteralsOf(xml)) {
      const Names* names = namesFor(literal);
      // An empty attribute names nothing and passes.
      if (names && !literal.text.empty() && !IsKnown(*names, literal)) {
        breaches_.push_back(fmt::format("{}.xml:{}: \"{}\" must exist", address, literal.line, literal.text));
      }
    }
  }
}

void ContentCheck::NamesInCode() {
  const Names texts = NamesOf("Localize", "idx");
  const Names colors = NamesOf("Colors", "key");
  const Names settings = NamesOf("Define", "idx");
  const Names gates = NamesOf("ContentsOpen", "idx");
  const Names addresses = Addresses();
  // The first rule that fits decides, and beginnings go before most calls: a text with str_ is
  // looked up among the texts even inside Icon(. The calls match only what stands directly before
  // the quote, so just a literal first argument is looked up.
  const auto namesFor = [&](const Literal& literal) -> const Names* {
    if (literal.text.starts_with("str_")) return &texts;
    if (StartsWithAny(literal.text, {"UI/", "InGame/", "Room/", "Event/"})) return &addresses;
    if (StartsWithAny(literal.text, {"Dynamic_", "Dymamic_"}) ||
        EndsWithAny(literal.before, {"FindSprite(", "Icon(", "Img("})) {
      return &sheets_.sprites;
    }
    if (literal.text.starts_with("Default_") || literal.before.ends_with("GetColor(")) return &colors;
    if (EndsWithAny(literal.before, {"PlaySound(", "PlayBGM("})) return &sheets_.sounds;
    if (literal.before.ends_with("DefineValue(")) return &settings;
    if (literal.before.ends_with("OpenStage(")) return &gates;
    return nullptr;
  };
  for (const auto& [path, source] : sheets_.code) {
    for (const Literal& literal : LiteralsOf(source)) {
      // An empty text is not let through here as it is in templates: an empty name passed to
      // PlaySound( counts as missing.
      if (const Names* names = namesFor(literal); names && !IsKnown(*names, literal)) {
        breaches_.push_back(fmt::format("{}:{}: \"{}\" must exist", path, literal.line, literal.text));
      }
    }
  }
}

}  // namespace cellworks::content
