#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Saturate.h"

namespace cellworks {

// An integer of any size. It holds a Boost `cpp_int` in place, which keeps that header out of the game.
// Division truncates toward zero; a zero divisor is logged and gives 0.
class BigInt {
 public:
  BigInt() : BigInt(Small{0}) {}
  template <std::integral T>
  BigInt(T value) : BigInt(Small{static_cast<int64_t>(value)}) {}  // NOLINT(google-explicit-constructor)
  BigInt(const BigInt& other);
  BigInt(BigInt&& other) noexcept;
  BigInt& operator=(const BigInt& other);
  BigInt& operator=(BigInt&& other) noexcept;
  ~BigInt();

  // Beyond any amount that play can reach, and beyond the last unit of the display. Reading takes time in the
  // square of the length.
  static constexpr size_t kMaxDigits = 10'000;

  // Decimal digits with an optional "-" before them, and nothing else. At most `kMaxDigits` of them.
  static std::optional<BigInt> Parse(std::string_view text);

  std::string ToString() const;
  double ToDouble() const;
  int64_t Saturate64() const;
  // -1, 0 or 1.
  int Sign() const;

  BigInt& operator+=(const BigInt& other);
  BigInt& operator-=(const BigInt& other);
  BigInt& operator*=(const BigInt& other);
  BigInt& operator/=(const BigInt& other);
  BigInt& operator%=(const BigInt& other);

  friend BigInt operator+(BigInt a, const BigInt& b) { return std::move(a += b); }
  friend BigInt operator-(BigInt a, const BigInt& b) { return std::move(a -= b); }
  friend BigInt operator*(BigInt a, const BigInt& b) { return std::move(a *= b); }
  friend BigInt operator/(BigInt a, const BigInt& b) { return std::move(a /= b); }
  friend BigInt operator%(BigInt a, const BigInt& b) { return std::move(a %= b); }
  friend BigInt operator-(const BigInt& a) { return BigInt() - a; }
  friend bool operator==(const BigInt& a, const BigInt& b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) { return a.Compare(b) <=> 0; }
  friend std::ostream& operator<<(std::ostream& out, const BigInt& value);

 private:
  struct Small {
    int64_t value;
  };
  struct Impl;

  explicit BigInt(Small small);
  int Compare(const BigInt& other) const;
  Impl& Self();
  const Impl& Self() const;

  alignas(16) std::byte storage_[32];
};

inline int Saturate32(const BigInt& value) {
  return Saturate32(value.Saturate64());
}

// `part` over `whole` as the fill of a bar, from 0 to 1. A whole of 0 or less is a full bar.
float Fraction(const BigInt& part, const BigInt& whole);

}  // namespace cellworks
