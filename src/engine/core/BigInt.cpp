/*
 * Implements BigInt on a Boost cpp_int that lives inside the object's own storage_ bytes. The
 * constructors build the Impl there, the destructor ends it by hand, and everything between
 * reaches it through Self. Arithmetic and comparison pass to Boost, while parsing, narrowing and
 * division by zero add their own rules.
 */
#include "engine/core/BigInt.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <new>
#include <ostream>

#include "engine/core/Log.h"

namespace cellworks {

struct BigInt::Impl {
  boost::multiprecision::cpp_int value;
};

BigInt::BigInt(Small small) {
  // Fails the build if the Impl outgrows storage_, whose size the header fixes without knowing the
  // type.
  static_assert(sizeof(Impl) <= sizeof(storage_) && alignof(Impl) <= alignof(BigInt));
  new (storage_) Impl{small.value};
}
BigInt::BigInt(const BigInt& other) {
  new (storage_) Impl(other.Self());
}
BigInt::BigInt(BigInt&& other) noexcept {
  // The source keeps a constructed Impl, which its own destructor still ends.
  new (storage_) Impl(std::move(other.Self()));
}
BigInt::~BigInt() {
  Self().~Impl();
}

BigInt& BigInt::operator=(const BigInt& other) {
  if (this != &other) Self() = other.Self();
  return *this;
}

BigInt& BigInt::operator=(BigInt&& other) noexcept {
  // Swapping hands the old value to the source, and a move onto itself changes nothing.
  Self().value.swap(other.Self().value);
  return *this;
}

BigInt::Impl& BigInt::Self() {
  return *std::launder(reinterpret_cast<Impl*>(storage_));
}
const BigInt::Impl& BigInt::Self() const {
  return *std::launder(reinterpret_cast<const Impl*>(storage_));
}

std::optional<BigInt> BigInt::Parse(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // The sign is already off and does not count toward the limit, but leading zeros do.
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // Boost would read a leading zero as octal.
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
  // By now "007" has become "7", and "000" has become "0", because the last digit is always kept.
  BigInt result;
  result.Self().value.assign(std::string(text));
  return negative ? -result : result;
}

std::string BigInt::ToString() const {
  return Self().value.str();
}
double BigInt::ToDouble() const {
  return Self().value.convert_to<double>();
}
int BigInt::Sign() const {
  return Self().value.sign();
}
int BigInt::Compare(const BigInt& other) const {
  return Self().value.compare(other.Self().value);
}

int64_t BigInt::Saturate64() const {
  using Limits = std::numeric_limits<int64_t>;
  // Out-of-range values are caught before the conversion: 2 to the power of 70 gives the largest
  // int64_t.
  if (Self().value >= Limits::max()) return Limits::max();
  if (Self().value <= Limits::min()) return Limits::min();
  return Self().value.convert_to<int64_t>();
}

BigInt& BigInt::operator+=(const BigInt& other) {
  Self().value += other.Self().value;
  return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
  Self().value -= other.Self().value;
  return *this;
}

BigInt& BigInt::operator*=(const BigInt& other) {
  Self().value *= other.Self().value;
  return *this;
}

BigInt& BigInt::operator/=(const BigInt& other) {
  if (other.Sign() == 0) {
    log::Error("{} divided by zero", ToString());
    return *this = 0;
  }
  Self().value /= other.Self().value;
  return *this;
}

BigInt& BigInt::operator%=(const BigInt& other) {
  // Leaves a zero divisor to the division, which logs it and sets the value to 0.
  if (other.Sign() == 0) return *this /= other;
  Self().value %= other.Self().value;
  return *this;
}

std::ostream& operator<<(std::ostream& out, const BigInt& value) {
  return out << value.ToString();
}

float Fraction(const BigInt& part, const BigInt& whole) {
  // Checked first, so the division below has a positive divisor and a quotient below kSteps.
  if (whole.Sign() <= 0 || part >= whole) return 1;
  if (part.Sign() <= 0) return 0;
  constexpr int kSteps = 1 << 20;
  // Dividing as integers works for amounts beyond the range of a float. For 1 of 4 it is 1048576 /
  // 4 = 262144 steps, or 0.25. Rounding down means that a part short of the whole never shows as
  // full.
  return static_cast<float>(Saturate32(part * kSteps / whole)) / kSteps;
}

}  // namespace cellworks
