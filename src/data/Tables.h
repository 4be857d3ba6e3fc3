#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Singleton.h"
#include "data/rows/CardRows.h"
#include "data/rows/EventRows.h"
#include "data/rows/ShopRows.h"
#include "data/rows/StageRows.h"
#include "data/rows/StoryRows.h"
#include "engine/core/Object.h"

namespace cellworks::Quv {

// The registry of all tables. Rows stay where they are while the game runs, so pointers to them may be kept;
// only `Define` can grow, by the remote overrides.
class Tables : public SingletonScriptableObject<Tables> {
 public:
  // All tables are empty at first.
  Tables();
  ~Tables();

  // Reads every sheet of the folder. What is missing or does not parse is a `FatalError` that names file,
  // line and column.
  void Load(const std::string& folder);

  // `Tables::GetTable<Quv::Card>().GetData(idx)`
  template <class T>
  static const T& GetTable() {
    return EditTable<T>();
  }
  template <class T>
  static T& EditTable();

 private:
  struct All;
  std::unique_ptr<All> all_;
};

}  // namespace cellworks::Quv
