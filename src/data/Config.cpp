/*
 * Turns the numbers found in sheets into names, colours and sprites. Colours are read once into a
 * map by `Load` and looked up through the singleton, while sprites go straight to `FindSprite`.
 * The name functions supply parts of those keys, so their spelling has to match the colour sheet
 * and the sprite names.
 */
#include "data/Config.h"

#include <map>

#include "data/SheetReader.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"

namespace cellworks {

// `std::less<>` lets `find` take a `string_view` without building a string for each look-up.
struct Config::Colors : std::map<std::string, Color, std::less<>> {};

Config::Config() : colorDefines_(std::make_unique<Colors>()) {}
// Has to stand here, where `Colors` is complete, because `unique_ptr` must be able to delete it.
Config::~Config() = default;

void Config::Load(const std::string& folder) {
  SheetReader sheet(folder + "/Colors.tsv");
  const int keyColumn = sheet.Column("key");
  const int colorColumn = sheet.Column("color");
  while (sheet.NextRow()) {
    std::string key;
    Color color;
    sheet.Read(keyColumn, key);
    sheet.Read(colorColumn, color);
    // `emplace` keeps the first colour of a repeated key, also when a second `Load` brings the key
    // again.
    colorDefines_->emplace(std::move(key), color);
  }
}

// These names go into colour keys: grade 3 gives "Card_Unique_Bg", and a grade outside 1 to 4
// gives "Card_Empty_Bg".
std::string Config::CARD_GRADE_STR(int grade) {
  switch (grade) {
    case 1: return "Normal";
    case 2: return "Rare";
    case 3: return "Unique";
    case 4: return "Special";
    default: return "Empty";
  }
}

std::string Config::CardTypeName(int type) {
  switch (type) {
    case Manager: return "Manager";
    case Mental: return "Mental";
    case Physica: return "Physica";
    case Lake: return "Lake";
    case StakeOut: return "StakeOut";
    case Roulette: return "Roulette";
    case MiniGame: return "MiniGame";
    default: return {};
  }
}

std::string Config::BuffIcon(int buffType) {
  switch (buffType) {
    case Increase_Value: return OriginMoneyIconName;
    case Decrease_Price: return "Dynamic_Icon_BuffUpgradeDown";
    case Decrease_Cooltime: return "Dymamic_Icon_BuffTimeUp";
    case Increase_Minigame_Stat: return "Dynamic_Icon_MinigameUp";
    default: return {};
  }
}

// Has no case for the minigame bonus, which therefore gets an empty name here though `BuffIcon`
// has one for it.
std::string Config::EvtBuffIcon(int buffType) {
  switch (buffType) {
    case Increase_Value: return EventOriginMoneyIconName;
    case Decrease_Price: return "Dynamic_Icon_Event_BuffUpgradeDown";
    case Decrease_Cooltime: return "Dymamic_Icon_Event_BuffTimeUp";
    default: return {};
  }
}

Color Config::GetColor(std::string_view key, std::string_view defaultColor) {
  const Colors& colors = *Instance().colorDefines_;
  if (const auto found = colors.find(key); found != colors.end()) return found->second;
  // The inner call passes no default of its own, so the search ends after two keys at most, with
  // white as the last resort.
  return defaultColor.empty() ? Color{1, 1, 1, 1} : GetColor(defaultColor);
}

const Sprite* Config::GetDynamicIcon(std::string_view key) {
  return FindSprite(key);
}

const Sprite* Config::GEtBigFurnitureImg(std::string_view key) {
  return FindSprite(fmt::format("Big_{}", key));
}

const Sprite* Config::GetBGImage(int idx, std::string_view key) {
  return FindSprite(FormatText(key, idx));
}

const Sprite* Config::GetRewardIcon(int rewardType, int rewardIdx) {
  using Quv::Tables;
  // Inside this class `Currency`, `Card` and `Item` are the enumerators, which is why the row
  // types are written with `Quv::`. A gacha shows the same picture whatever its index; card boxes
  // and time warps have none.
  switch (rewardType) {
    case Currency: return GetDynamicIcon(Tables::GetTable<Quv::Currency>().GetData(rewardIdx).img);
    case Card: return GetCardIcon(Tables::GetTable<Quv::Card>().GetData(rewardIdx).img);
    case Item: return GetShopIcon(Tables::GetTable<Quv::Item>().GetData(rewardIdx).icon);
    case Gacha: return GetDynamicIcon("Dynamic_Icon_CardSet");
    default: return nullptr;
  }
}

}  // namespace cellworks
