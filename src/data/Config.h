#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cellworks {

class Sprite;

// The game's shared vocabulary, and its named colours and sprites.
class Config : public Quv::SingletonScriptableObject<Config> {
 public:
  // The kinds that sheets hold as numbers are plain enums, so they compare with a row's column.
  enum E_ROOMTYPE : int { E_CREATE_ROOM = 1, E_PHYSICAL_ROOM = 2, E_END_ROOM = 3, E_ROULETTE_ROOM = 999 };
  enum E_CARDTYPE : int {
    Manager = 1,
    Mental = 2,
    Physica = 3,
    Lake = 4,
    StakeOut = 5,
    Roulette = 9,
    MiniGame = 99
  };
  enum E_BUFFTYPE : int {
    None = -1,
    Increase_Value = 1,
    Decrease_Price = 2,
    Decrease_Cooltime = 3,
    Increase_Price = 4,
    Produce_Item = 5,
    Increase_Minigame_Stat = 6,
  };
  enum RewardType : int { Currency = 1, Card = 2, CardBox = 3, Item = 4, Gacha = 5, TimeWarp = 6 };

  enum class E_SLOT_STATE { E_CLOSED = -1, E_IDLE, E_WAIT_ENTER, E_WAIT, E_PROCESSING };
  enum class Language { en, ko, ja, es, tw };
  enum class QuestNotiType { Gacha = 1, CardLevelup, Roulette };

  struct RewardItem {
    int type = 0;
    int idx = 0;
    int count = 0;

    friend bool operator==(const RewardItem&, const RewardItem&) = default;
  };

  // The rewards of a row that lists them in the parallel columns `reward_type`, `reward_idx` and
  // `reward_value`.
  template <class Row>
  static std::vector<RewardItem> RewardsOf(const Row& row) {
    std::vector<RewardItem> rewards;
    for (size_t i = 0; i < row.reward_type.size(); ++i) {
      rewards.push_back({row.reward_type[i], row.reward_idx.at(i), row.reward_value.at(i)});
    }
    return rewards;
  }

  // The value is a percentage, with 100 changing nothing.
  struct buffInfo {
    E_BUFFTYPE buffType = None;
    int buffValue = 100;

    friend bool operator==(const buffInfo&, const buffInfo&) = default;
  };

  // The copies and hotdogs that a level-up takes.
  struct CardUpgradeInfo {
    int needCard = 0;
    int needCurrency = 0;

    friend bool operator==(const CardUpgradeInfo&, const CardUpgradeInfo&) = default;
  };

  static constexpr int MONEY_ITEM_IDX = 10101;
  static constexpr int HOTDOG_ITEM_IDX = 10201;
  static constexpr int CASH_ITEM_IDX = 10301;
  static constexpr int MINIGAME_COIN_IDX = 10401;
  static constexpr int ROULETTE_COIN_IDX = 10501;
  static constexpr int EVENT_MONEY_ITEM_IDX = 19101;
  static constexpr int EVENT_HOTDOG_ITEM_IDX = 19201;
  static constexpr int EVENT_ROULETTE_COIN_IDX = 19001;
  static constexpr int NORMAL_KEY_ITEM_IDX = 50001;
  static constexpr int GOLD_KEY_ITEM_IDX = 50002;
  static constexpr int TYPE_KEY_ITEM_IDX = 50003;
  static constexpr int JACKPOT_TICKET = 51001;

  static constexpr float MAP_START_PADDING = 700;
  static constexpr float MAP_END_PADDING = 500;
  static constexpr float ROOM_PER_SIZE = 260;
  static constexpr float ROOM_X_POS = 78;
  static constexpr int SLOT_PER_STAGE_DEPTH = 100;
  static constexpr int SLOT_PER_CNT_DEPTH = 20;
  static constexpr int ROULETTE_TYPE = E_ROULETTE_ROOM;
  static constexpr int MAX_SLOT_COUNT = 4;
  static constexpr int MAX_JAILER_COUNT = 3;
  static constexpr int MAX_MANAGER_LEVEL = 15;

  static constexpr const char* STR_CREATE_SLOT_ANI = "Door_Entrance_";
  static constexpr const char* STR_SLOT_ANI = "Slot_{0}_";
  // The cat at a work seat is drawn from one of these looks, "Slot_Worker_0_" and on.
  static constexpr const char* STR_WORKER_ANI = "Slot_Worker_{0}_";
  static constexpr int WORKER_LOOKS = 10;
  static constexpr const char* STR_GRADE_1 = "str_grade_01";
  static constexpr const char* STR_GRADE_2 = "str_grade_02";
  static constexpr const char* STR_GRADE_3 = "str_grade_03";
  static constexpr const char* OriginMoneyIconName = "Dynamic_Icon_BuffValueUp";
  static constexpr const char* BusMoneyIconName = "Dynamic_Icon_MoneyCapacity";
  static constexpr const char* EventOriginMoneyIconName = "Dynamic_Icon_Event_BuffValueUp";
  static constexpr const char* EventBusMoneyIconName = "Dynamic_Icon_Event_MoneyCapacity";
  static constexpr const char* RouletteCoinIconName = "Dynamic_Icon_Event_RouletteCoin_{0:D2}";
  static constexpr const char* TrackingSaveKey = "TrackingEnabled";

  // Has no colours until `Load` has read those of the tables' folder; a bad sheet is a `FatalError`.
  Config();
  ~Config();
  void Load(const std::string& folder);

  // Names as they stand in colour and sprite keys. Out of range they are "Empty", or no name at all.
  static std::string CARD_GRADE_STR(int grade);
  static std::string CardTypeName(int type);
  static std::string BuffIcon(int buffType);
  static std::string EvtBuffIcon(int buffType);

  // The colour of `key`, else that of `defaultColor`, else white.
  static Color GetColor(std::string_view key, std::string_view defaultColor = {});

  // Each of these is null when there is no such picture. Sprite names are unique, so the atlases share one
  // look-up.
  static const Sprite* GetDynamicIcon(std::string_view key);
  static const Sprite* GetCardIcon(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GetIngameIcon(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GetShopIcon(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GetFuniturImg(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GetRoomDecorImg(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GetMiniGameImg(std::string_view key) { return GetDynamicIcon(key); }
  static const Sprite* GEtBigFurnitureImg(std::string_view key);
  // "{0}" in the key stands for the background's number.
  static const Sprite* GetBGImage(int idx, std::string_view key);
  static const Sprite* GetRewardIcon(int rewardType, int rewardIdx);

 private:
  struct Colors;
  std::unique_ptr<Colors> colorDefines_;
};

}  // namespace cellworks
