/*
 * Shows up to kSlots prizes of a random group on the wheel and turns it to a given slot. SetInfo
 * and SlotOf both go through Prizes, so a slot number found by one means the same position that
 * the other has filled. Spin does not choose: the caller passes the slot and hears back twice,
 * when the wheel stops and again after a rest.
 */
#include "shop/minigames/RouletteWheelCompoent.h"

#include "app/Utility.h"
#include "app/rewards/RewardIcons.h"
#include "data/Config.h"
#include "data/GradeColors.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

constexpr float kFullTurn = 360;
constexpr float kRestSeconds = 1;

std::vector<const Quv::RandomGroupData*> Prizes(int group) {
  auto rows = Quv::Tables::GetTable<Quv::RandomGroup>().Where(&Quv::RandomGroupData::group, group);
  if (rows.size() > RouletteWheelCompoent::kSlots) rows.resize(RouletteWheelCompoent::kSlots);
  return rows;
}

}  // namespace

CELLWORKS_COMPONENT(RouletteWheelCompoent);

void RouletteWheelCompoent::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, rewardsImg, rewardsCnt, rewardsCard, timeObj, timeTxt, WheelTargetObj,
                 rouletteWheelTween);
}

std::optional<int> RouletteWheelCompoent::SlotOf(int group, int rewardIdx) {
  int slot = 0;
  // Matches by reward_idx alone, and the first of several equal ones wins. A row cut off by Prizes
  // ends in nullopt too.
  for (const Quv::RandomGroupData* row : Prizes(group)) {
    if (row->reward_idx == rewardIdx) return slot;
    ++slot;
  }
  return std::nullopt;
}

void RouletteWheelCompoent::SetInfo(int group) const {
  const auto rows = Prizes(group);
  for (int slot = 0; slot < kSlots; ++slot) {
    const bool filled = slot < std::ssize(rows);
    // An empty slot gets type 0, and the card and time tests below rely on that being neither
    // kind.
    const int type = filled ? rows[slot]->reward_type : 0;
    rewardsImg[slot]->SetActive(filled && type != Config::Card);
    rewardsCnt[slot]->SetActive(filled && type != Config::TimeWarp);
    rewardsCard[slot]->SetActive(type == Config::Card);
    timeObj[slot]->SetActive(type == Config::TimeWarp);
    if (filled) SetSlot(slot, *rows[slot]);
  }
}

void RouletteWheelCompoent::SetSlot(int slot, const Quv::RandomGroupData& row) const {
  const Sprite* icon = IconOfReward(row.reward_type, row.reward_idx);
  std::string amount = row.reward_value.ToString();
  if (row.reward_type == Config::TimeWarp) {
    icon = Config::GetRewardIcon(Config::Currency, Config::MONEY_ITEM_IDX);
    timeTxt[slot]->SetText(Quv::Utility::GetTimeStringFormattingTooShort(Saturate32(row.reward_value)));
  } else if (row.reward_type == Config::Card) {
    const GradeColors colors = GradeColors::OfCard(row.reward_idx);
    const Node& card = rewardsCard[slot]->GetNode();
    rewardsCard[slot]->color = colors.ground;
    // The order of the card's children matters: the first is tinted as the frame, the second shows
    // the icon.
    card.Child(0)->Get<Image>()->color = colors.frame;
    card.Child(1)->Get<Image>()->sprite = icon;
  } else if (row.reward_idx == Config::EVENT_ROULETTE_COIN_IDX) {
    amount = Quv::Utility::CalculateMoneyToString(row.reward_value);
  }
  rewardsImg[slot]->sprite = icon;
  rewardsCnt[slot]->SetText("x" + amount);
}

void RouletteWheelCompoent::Spin(int slot, const Owner& owner, Action onStopped, Action onRested) {
  // An earlier turn still running would go on changing the same rotation.
  turn_.Kill();
  rouletteWheelTween->SetActive(false);
  // The wheel turns down from the full rounds to the slot's angle: with 5 rounds and 8 slots, slot
  // 3 would run from 1800 to 135 degrees. The duration is the same for every slot.
  WheelTargetObj->rotation = ROULETTE_ROUND_CNT * kFullTurn;
  turn_ =
      RotateTo(WheelTargetObj, static_cast<float>(slot) * kFullTurn / kSlots,
               ROULETTE_ROUND_CNT * SEC_PER_ONE_ROUND)
          .SetId("Roulette_Tween")
          .OnComplete(owner, [this, owner, onStopped = std::move(onStopped), onRested = std::move(onRested)] {
            rouletteWheelTween->SetActive(true);
            Run(onStopped);
            After(owner, kRestSeconds, onRested);
          });
}

}  // namespace cellworks
