/*
 * Maps keys to row positions in two hash maps, one for numbers and one for texts. A single number
 * is stored as a pair with 0, so 5 and the pair (5, 0) are the same key.
 */
#include "data/RowIndex.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Text.h"

namespace cellworks::Quv {
namespace {

uint64_t Pack(int first, int second) {
  // The casts to 32 unsigned bits stop a negative `second` from spreading its sign over `first`:
  // (1, -1) becomes 0x00000001FFFFFFFF.
  return uint64_t{static_cast<uint32_t>(first)} << 32 | static_cast<uint32_t>(second);
}

}  // namespace

struct RowIndex::Maps {
  std::unordered_map<uint64_t, int> numbers;
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> texts;
};

RowIndex::RowIndex() : maps_(std::make_unique<Maps>()) {}
RowIndex::~RowIndex() = default;

void RowIndex::Add(int first, int second, int position) {
  // `emplace` does nothing when the key is present, which is what keeps the first position.
  maps_->numbers.emplace(Pack(first, second), position);
}

void RowIndex::Add(std::string_view key, int position) {
  maps_->texts.emplace(key, position);
}

int RowIndex::Find(int first, int second) const {
  const auto found = maps_->numbers.find(Pack(first, second));
  return found == maps_->numbers.end() ? -1 : found->second;
}

int RowIndex::Find(std::string_view key) const {
  const auto found = maps_->texts.find(key);
  return found == maps_->texts.end() ? -1 : found->second;
}

}  // namespace cellworks::Quv
