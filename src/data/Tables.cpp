/*
 * Fills every table from its sheet and hands tables out by type. `Sheets.inc` is included several
 * times with a different `CELLWORKS_SHEET` each time, so one list drives the field descriptions,
 * the bases of `All`, the loading and the instantiations.
 */
#include "data/Tables.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "data/SheetReader.h"
#include "data/StageUpgradeExtension.h"

namespace cellworks::Quv {

#define CELLWORKS_SHEET(Name, ...) BOOST_DESCRIBE_STRUCT(Name##Data, (), (__VA_ARGS__))
#include "data/rows/Sheets.inc"
#undef CELLWORKS_SHEET

namespace {

// Field names double as the header names looked up in the sheet, so renaming a field means
// renaming its column too.
template <class T>
void ReadSheet(const std::string& path, T& table) {
  using Columns = boost::describe::describe_members<typename T::Row, boost::describe::mod_public>;
  [&]<class... Column>(boost::mp11::mp_list<Column...> /*columns*/) {
    SheetReader sheet(path);
    const int positions[] = {sheet.Column(Column::name)...};
    while (sheet.NextRow()) {
      typename T::Row row;
      // The fold runs left to right, in the same order that filled `positions`, so each field
      // meets its own column.
      const int* position = positions;
      (sheet.Read(*position++, row.*Column::pointer), ...);
      table.Add(std::move(row));
    }
  }(boost::mp11::mp_rename<Columns, boost::mp11::mp_list>());
}

}  // namespace

// Each table is a base of its own, so that it is found by its type.
struct Tables::All :
#define CELLWORKS_SHEET(Name, ...) Name,
#include "data/rows/Sheets.inc"
#undef CELLWORKS_SHEET
    StageUpgradeExtension {
};

Tables::Tables() : all_(new All) {}
Tables::~Tables() = default;

void Tables::Load(const std::string& folder) {
#define CELLWORKS_SHEET(Name, ...) ReadSheet<Name>(folder + "/" #Name ".tsv", *all_);
#include "data/rows/Sheets.inc"
#undef CELLWORKS_SHEET
}

template <class T>
T& Tables::EditTable() {
  return *Instance().all_;
}

// The body of `EditTable` is visible only here, so other sources link against these
// instantiations.
#define CELLWORKS_SHEET(Name, ...) template Name& Tables::EditTable<Name>();
#include "data/rows/Sheets.inc"
#undef CELLWORKS_SHEET

}  // namespace cellworks::Quv
