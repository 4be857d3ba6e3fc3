/*
 * Flies reward icons across the screen, fills quest texts and points at rooms. `PlayGoodsEffect`
 * grants the reward if the caller does not, and hands the flight to `GoodsGetEffect`, which puts a
 * `GoodsEffect` under the UI root, where `IsGoodsFlying` looks for it. Both wrap the end action
 * they were given in their own, so at landing a locked screen is unlocked first, then the caller's
 * action runs, then the HUD is refreshed.
 */
#include "app/UtilityVellory.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/rewards/GoodsEffect.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "events/roulette/Event_Roulette.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks::UtilityVellory {

void PlayGoodsEffect(Vec2 startPos, int rewardType, int rewardIdx, const BigInt& value, Action OnEnd,
                     float delay, std::string viewText) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const bool isMoney = rewardType == Config::Currency &&
                       (rewardIdx == Config::MONEY_ITEM_IDX || rewardIdx == Config::EVENT_MONEY_ITEM_IDX);
  // Granted before the flight, so the reward does not depend on the icon landing; only the display
  // waits. This test must stay above the move of `OnEnd` below.
  if (!OnEnd) isMoney ? user.EarnMoney(value) : user.SetReward(rewardType, rewardIdx, value, false);

  const auto land = [&user, OnEnd = std::move(OnEnd)] {
    Run(OnEnd);
    user.RefreshUICurrency();
  };
  GoodsGetEffect(startPos, {}, GameRoot::GetRewardEndPos(rewardType, rewardIdx), rewardType, rewardIdx,
                 isMoney ? Quv::Utility::CalculateMoneyToString(value) : value.ToString(), land, delay,
                 std::move(viewText));
}

void GoodsGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                    std::string goodsCnt, Action OnEnd, float delay, std::string viewText) {
  const bool locks = goodsType == Config::Gacha;
  // Only `land` releases this lock, so the two must stay paired.
  if (locks) Screens().LockScreen(true);
  const auto land = [locks, OnEnd = std::move(OnEnd)] {
    // Unlocked before the action runs, so that a lock set by the action is not undone.
    if (locks) Screens().LockScreen(false);
    Run(OnEnd);
  };
  const GoodsEffect::Flight flight{worldStartPos, worldMiddlePos, worldEndPos,
                                   goodsType,     goodsIdx,       std::move(goodsCnt),
                                   land,          delay,          std::move(viewText)};
  // The callback holds the flight by value, as the template can arrive after this function has
  // returned.
  LoadTemplate(
      Screens(), goodsType == Config::Card ? "UI/Component/ItemCardReward" : "UI/Component/GoodsEffect",
      [flight](Template effect) { effect.Instantiate<GoodsEffect>(Screens().UIRootT()).Set(flight); });
}

bool IsGoodsFlying() {
  // `GoodsGetEffect` places effects directly under this root, so deeper nodes need no search.
  for (const auto& child : Screens().UIRootT().Children()) {
    if (child->Get<GoodsEffect>()) return true;
  }
  return false;
}

std::string GetChangePromiseString(std::string input, int quest_object_idx,
                                   const BigInt& quest_object_value) {
  constexpr int kLastCurrency = 30000;
  constexpr int kLargestPlainValue = 10000;
  // Indexes up to 30000 name a currency, higher ones a room.
  const std::string& nameKey = quest_object_idx > kLastCurrency
                                   ? Quv::Tables::GetTable<Quv::RoomInfo>().GetData(quest_object_idx).name
                                   : Quv::Tables::GetTable<Quv::Currency>().GetData(quest_object_idx).name;
  // The closing brace is part of the key, so `{quest_object_idx_origin}` is left for the next
  // line.
  input = ReplaceAll(std::move(input), "{quest_object_idx}", Localized(nameKey));
  input = ReplaceAll(std::move(input), "{quest_object_idx_origin}", std::to_string(quest_object_idx));
  // 10000 is written out, while 10001 becomes "10.0a".
  return ReplaceAll(std::move(input), "{quest_value}",
                    quest_object_value > kLargestPlainValue
                        ? Quv::Utility::CalculateMoneyToString(quest_object_value)
                        : quest_object_value.ToString());
}

void FoucusRoomByIdx(int roomIdx) {
  const InGameBase& scene = InGameBase::Instance();
  Ref<Node> target;
  if (Quv::Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type == Config::E_ROULETTE_ROOM) {
    scene.GotoRoulette();
    if (const auto roulette = scene.GetRoulette()) target = roulette->GetSlot();
  } else {
    scene.GotoRoom(roomIdx);
    if (const auto room = scene.GetPrisonRoomByIdx(roomIdx)) target = room->GetNode();
  }
  LoadTemplate(target, "UI/Component/Arrow", [target](Template marker) {
    // As a child of the target, the arrow moves with it.
    Node& arrow = marker.Instantiate(*target);
    arrow.SetScale(2);
    arrow.DestroyAfter(3);
  });
}

void ChangeAni(Animator& figure, std::string_view aniName, bool loop) {
  figure.Play(aniName, loop);
}

}  // namespace cellworks::UtilityVellory
