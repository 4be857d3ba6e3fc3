/*
 * Draws the rewards of a package group into a row of slots, one reward per slot. Fill reads the
 * group and chooses the icons, and Set then draws a single reward either as a card or as a plain
 * icon with its amount.
 */
#include "shop/packages/RewardSlot.h"

#include "app/Utility.h"
#include "data/GradeColors.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/packages/Packages.h"

namespace cellworks {

CELLWORKS_COMPONENT(RewardSlot);

void RewardSlot::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, icon, cardRewardRoot, cardRewardBg, cardRewardIcon, cardRewardFrame, count);
  CELLWORKS_BIND_OPTIONAL(fields, rewardName_);
}

void RewardSlot::Fill(std::span<const Ref<RewardSlot>> slots, int group, Icons icons) {
  const std::vector<Config::RewardItem> rewards = packages::Contents(group);
  const auto& iconNames = Quv::Tables::GetTable<Quv::PackageGroup>().GetData(group).reward_icon;
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i]->SetActive(i < rewards.size());
    // The loop goes on after the last reward, because the remaining slots still have to be hidden.
    if (i >= rewards.size()) continue;
    const bool hasOwn =
        icons == Icons::Own && (rewards[i].type == Config::Currency || rewards[i].type == Config::Item);
    // The names run parallel to the rewards, so the third name belongs to the third reward even if
    // the second is a card. An entry is read only for a currency or an item, and null makes Set
    // use the usual icon.
    slots[i]->Set(rewards[i], hasOwn ? Config::GetShopIcon("Dynamic_Icon_" + iconNames.at(i)) : nullptr);
  }
}

void RewardSlot::Set(const Config::RewardItem& reward, const Sprite* ownIcon) const {
  const bool isCard = reward.type == Config::Card;
  // Both halves are switched each time, so a slot that showed a card before can show a currency
  // next.
  icon->SetActive(!isCard);
  cardRewardRoot->SetActive(isCard);
  (isCard ? cardRewardIcon : icon)->sprite =
      ownIcon ? ownIcon : Config::GetRewardIcon(reward.type, reward.idx);
  if (isCard) {
    const GradeColors colors = GradeColors::OfCard(reward.idx);
    cardRewardFrame->color = colors.frame;
    cardRewardBg->color = colors.backdrop;
  }
  count->SetText("x" + Quv::Utility::CalculateMoneyToString(reward.count));
  if (rewardName_) rewardName_->SetText(Quv::LocalizeExtension::GetItemName(reward.type, reward.idx));
}

}  // namespace cellworks
