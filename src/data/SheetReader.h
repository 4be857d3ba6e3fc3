#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"

namespace cellworks {

// Walks a tab-separated sheet row by row. Whatever is wrong with it is a `FatalError` that names file, line
// and column.
class SheetReader {
 public:
  explicit SheetReader(std::string path);
  SheetReader(const SheetReader&) = delete;
  SheetReader& operator=(const SheetReader&) = delete;

  // The position of a column that the header must have.
  int Column(std::string_view name) const;
  // False at the end. Empty lines are passed over.
  bool NextRow();

  void Read(int column, int& value) const;
  void Read(int column, BigInt& value) const;
  void Read(int column, Color& value) const;
  // "\n" stands for a line break.
  void Read(int column, std::string& value) const;
  // Lists are joined with ";".
  void Read(int column, std::vector<int>& values) const;
  void Read(int column, std::vector<std::string>& values) const;

 private:
  int ToInt(int column, std::string_view text) const;
  [[noreturn]] void Fail(int column, std::string_view problem) const;

  std::string path_;
  std::string text_;
  std::vector<std::string_view> lines_;
  std::vector<std::string_view> header_;
  std::vector<std::string_view> cells_;
  size_t linesRead_ = 0;
};

}  // namespace cellworks
