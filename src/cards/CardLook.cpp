/*
 * Turns card, room and buff values into sprites, colours and texts, mostly by building a resource
 * name or text key and looking it up. Nothing is stored here, so results follow the tables and the
 * mode in play at the time of the call.
 */
#include "cards/CardLook.h"

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "world/BuffManager.h"

namespace cellworks::CardLook {

using Quv::Tables;

const Sprite* TypeIcon(int cardType) {
  return Config::GetDynamicIcon("Dynamic_Icon_" + Config::CardTypeName(cardType));
}

Color TypeColor(int cardType) {
  // Roulette cards use the colour named "Event", though TypeIcon does use their own type name.
  return Config::GetColor("TextColor_" +
                          (cardType == Config::Roulette ? "Event" : Config::CardTypeName(cardType)));
}

const Sprite* RoomIcon(int roomIdx) {
  return Config::GetDynamicIcon("Dynamic_Icon_Room_" +
                                Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).room_name);
}

const Sprite* BuffIcon(int buffType) {
  const std::string themed = GameRoot::isEventMode ? Config::EvtBuffIcon(buffType) : "";
  // A buff without an event icon falls back to the normal one.
  return Config::GetDynamicIcon(themed.empty() ? Config::BuffIcon(buffType) : themed);
}

std::string GradeName(int grade) {
  return Localized(fmt::format("str_grade_0{}", grade));
}

std::string Multiplier(int percent) {
  return fmt::format("x{}", Factor(percent));
}

const Sprite* BonusIcon(const Quv::CardData& card) {
  // Stake-out cards yield a reward, so their icon comes from the produce table instead of a buff.
  if (card.type != Config::StakeOut) return BuffIcon(BuffManager::GetCardBuff(card.idx, -1).buffType);
  const auto& produce = Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(card.idx);
  return Config::GetRewardIcon(produce.reward_type, produce.reward_idx);
}

std::string BonusName(const Quv::CardData& card) {
  return Localized(Tables::GetTable<Quv::BuffInfo>().GetData(card.bonus_type).name);
}

std::string BonusValue(const Quv::CardData& card, int level) {
  if (card.type == Config::StakeOut) {
    return fmt::format("x{}", Quv::CardExtension::GetProduceAmount(card.idx, level));
  }
  const int value = BuffManager::GetCardBuff(card.idx, level).buffValue;
  // A value of 150 reads "150" on a minigame card and "x1.5" on the others that get here.
  return card.type == Config::MiniGame ? std::to_string(value) : Multiplier(value);
}

}  // namespace cellworks::CardLook
