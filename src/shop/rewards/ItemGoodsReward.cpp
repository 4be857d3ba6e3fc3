#include "shop/rewards/ItemGoodsReward.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "data/Config.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

std::string NameOf(int rewardType, int rewardIdx) {
  const bool hasRow =
      rewardType == Config::Currency || rewardType == Config::Card || rewardType == Config::Item;
  return hasRow ? Quv::LocalizeExtension::GetItemName(rewardType, rewardIdx) : Localized("str_chest");
}

}  // namespace

CELLWORKS_COMPONENT(ItemGoodsReward);

const Sprite* ItemGoodsReward::IconOf(int rewardType, int rewardIdx) {
  if (rewardIdx != Config::EVENT_ROULETTE_COIN_IDX) return Config::GetRewardIcon(rewardType, rewardIdx);
  return Config::GetDynamicIcon(FormatText(Config::RouletteCoinIconName, GameRoot::OpenEventTheme()));
}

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
    RewardIcon->sprite = IconOf(rewardType, rewardIdx);
    RewardIcon->SetActive(!isCard);
  }
  if (CardBG) CardBG->SetActive(isCard);
  if (isCard) ShowCard(rewardIdx);
  if (RewardName) RewardName->SetText(NameOf(rewardType, rewardIdx));
  if (RewardValue) RewardValue->SetText(AmountText(rewardCnt));
  if (particle) particle->SetActive(viewParticle);
  SetCheck(isCheck);
  for (const auto& part : GetNode().Children()) part->greyscale = setGray && part.get() != checkIcon.Get();
}

void ItemGoodsReward::ShowCard(int cardIdx) const {
  const std::string colors = fmt::format(
      "Card_{}_", Config::CARD_GRADE_STR(Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx).grade));
  if (CardBG) CardBG->color = Config::GetColor(colors + "Bg");
  if (CardFrame) CardFrame->color = Config::GetColor(colors + "Frame");
  if (CardImg) CardImg->sprite = IconOf(Config::Card, cardIdx);
}

void ItemGoodsReward::SetCheck(bool isCheck) {
  if (checkIcon) checkIcon->SetActive(isCheck);
}

}  // namespace cellworks
