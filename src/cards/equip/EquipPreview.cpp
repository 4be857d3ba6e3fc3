/*
 * Works out and shows what a choice of cards would do to a room before anything is saved. Draw
 * takes the room and the cards through four steps: header, figures, automation and set bonuses.
 * The figures come from applying the cards' buffs to a base without them, and the bonus labels
 * show the difference between the two. The roulette branches off in several places: it has its own
 * upgrade table, its plain row as the base, and no set bonuses.
 */
#include "cards/equip/EquipPreview.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "cards/CardLook.h"
#include "data/LocalizeExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "state/RoomLevels.h"
#include "state/records/RoomRecords.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

using Quv::Tables;
using Quv::Utility::CalculateMoneyToString;

bool IsRoulette(const Quv::RoomInfoData& room) {
  return room.type == Config::E_ROULETTE_ROOM;
}

// The end room is tested before the mode, so it keeps the bus money icon during an event too. The
// roulette icon name is completed with the theme of the open event.
std::string ValueIconName(const Quv::RoomInfoData& room) {
  if (room.type == Config::E_END_ROOM) return Config::BusMoneyIconName;
  if (IsRoulette(room)) return FormatText(Config::RouletteCoinIconName, GameRoot::OpenEventTheme());
  return GameRoot::isEventMode ? Config::EventOriginMoneyIconName : Config::OriginMoneyIconName;
}

// In the order in which they apply. The roulette knows the cards' own bonuses only.
std::vector<Config::buffInfo> BuffsOf(const Quv::RoomInfoData& room, std::span<const int> cards) {
  std::vector<Config::buffInfo> buffs;
  for (const int card : cards) {
    buffs.push_back(BuffManager::GetEquipCardBuff(card));
    // Outside the roulette a card adds two entries, so two cards and the two set tiers below make
    // six. A set tier that is not reached has the type None and is still added.
    if (!IsRoulette(room)) buffs.push_back(BuffManager::GetEquipCardSpecialBuff(room.idx, card));
  }
  if (IsRoulette(room)) return buffs;
  for (const int tier : {0, 1}) buffs.push_back(BuffManager::GetEquipCardSetBuff(room.idx, cards, tier));
  return buffs;
}

// The text is set even when the label ends up hidden, so callers can format a difference of zero
// without a check of their own.
void ShowChange(Label& label, bool changed, std::string text, std::string_view colorKey) {
  label.SetActive(changed);
  label.SetText(std::move(text));
  label.color = Config::GetColor(colorKey);
}

}  // namespace

CELLWORKS_COMPONENT(EquipPreview);

void EquipPreview::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, roomTypeIcon, roomTypeIcon2, roomIcon, moneyIcon, upgradePriceIcon, roomTypeText,
                 titleText);
  CELLWORKS_BIND(fields, earnText, speedText, priceText, earnBonusText, speedBonusText, priceBonusText,
                 maxSpeedObj);
  CELLWORKS_BIND(fields, unAutoObj, AutoObj, autoDesc_1, autoDesc_2);
  CELLWORKS_BIND(fields, setBuffDim, setBuffDimDesc, setBuffTitle, setBuffDesc, setBuffIcon, setBuffEffect);
}

void EquipPreview::Draw(const Quv::RoomInfoData& room, std::span<const int> cards) const {
  DrawHeader(room);
  DrawFigures(room, cards);
  setAutoInfo(room.idx, cards);
  setSetBuffInfo(room, cards);
}

void EquipPreview::DrawHeader(const Quv::RoomInfoData& room) const {
  titleText->SetText(Localized(room.name));
  roomTypeText->SetText(Localized(fmt::format("str_card_type_0{}", room.card_type)));
  roomTypeIcon->sprite = roomTypeIcon2->sprite = CardLook::TypeIcon(room.card_type);
  roomIcon->sprite = room.card_type == Config::Roulette
                         ? Config::GetDynamicIcon("Dynamic_Icon_Room_Event_Roulette")
                         : CardLook::RoomIcon(room.idx);
  const Color color = CardLook::TypeColor(room.card_type);
  // The tint goes to the image on the parent of roomIcon, not to the icon itself, so that parent
  // must keep an Image component.
  titleText->color = roomTypeText->color = roomIcon->GetNode().Parent()->Get<Image>()->color = color;

  moneyIcon->sprite = Config::GetDynamicIcon(ValueIconName(room));
  upgradePriceIcon->sprite =
      Config::GetDynamicIcon(GameRoot::isEventMode ? "Dynamic_Icon_Event_Money" : "Dynamic_Icon_Money");
}

// Brings rooms and the roulette into one structure, so that DrawFigures can treat them alike. A
// room level without a row gives default figures instead of failing.
Quv::StageUpgradeAlreadyData EquipPreview::GetStageUpgradeData(const Quv::RoomInfoData& room) {
  const int level = StaffOf(GameRoot::Instance().UserData, room.idx)->Level;
  if (!IsRoulette(room)) {
    return Quv::StageUpgradeExtension::GetDataByRoom(room.idx, level)
        .value_or(Quv::StageUpgradeAlreadyData{});
  }
  const auto& row = Tables::GetTable<Quv::RouletteUpgrade>().GetData(level);
  return {level, level + 1, row.value, row.cost, static_cast<float>(row.speed)};
}

