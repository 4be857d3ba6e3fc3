#pragma once

#include <memory>
#include <string_view>

namespace cellworks::Quv {

// Positions by key, for all three kinds of key. The first position given for a key stays.
class RowIndex {
 public:
  RowIndex();
  ~RowIndex();

  void Add(int key, int position) { Add(key, 0, position); }
  void Add(int first, int second, int position);
  void Add(std::string_view key, int position);

  // -1 for an absent key.
  int Find(int first, int second = 0) const;
  int Find(std::string_view key) const;

 private:
  struct Maps;
  std::unique_ptr<Maps> maps_;
};

}  // namespace cellworks::Quv
