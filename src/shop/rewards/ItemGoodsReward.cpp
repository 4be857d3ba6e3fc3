/*
 * Shows one reward with whichever parts its template provides: icon or card, name, amount,
 * particles and check mark. Set is the entry point and passes cards on to ShowCard and the mark to
 * SetCheck. Parts may be absent, so each is tested before it is used.
 */
#include "shop/rewards/ItemGoodsReward.h"

#include "app/Utility.h"
#include "app/rewards/RewardIcons.h"
#include "data/Config.h"
#include "data/GradeColors.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

std::string NameOf(int rewardType, int rewardIdx) {
  // Only these three types have their names looked up, and every other type is shown under the
  // common chest name.
  const bool hasRow =
      rewardType == Config::Currency || rewardType == Config::Card || rewardType == Config::Item;
  return hasRow ? Quv::LocalizeExtension::GetItemName(rewardType, rewardIdx) : Localized("str_chest");
}

}  // namespace

CELLWORKS_COMPONENT(ItemGoodsReward);

std::string ItemGoodsReward::AmountText(const BigInt& rewardCnt) {
  return "x" + Quv::Utility::CalculateMoneyToString(rewardCnt);
}

void ItemGoodsReward::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, RewardIcon, RewardName, RewardValue, checkIcon, particle, CardBG, CardImg,
                          CardFrame);
}

void ItemGoodsReward::Set(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool viewParticle,
                          bool isCheck, bool setGray) {
  const bool isCard = rewardType == Config::Card;
  if (RewardIcon) {
    RewardIcon->sprite = IconOfReward(rewardType, rewardIdx);
    // The plain icon gives way to the card picture, and comes back when the same item is later set
    // to another type.
    RewardIcon->SetActive(!isCard);
  }
  if (CardBG) CardBG->SetActive(isCard);
  if (isCard) ShowCard(rewardIdx);
  if (RewardName) RewardName->SetText(NameOf(rewardType, rewardIdx));
  if (RewardValue) RewardValue->SetText(AmountText(rewardCnt));
  if (particle) particle->SetActive(viewParticle);
  SetCheck(isCheck);
  // The flag is written for each direct child, so a later Set without grey clears it again. The
  // check mark is left out and keeps its colour on a greyed reward.
  for (const auto& part : GetNode().Children()) part->greyscale = setGray && part.get() != checkIcon.Get();
}

// Ground and frame take their colours from the card's grade, so Set calls this only when the index
// is that of a card.
void ItemGoodsReward::ShowCard(int cardIdx) const {
  const GradeColors colors = GradeColors::OfCard(cardIdx);
  if (CardBG) CardBG->color = colors.ground;
  if (CardFrame) CardFrame->color = colors.frame;
  if (CardImg) CardImg->sprite = IconOfReward(Config::Card, cardIdx);
}

void ItemGoodsReward::SetCheck(bool isCheck) {
  if (checkIcon) checkIcon->SetActive(isCheck);
}

}  // namespace cellworks
