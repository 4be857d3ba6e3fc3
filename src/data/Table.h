#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/RowIndex.h"
#include "engine/core/BigInt.h"

namespace cellworks::Quv {

// The rows of one sheet in their order, indexed by one key column or a pair. Of rows that share a key the
// first is found. A pair is passed as two arguments: `GetData(stage, layer)`.
template <class Data, auto... kKeyColumns>
class Table {
 public:
  using Row = Data;

  const std::vector<Row>& DataList() const { return rows_; }

  // Null for an absent key.
  template <class... Keys>
  requires(sizeof...(Keys) == sizeof...(kKeyColumns)) const Row* Find(const Keys&... key) const {
    const int position = index_.Find(key...);
    return position < 0 ? nullptr : &rows_[position];
  }

  // An absent key is no error: it gives the row whose numbers are 0 and whose texts and lists are empty.
  template <class... Keys>
  const Row& GetData(const Keys&... key) const {
    const Row* row = Find(key...);
    return row ? *row : zeroRow_;
  }

  // The rows that have `value` in `column`, in table order.
  std::vector<const Row*> Where(int Row::*column, int value) const {
    std::vector<const Row*> rows;
    for (const Row& row : rows_) {
      if (row.*column == value) rows.push_back(&row);
    }
    return rows;
  }

  // These two end the validity of pointers to this table's rows.
  void Add(Row row) {
    index_.Add((row.*kKeyColumns)..., static_cast<int>(rows_.size()));
    rows_.push_back(std::move(row));
  }
  // Replaces the row of the same key in its place, or adds it.
  void Put(Row row) {
    const int position = index_.Find((row.*kKeyColumns)...);
    if (position < 0) return Add(std::move(row));
    rows_[position] = std::move(row);
  }

 private:
  std::vector<Row> rows_;
  RowIndex index_;
  Row zeroRow_;
};

}  // namespace cellworks::Quv
