#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The little language between braces in an art source (docs/art.md). Every value is a text; arithmetic reads
// it as a number. Mistakes throw.
namespace cellworks::bake {

// Named values, falling back on an outer scope that must outlive this one.
class Scope {
 public:
  explicit Scope(const Scope* outer = nullptr) : outer_(outer) {}

  void Set(std::string name, std::string value) { values_.emplace_back(std::move(name), std::move(value)); }
  const std::string& Get(std::string_view name) const;

 private:
  const Scope* outer_;
  std::vector<std::pair<std::string, std::string>> values_;
};

std::string Evaluate(std::string_view expression, const Scope& scope);
// Replaces each "{expression}" in the text by its value.
std::string Interpolate(std::string_view text, const Scope& scope);

}  // namespace cellworks::bake
