#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cellworks::content {

// One row of a sheet, as written. An unknown column or a cell that is no number throws.
struct Line {
  std::string sheet;
  int number = 0;
  std::map<std::string, std::string, std::less<>> cells;

  int operator[](std::string_view column) const;
  const std::string& Text(std::string_view column) const;
  std::vector<int> List(std::string_view column) const;
  // For amounts beyond 32 bits, where only the magnitude matters.
  double Amount(std::string_view column) const;
};

// Rows of one sheet, in its order.
class Lines : public std::vector<std::reference_wrapper<const Line>> {
 public:
  int Count() const { return static_cast<int>(size()); }
  Lines Where(std::string_view column, int value) const;
  Lines If(const std::function<bool(const Line&)>& test) const;
  // The first row with that value; null without one.
  const Line* Find(std::string_view column, int value) const;
  std::set<int> Values(std::string_view column) const;
};

using Names = std::set<std::string, std::less<>>;

// Everything that ships, read without the game, so that a test can spoil a copy of it.
struct Content {
  static Content Shipped();

  // Throws for an unknown sheet.
  Lines operator[](const std::string& sheet) const;
  // A row of `Define` or `ContentsOpen`; 0 without one.
  int Setting(const std::string& sheet, std::string_view key) const;

  std::map<std::string, std::vector<Line>> sheets;
  Names sprites;
  Names sounds;
  // The text of each template by address, and of each source file of the game by path.
  std::map<std::string, std::string> templates;
  std::map<std::string, std::string> code;
};

}  // namespace cellworks::content
