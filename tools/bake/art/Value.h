#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// How the texts of an art source are read as numbers and truths, and the functions over them.
namespace cellworks::bake {

std::optional<double> TryNumber(std::string_view value);
// Throws if the value is not a number.
double ToNumber(std::string_view value);
std::string FromNumber(double number);
bool IsTrue(std::string_view value);
// Numbers are compared as numbers, so that "07" equals "7".
bool AreEqual(std::string_view a, std::string_view b);

std::string CallFunction(std::string_view name, std::span<const std::string> args);

}  // namespace cellworks::bake
