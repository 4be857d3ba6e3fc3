/*
 * Reads a tab-separated sheet whose first line names the columns. The constructor loads and splits
 * the whole text; callers then look up columns by name, step with `NextRow`, and read cells of the
 * current row into typed values. Any malformed row or cell ends in `Fail`, which throws with the
 * file, line and column.
 */
#include "data/SheetReader.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Files.h"

namespace cellworks {
namespace {

// Decodes each character and checks its value, because well-formed bytes alone can still spell a
// forbidden code.
bool IsUtf8(std::string_view text) {
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) continue;
    // The leading one bits give the length in bytes: 0xC3 starts with two, so one more byte
    // follows. A lone continuation byte has one and is refused.
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4) return false;
    char32_t code = lead & (0x7f >> length);
    for (int k = 1; k < length; ++k, ++i) {
      if (i == text.size() || (text[i] & 0xc0) != 0x80) return false;
      code = code << 6 | (text[i] & 0x3f);
    }
    const bool isSurrogate = code >= 0xd800 && code <= 0xdfff;
    // A code that would fit in fewer bytes is refused: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    if (code < kLeastOfLength[length] || code > 0x10ffff || isSurrogate) return false;
  }
  return true;
}

}  // namespace

SheetReader::SheetReader(std::string path) : path_(std::move(path)) {
  auto text = platform::ReadFile(path_);
  if (!text) throw FatalError(fmt::format("{}: the sheet cannot be read", path_));
  text_ = std::move(*text);
  // Spreadsheet programs add these on saving.
  if (constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf"; text_.starts_with(kByteOrderMark)) {
    // Left in place, the mark would become part of the first column's name, and `Column` would not
    // find it.
    text_.erase(0, kByteOrderMark.size());
  }
  // Lines may end in CR LF; a CR that stayed would cling to the last cell of its line.
  std::erase(text_, '\r');

  lines_ = Split(text_, '\n');
  // From here on `linesRead_` is also the number of the current line counted from 1, which `Fail`
  // prints.
  if (!lines_.empty()) header_ = Split(lines_[linesRead_++], '\t');
}

int SheetReader::Column(std::string_view name) const {
  const auto found = std::find(header_.begin(), header_.end(), name);
  if (found == header_.end()) throw FatalError(fmt::format("{}:1: column {} is missing", path_, name));
  return static_cast<int>(found - header_.begin());
}

bool SheetReader::NextRow() {
  do {
    if (linesRead_ == lines_.size()) return false;
    cells_ = Split(lines_[linesRead_++], '\t');
  } while (cells_.empty());
  // The count of cells is the index of the first column without one: 3 cells under 5 headings name
  // the fourth column.
  if (cells_.size() < header_.size()) Fail(static_cast<int>(cells_.size()), "the cell is missing");
  if (cells_.size() > header_.size()) {
    // Surplus cells have no heading, so the last column is named instead.
    Fail(static_cast<int>(header_.size()) - 1, "more cells follow the last");
  }
  return true;
}

void SheetReader::Read(int column, int& value) const {
  value = ToInt(column, cells_[column]);
}

void SheetReader::Read(int column, BigInt& value) const {
  auto amount = BigInt::Parse(cells_[column]);
  if (!amount) Fail(column, fmt::format("\"{}\" is not a whole number", cells_[column]));
  value = std::move(*amount);
}

void SheetReader::Read(int column, Color& value) const {
  const auto color = ParseColor(cells_[column]);
  if (!color) Fail(column, fmt::format("\"{}\" is not a colour", cells_[column]));
  value = *color;
}

void SheetReader::Read(int column, std::string& value) const {
  if (!IsUtf8(cells_[column])) Fail(column, "the text is not valid UTF-8");
  // A cell cannot hold a real line break, so sheets write one as a backslash and an "n".
  value = ReplaceAll(std::string(cells_[column]), "\\n", "\n");
}

void SheetReader::Read(int column, std::vector<int>& values) const {
  // Items are appended, so whatever `values` held before stays in front.
  for (const std::string_view item : Split(cells_[column], ';')) values.push_back(ToInt(column, item));
}

void SheetReader::Read(int column, std::vector<std::string>& values) const {
  std::string joined;
  // Goes through the text reader first, so list items get the same UTF-8 check and line breaks
  // before they are split.
  Read(column, joined);
  for (const std::string_view item : Split(joined, ';')) values.emplace_back(item);
}

int SheetReader::ToInt(int column, std::string_view text) const {
  const auto number = ParseInt(text);
  if (!number) Fail(column, fmt::format("\"{}\" is not a whole number of 32 bits", text));
  return *number;
}

// Always throws, which is why callers use their parsed value right after the check without a
// return.
void SheetReader::Fail(int column, std::string_view problem) const {
  throw FatalError(fmt::format("{}:{}: column {}: {}", path_, linesRead_, header_[column], problem));
}

}  // namespace cellworks
