/*
 * Turns a quest's table row and value into the texts, icons and bar fill that the card and the
 * popup share. The functions keep no state; they read the tables and write only to the images
 * passed in.
 */
#include "progress/quests/QuestLook.h"

#include <algorithm>

#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/widgets/Image.h"

namespace cellworks::quest_look {
namespace {

using Quv::Tables;

// The number's range picks the table, with both ends excluded: 30005 is looked up in `RoomInfo`,
// while 30000 has no icon. Small numbers, such as the card level that some quests keep in this
// column, give null, and the image is hidden.
const Sprite* ObjectIcon(int idx) {
  if (idx > 10000 && idx < 20000) {
    return Config::GetDynamicIcon(Tables::GetTable<Quv::Currency>().GetData(idx).img);
  }
  if (idx > 30000 && idx < 40000) {
    return Config::GetDynamicIcon(Tables::GetTable<Quv::RoomInfo>().GetData(idx).icon);
  }
  if (idx > 50000 && idx < 60000) return Config::GetShopIcon(Tables::GetTable<Quv::Item>().GetData(idx).icon);
  return nullptr;
}

void ShowIfAny(Image& image, const Sprite* sprite) {
  image.sprite = sprite;
  image.SetActive(sprite != nullptr);
}

}  // namespace

std::string Text(const std::string& key, const Quv::StageQuestData& row) {
  return UtilityVellory::GetChangePromiseString(Localized(key), row.quest_object_idx, row.quest_value);
}

void ShowIcons(Image& typeIcon, Image& objectIcon, const Quv::StageQuestData& row) {
  ShowIfAny(typeIcon,
            Config::GetDynamicIcon(Tables::GetTable<Quv::QuestType>().GetData(row.quest_type).icon));
  ShowIfAny(objectIcon, ObjectIcon(row.quest_object_idx));
}

const Sprite* RewardIcon(const Quv::StageQuestData& row) {
  // Which card it is stays a surprise until the box opens.
  return Config::GetRewardIcon(row.reward_type == Config::Card ? Config::Gacha : row.reward_type,
                               row.reward_idx);
}

float Fill(const BigInt& value, const BigInt& target) {
  if (target.Sign() <= 0) return 1;
  // The division drops the remainder before the result becomes a float, so 999 of 1000 gives 0.99.
  // Saturating first lets a huge ratio fit an int, and the clamp then brings it to 100.
  return static_cast<float>(std::clamp(Saturate32(value * 100 / target), 0, 100)) / 100;
}

std::string Progress(const BigInt& value, const BigInt& target) {
  return Quv::Utility::CalculateMoneyToString(value) + "/" + Quv::Utility::CalculateMoneyToString(target);
}

}  // namespace cellworks::quest_look
