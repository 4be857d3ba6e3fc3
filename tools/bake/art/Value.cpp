/*
 * Evaluates the functions of art sources, where every value is a text. A call is looked up by
 * name, checked for enough arguments and passed on; the bodies parse their numbers on the way in
 * and format them on the way out. Text that does not parse where a number or colour is needed
 * throws.
 */
#include "bake/art/Value.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace cellworks::bake {
namespace {

using Args = std::span<const std::string>;

constexpr std::string_view kInk = "#3b2a45";
constexpr double kDegree = std::numbers::pi / 180;

unsigned ToRgb(std::string_view color) {
  std::string digits;
  if (color.starts_with('#')) {
    // The short form doubles each digit, so "#3af" reads as 33aaff. Without a leading # no digits
    // are gathered, and the length check below throws.
    for (char digit : color.substr(1)) digits.append(color.size() == 4 ? 2 : 1, digit);
  }
  unsigned rgb = 0;
  const char* end = digits.data() + digits.size();
  if (digits.size() != 6 || std::from_chars(digits.data(), end, rgb, 16).ptr != end) {
    throw std::runtime_error(fmt::format("'{}' is not a colour", color));
  }
  return rgb;
}

// Blends each channel by itself: "#000" and "#fff" at 0.5 give 127.5, rounded to 128, hence
// "#808080".
std::string Mix(std::string_view from, std::string_view to, double share) {
  const unsigned a = ToRgb(from);
  const unsigned b = ToRgb(to);
  std::string mixed = "#";
  for (int shift : {16, 8, 0}) {
    const double channel = std::lerp((a >> shift) & 255, (b >> shift) & 255, std::clamp(share, 0.0, 1.0));
    mixed += fmt::format("{:02x}", std::lround(channel));
  }
  return mixed;
}

// Also lies in 0 to 1 for negatives: -0.25 gives 0.75.
double Fraction(double x) {
  return x - std::floor(x);
}

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Spreads the keys evenly over 0 to 1 and blends the two around the position. Keys 0, 10, 20 at
// 0.75 give `at` 1.5, halfway from 10 to 20, so 15.
std::string Keys(Args args) {
  const Args keys = args.subspan(1);
  const double at = std::clamp(ToNumber(args[0]), 0.0, 1.0) * static_cast<double>(keys.size() - 1);
  // At position 1 this keeps to the last pair. The table demands three arguments, so there are at
  // least two keys and the subtraction cannot wrap.
  const size_t key = std::min(static_cast<size_t>(at), keys.size() - 2);
  return FromNumber(std::lerp(ToNumber(keys[key]), ToNumber(keys[key + 1]), at - static_cast<double>(key)));
}

std::string Pick(Args args) {
  const auto count = std::ssize(args) - 1;
  // The second remainder makes negatives wrap too: -1 among three choices gives 2, the last one.
  return args[1 + (std::lround(std::floor(ToNumber(args[0]))) % count + count) % count];
}

// Takes a value, then pairs of candidate and result. An even number of arguments leaves one over
// at the end, which is the fallback.
std::string Match(Args args) {
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    if (AreEqual(args[0], args[i])) return args[i + 1];
  }
  if (args.size() % 2 != 0) throw std::runtime_error(fmt::format("nothing matches '{}'", args[0]));
  return args.back();
}

struct Function {
  size_t leastArgs;
  std::string (*call)(Args);
};

// These wrappers turn a body over doubles into a plain function over texts. Surplus arguments are
// ignored.
template <auto kBody>
constexpr Function kOfOne{1, [](Args a) { return FromNumber(kBody(ToNumber(a[0]))); }};
template <auto kBody>
constexpr Function kOfTwo{2, [](Args a) { return FromNumber(kBody(ToNumber(a[0]), ToNumber(a[1]))); }};
template <auto kBody>
constexpr Function kOfThree{
    3, [](Args a) { return FromNumber(kBody(ToNumber(a[0]), ToNumber(a[1]), ToNumber(a[2]))); }};

// "pingpong" rises to 1 at 0.5 and falls back, so 0.25 and 0.75 both give 0.5. "noise" gives the
// same value for the same seed. "clamp" avoids std::clamp, which is undefined when low exceeds
// high; here high wins. "pad" turns 7 with width 3 into 007.
const std::map<std::string_view, Function> kFunctions{
    {"sin", kOfOne<[](double x) { return std::sin(x * kDegree); }>},
    {"cos", kOfOne<[](double x) { return std::cos(x * kDegree); }>},
    {"abs", kOfOne<[](double x) { return std::abs(x); }>},
    {"floor", kOfOne<[](double x) { return std::floor(x); }>},
    {"round", kOfOne<[](double x) { return std::round(x); }>},
    {"sqrt", kOfOne<[](double x) { return std::sqrt(x); }>},
    {"smooth", kOfOne<Smooth>},
    {"pingpong", kOfOne<[](double t) { return 1 - std::abs(2 * Fraction(t) - 1); }>},
    {"noise", kOfOne<[](double seed) { return Fraction(std::sin(seed * 12.9898 + 1) * 43758.5453); }>},
    {"min", kOfTwo<[](double a, double b) { return std::min(a, b); }>},
    {"max", kOfTwo<[](double a, double b) { return std::max(a, b); }>},
    {"pow", kOfTwo<[](double a, double b) { return std::pow(a, b); }>},
    {"clamp", kOfThree<[](double x, double low, double high) { return std::min(std::max(x, low), high); }>},
    {"lerp", kOfThree<[](double a, double b, double t) { return std::lerp(a, b, t); }>},
    {"keys", {3, Keys}},
    {"pick", {2, Pick}},
    {"match", {3, Match}},
    {"pad", {2, [](Args a) { return fmt::format("{:0>{}}", a[0], std::lround(ToNumber(a[1]))); }}},
    {"mix", {3, [](Args a) { return Mix(a[0], a[1], ToNumber(a[2])); }}},
    {"dark", {2, [](Args a) { return Mix(a[0], kInk, ToNumber(a[1])); }}},
    {"light", {2, [](Args a) { return Mix(a[0], "#fff", ToNumber(a[1])); }}},
};

}  // namespace

// The whole text must be a number: "1px" and the empty text give nothing.
std::optional<double> TryNumber(std::string_view value) {
  double number = 0;
  const char* end = value.data() + value.size();
  const auto result = std::from_chars(value.data(), end, number);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

double ToNumber(std::string_view value) {
  if (const auto number = TryNumber(value)) return *number;
  throw std::runtime_error(fmt::format("'{}' is not a number", value));
}

// For instance, 0.1 + 0.2 comes out as "0.3".
std::string FromNumber(double number) {
  // Rounded so that equal poses give equal text; adding 0 turns -0 into 0.
  return fmt::format("{}", std::round(number * 1e6) / 1e6 + 0.0);
}

bool IsTrue(std::string_view value) {
  // A text that is no number compares unequal to 0 and so counts as true; "0", "0.0" and the empty
  // text are false.
  return !value.empty() && TryNumber(value) != 0.0;
}

bool AreEqual(std::string_view a, std::string_view b) {
  const auto number = TryNumber(a);
  return number ? number == TryNumber(b) : a == b;
}

std::string CallFunction(std::string_view name, Args args) {
  const auto found = kFunctions.find(name);
  if (found == kFunctions.end()) throw std::runtime_error(fmt::format("unknown function '{}'", name));
  // The bodies index their arguments unchecked and depend on this.
  if (args.size() < found->second.leastArgs) {
    throw std::runtime_error(fmt::format("{} needs more values", name));
  }
  return found->second.call(args);
}

}  // namespace cellworks::bake
