/*
 * Reads the tab-separated sheets, templates, sound names and sprite index from the source and
 * build directories into one Content that the checks can query. Cells stay text until a query
 * parses them, so a bad number throws only when its column is read. Queries give references to the
 * rows held in the Content instead of copies: the Content must outlive them, and its sheets must
 * not change meanwhile.
 */
#include "data/content/Content.h"

#include <stdexcept>

#include "bake/Files.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const Line& line, std::string_view problem) {
  throw std::runtime_error(fmt::format("{}.tsv:{}: {}", line.sheet, line.number, problem));
}

int ToInt(const Line& line, std::string_view text) {
  const auto value = ParseInt(text);
  if (!value) Fail(line, fmt::format("\"{}\" is not a number", text));
  return *value;
}

std::vector<Line> ReadSheet(const fs::path& file) {
  const std::string text = bake::ReadFile(file);
  const auto texts = Split(text, '\n');
  const auto columns = Split(texts.at(0), '\t');
  std::vector<Line> lines;
  for (size_t i = 1; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    Line& line = lines.emplace_back(Line{file.stem(), static_cast<int>(i) + 1});
    const auto cells = Split(texts[i], '\t');
    // The cells are paired with the columns by position below, so a longer row would read past the
    // end of columns.
    if (cells.size() != columns.size()) Fail(line, "a row has one cell for each column");
    for (size_t c = 0; c < cells.size(); ++c) line.cells.emplace(columns[c], cells[c]);
  }
  return lines;
}

}  // namespace

int Line::operator[](std::string_view column) const {
  return ToInt(*this, Text(column));
}

const std::string& Line::Text(std::string_view column) const {
  const auto cell = cells.find(column);
  if (cell == cells.end()) Fail(*this, fmt::format("there is no column {}", column));
  return cell->second;
}

std::vector<int> Line::List(std::string_view column) const {
  std::vector<int> values;
  for (const std::string_view part : Split(Text(column), ';')) values.push_back(ToInt(*this, part));
  return values;
}

double Line::Amount(std::string_view column) const {
  return std::stod(Text(column));
}

Lines Lines::Where(std::string_view column, int value) const {
  return If([&](const Line& line) { return line[column] == value; });
}

Lines Lines::If(const std::function<bool(const Line&)>& test) const {
  Lines kept;
  for (const Line& line : *this) {
    if (test(line)) kept.emplace_back(line);
  }
  return kept;
}

// The pointer leads into the Content's own rows, so it stays good after a temporary Lines is gone,
// and comparing two such pointers tells whether they are the same row.
const Line* Lines::Find(std::string_view column, int value) const {
  for (const Line& line : *this) {
    if (line[column] == value) return &line;
  }
  return nullptr;
}

std::set<int> Lines::Values(std::string_view column) const {
  std::set<int> values;
  for (const Line& line : *this) values.insert(line[column]);
  return values;
}

Content Content::Shipped() {
  const fs::path source = CELLWORKS_SOURCE_DIR;
  const fs::path baked = CELLWORKS_BUILD_DIR "/assets";
  Content content;
  for (const fs::path& file : bake::ListFiles(source / "assets/tables", ".tsv")) {
    content.sheets[file.stem()] = ReadSheet(file);
  }
  for (const Line& sprite : ReadSheet(baked / "atlas/index.tsv")) content.sprites.insert(sprite.Text("name"));
  for (const fs::path& file : bake::ListFiles(baked / "sound", ".wav")) content.sounds.insert(file.stem());
  for (const fs::path& file : bake::ListFiles(source / "assets/templates", ".xml")) {
    content.templates[file.lexically_relative(source / "assets/templates").replace_extension()] =
        bake::ReadFile(file);
  }
  for (const fs::path& file : bake::ListFiles(source / "src")) {
    const std::string path = file.lexically_relative(source);
    if (!path.starts_with("src/engine/") && !path.starts_with("src/platform/")) {
      content.code[path] = bake::ReadFile(file);
    }
  }
  return content;
}

Lines Content::operator[](const std::string& sheet) const {
  const auto found = sheets.find(sheet);
  if (found == sheets.end()) throw std::runtime_error(sheet + ".tsv is missing");
  Lines lines;
  lines.assign(found->second.begin(), found->second.end());
  return lines;
}

// The key is compared as text with the idx column, and the first match counts. A result of 0 can
// mean a missing row or a row that holds 0.
int Content::Setting(const std::string& sheet, std::string_view key) const {
  for (const Line& line : (*this)[sheet]) {
    if (line.Text("idx") == key) return line["value"];
  }
  return 0;
}

}  // namespace cellworks::content