// Base and preview must differ by the chosen cards alone. A room's base therefore takes in its
// other buffs but no card buffs; with those left in, seated cards would count twice and the bonus
// labels would be wrong.
void EquipPreview::DrawFigures(const Quv::RoomInfoData& room, std::span<const int> cards) const {
  Quv::StageUpgradeAlreadyData base = GetStageUpgradeData(room);
  if (!IsRoulette(room)) base = BuffManager::GetBuffValueExceptCard(room.idx, base);
  const Quv::StageUpgradeAlreadyData preview = BuffManager::ApplyBuffs(room.idx, BuffsOf(room, cards), base);

  earnText->SetText("+" + CalculateMoneyToString(preview.ObjectValue));
  speedText->SetText(Quv::Utility::CycleTimeToString(preview.ProductionSpeed));
  priceText->SetText(CalculateMoneyToString(preview.UpgradePrice));
  // ProductionSpeed is the time of one cycle, so lower is faster and the room's minimum marks the
  // top speed.
  maxSpeedObj->SetActive(preview.ProductionSpeed <= static_cast<float>(room.min_speed));

  ShowChange(*earnBonusText, preview.ObjectValue != base.ObjectValue,
             "(▲" + CalculateMoneyToString(preview.ObjectValue - base.ObjectValue) + ")", "Default_Red");
  // Time and price improve downwards, so the difference is base minus preview: a cycle cut from
  // 4.0 to 3.5 reads (▼0.5). Earnings above are taken the other way round.
  ShowChange(*speedBonusText, preview.ProductionSpeed != base.ProductionSpeed,
             fmt::format("(▼{:.1f})", base.ProductionSpeed - preview.ProductionSpeed), "Default_Blue");
  ShowChange(*priceBonusText, preview.UpgradePrice != base.UpgradePrice,
             "(▼" + CalculateMoneyToString(base.UpgradePrice - preview.UpgradePrice) + ")", "Default_Blue");
}

// Tests the cards passed in rather than the saved seats, so the answer follows the choice while
// the player is still changing it.
void EquipPreview::setAutoInfo(int roomIdx, std::span<const int> cards) const {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const auto rule = AutomationNeedOf(roomIdx, StaffOf(user, roomIdx)->Level);
  // Without a rule the need counts as not met and its text is a dash. The `rule &&` keeps an
  // absent rule from being read.
  const bool met = rule && rule->IsMetBy(user, cards);
  const std::string condition =
      rule ? Localized("str_automate_condition_desc", rule->cardLevel, rule->cardCount) : "-";
  autoDesc_1->SetText(condition);
  autoDesc_2->SetText(condition);
  AutoObj->SetActive(met);
  unAutoObj->SetActive(!met);
}

void EquipPreview::setSetBuffInfo(const Quv::RoomInfoData& room, std::span<const int> cards) const {
  setBuffDim->SetActive(IsRoulette(room));
  setBuffDimDesc->SetText(Localized("str_roulette_buff"));

  const auto tiers = Tables::GetTable<Quv::CardSetBuff>().Where(&Quv::CardSetBuffData::buff_object, room.idx);
  for (int i = 0; i < kSetTiers; ++i) {
    // A null tier means that the table has no such row or that this is the roulette, and the slot
    // then shows grey dashes. With one row for the room, slot 0 is filled and slot 1 shows dashes.
    const Quv::CardSetBuffData* tier = !IsRoulette(room) && i < std::ssize(tiers) ? tiers[i] : nullptr;
    // Row i and tier i have to stand for the same bonus: the row supplies the texts, while
    // BuffManager decides by tier number whether the bonus is active.
    const bool active = tier && BuffManager::GetEquipCardSetBuff(room.idx, cards, i).buffType != Config::None;
    const auto effectOf = [](const Quv::CardSetBuffData& row) {
      const std::string& nameKey = Tables::GetTable<Quv::BuffInfo>().GetData(row.buff_type).name;
      return Localized("str_set_buff_desc", Localized(nameKey), row.buff_value);
    };
    setBuffIcon[i]->sprite = CardLook::RoomIcon(room.idx);
    setBuffTitle[i]->SetText(tier ? Localized("str_set_buff_condition_1", tier->set_count) : "-");
    setBuffDesc[i]->SetText(tier ? effectOf(*tier) : "-");
    setBuffEffect[i]->SetActive(active);
    setBuffTitle[i]->color = Config::GetColor(active ? "Default_Red" : "Default_Gray");
    setBuffDesc[i]->color = Config::GetColor(active ? "EventQuestPink" : "Default_Gray");
  }
}

}  // namespace cellworks
