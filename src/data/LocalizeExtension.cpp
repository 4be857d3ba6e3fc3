/*
 * Finds texts by key in the `Localize` table and picks the column of the language. Names of
 * rewards take one step more, from the reward's row to its text key.
 */
#include "data/LocalizeExtension.h"

#include "data/Tables.h"
#include "engine/core/Log.h"

namespace cellworks::Quv::LocalizeExtension {

const std::string& GetString(std::string_view key, Config::Language language) {
  const LocalizeData& text = Tables::GetTable<Localize>().GetData(key);
  // The row's own key tells whether the look-up succeeded, since `GetData` returns a row even for
  // an absent key.
  if (text.idx != key) log::Error("There is no text \"{}\"", key);
  switch (language) {
    case Config::Language::ko: return text.ko;
    case Config::Language::ja: return text.ja;
    // Spanish and `tw` have no case, so they read the English column.
    default: return text.en;
  }
}

bool HasString(std::string_view key) {
  return Tables::GetTable<Localize>().Find(key) != nullptr;
}

const std::string& GetItemName(int rewardType, int rewardIdx) {
  switch (rewardType) {
    case Config::Currency: return GetString(Tables::GetTable<Currency>().GetData(rewardIdx).name);
    case Config::Card: return GetString(Tables::GetTable<Card>().GetData(rewardIdx).name);
    case Config::Item: return GetString(Tables::GetTable<Item>().GetData(rewardIdx).name);
    default: return GetString({});
  }
}

}  // namespace cellworks::Quv::LocalizeExtension
