/*
 * Checks the rules that tie cards to rooms, stages, upgrade costs, exchange offers and abilities.
 * Rows are looked up across sheets and compared, and each rule is stated through Expect with the
 * row or sheet that it concerns. The set of cards obtainable by a stage is worked out first from
 * rewards and pools; the automation check then spends that set room by room. Several checks carry
 * the previous row's value along, so they depend on the order of rows in the sheet.
 */
#include <algorithm>
#include <utility>

#include "data/content/ContentCheck.h"
#include "engine/core/Text.h"

namespace cellworks::content {

// Gathers cards that are given directly and the pools that can be opened, then adds what those
// pools can yield. A prize goes in whatever its type, so callers look each idx up with Card and
// skip those that are no card.
std::set<int> ContentCheck::CardsBy(int stage) const {
  const bool inEvent = eventStages_.contains(stage);
  // An event stage counts only what belongs to it, while a normal stage also counts what came
  // before: for stage 3, stages 1 to 3.
  const auto reached = [&](int other) { return inEvent ? other == stage : other <= stage; };
  std::set<int> cards;
  std::set<int> pools;
  const auto take = [&](const Line& line) {
    if (line["reward_type"] == kCard) cards.insert(line["reward_idx"]);
    if (line["reward_type"] == kGacha) pools.insert(line["reward_idx"]);
  };
  for (const Line& quest : sheets_["StageQuest"]) {
    if (reached(quest["stage"])) take(quest);
  }
  for (const Line& clear : sheets_["StageClear"]) {
    // A clear reward comes after its stage, so at stage 3 only the clears of 1 and 2 count.
    if (!inEvent && clear["stage"] < stage) take(clear);
  }
  for (const Line& chest : sheets_["ShopChest"]) {
    if (stage >= Opens("shop") && reached(chest["start_stage"])) pools.insert(chest["random_group"]);
  }
  // This runs last because the loops above are still adding pools. A prize of weight 0 can never
  // be drawn and is left out.
  for (const Line& prize : sheets_["RandomGroup"]) {
    if (pools.contains(prize["group"]) && prize["ratio"] > 0) cards.insert(prize["reward_idx"]);
  }
  return cards;
}

void ContentCheck::Cards() {
  const Lines cards = sheets_["Card"];
  Expect(Card(41101) && ExistsIn(*Card(41101), false), "Card",
         "the fall-back 41101 exists in the normal game");
  Expect(Card(41198) && ExistsIn(*Card(41198), true), "Card", "the fall-back 41198 exists in events");
  Expect(Card(51001) && (*Card(51001))["bonus_type"] == 6, "Card", "51001 is the minigame's card");

  // The shop_stage of the band that appeared last; 0 until the first one.
  int band = 0;
  std::set<int> bands;
  for (const Line& card : cards) {
    const int type = card["type"];
    const int bonus = card["bonus_type"];
    Expect(card["idx"] > 1, card, "a seat takes 1 and less for empty");
    Expect(card["grade"] >= 1 && card["grade"] <= 4, card, "the grade is 1 to 4");
    Expect(card["open_type"] >= 0 && card["open_type"] <= 2, card, "open_type is 0 to 2");
    Expect(card["buff_object"] == -1 || Room(card["buff_object"]), card, "buff_object is -1 or a room");
    if (const Line* room = Room(card["buff_object"])) {
      Expect((*room)["card_type"] == type, card, "a card can be seated in its special room");
    }
    if (type == kStakeOut || type == kMiniGame) {
      Expect(!ExistsIn(card, true), card, "stake-out and minigame cards stay out of events");
    } else {
      Expect(bonus >= 1 && bonus <= 3, card, "a seat card has bonus type 1 to 3");
    }
    if (type == kStakeOut) {
      Expect(bonus == 5 && sheets_["CardUpgrade_Produce"].Find("idx", card["idx"]), card,
             "a stake-out card produces");
    }
    // Only the first card of each band gets here, since insert reports false for a stage already
    // seen. A shop_stage of 0 or less belongs to no band.
    if (const int stage = card["shop_stage"]; stage > 0 && bands.insert(stage).second) {
      Expect(band > 0 || stage <= Opens("shop_random_card"), card,
             "the first band is open with the card offer");
      // The exchange hands back the previous band and stores this one, so the check of the first
      // band above must come before it. Bands appearing as 1, 5, 3 break the rule at 3.
      Expect(stage > std::exchange(band, stage), card, "shop bands first appear in ascending order");
      Expect(cards.Where("shop_stage", stage).Count() >= 3, card, "a shop band has three cards or more");
    }
  }
  ExpectPositive("Card", {"point", "gem_price", "hotdog_price"});
  ExpectPositive("CardUpgrade_Produce", {"time", "need_card_count", "upgrade_cost"});

  const int watchers = cards.Where("type", kStakeOut).Count();
  // Anchors are numbered from 0, so four stake-out cards need stakeOutJailersTrans3. Only the last
  // one is looked for.
  const std::string lastAnchor = fmt::format("stakeOutJailersTrans{}", watchers - 1);
  Expect(watchers == 0 || std::ranges::any_of(sheets_.templates,
                                              [&](const auto& file) {
                                                return file.second.find(lastAnchor) != std::string::npos;
                                              }),
         "Card", "the yard has an anchor for every stake-out card");

  for (const Line& room : sheets_["RoomInfo"]) {
    const bool isRoulette = room["type"] == 999;
    Expect((room["card_type"] == kRoulette) == isRoulette, room, "only the roulette room has card type 9");
    const Lines tiers = sheets_["CardSetBuff"].Where("buff_object", room["idx"]);
    // The count is tested first because tiers[0] and tiers[1] may be read only when both rows
    // exist.
    Expect(isRoulette || (tiers.Count() == 2 && tiers[0].get()["set_count"] < tiers[1].get()["set_count"]),
           room, "a room has two CardSetBuff rows, the lower tier first");
  }
}

void ContentCheck::CardLevels() {
  for (const std::string sheet :
       {"CardUpgrade_Value", "CardUpgrade_Cost", "CardUpgrade_Speed", "CardUpgrade_Mini"}) {
    ExpectPositive(sheet, {sheet == "CardUpgrade_Mini" ? "power_value" : "bonus_value"});
    for (int grade = 1; grade <= 4; ++grade) {
      const Lines levels = sheets_[sheet].Where("grade", grade);
      ExpectCounting(levels, "level");
      Expect(levels.Count() == kTopCardLevel, sheet, fmt::format("grade {} has the levels 1 to 15", grade));
      int copies = 0;
      for (const Line& level : levels) {
        // Copies starts at 0, so the first level must need at least one. The exchange leaves this
        // row's own count in copies, which the comparison with the twin below relies on. Counts of
        // 2, 4, 4 fail at the third level.
        Expect(level["need_card_count"] > std::exchange(copies, level["need_card_count"]), level,
               "copies rise strictly");
        // The badges read the value sheet for every card.
        const Line* twin = sheets_["CardUpgrade_Value"].Where("grade", grade).Find("level", level["level"]);
        Expect(
            twin && (*twin)["need_card_count"] == copies && (*twin)["upgrade_cost"] == level["upgrade_cost"],
            level, "a level costs the same in all four sheets");
      }
    }
  }
}

void ContentCheck::Automation() {
  // Event rooms have no count of their own here: the largest card_count in EventRoomAuto is asked
  // of each of them.
  int eventCount = 0;
  for (const Line& rule : sheets_["EventRoomAuto"]) eventCount = std::max(eventCount, rule["card_count"]);

  for (const int stage : stages_) {
    // The obtainable cards by type, shared by all rooms of the stage. With five cards of a type,
    // rooms that take 2 and 2 leave 1, and a third that takes 2 brings it to -1 and fails. A type
    // without cards starts at 0.
    std::map<int, int> spare;
    for (const int idx : CardsBy(stage)) {
      if (const Line* card = Card(idx)) ++spare[(*card)["type"]];
    }
    for (const Line& place : RoomsOf(stage)) {
      const int count = eventStages_.contains(stage) ? eventCount : place["card_count"];
      Expect(count >= 1 && count <= SeatsAt(stage), place, "card_count is within the open seats");
      Expect(place["card_level"] >= 1 && place["card_level"] <= kTopCardLevel, place,
             "card_level is a card level");
      // The first stage is worked by hand.
      if (const Line* room = Room(place["object_idx"]); room && stage > 1) {
        Expect((spare[(*room)["card_type"]] -= count) >= 0, place,
               "there are cards enough to automate every room");
      }
    }
  }
}

void ContentCheck::Exchange() {
  const Lines offers = sheets_["CardExchange"];
  Expect(offers.Find("start_stage", 1), "CardExchange", "a band starts at stage 1");
  ExpectPositive("CardExchange", {"need_point", "reward_value", "time"});
  for (const int band : offers.Values("start_stage")) {
    for (const int mode : {0, 1}) {
      const Lines shown = offers.Where("start_stage", band).Where("stage_type", mode);
      // The band comes from the offers' own values, so the Find that names a row for the message
      // cannot be null.
      Expect(shown.Where("type", 1).Count() == 1 && shown.Find("type", 2), *offers.Find("start_stage", band),
             "a band has one hotdog offer and a card offer or more in both modes");
    }
  }
  for (const Line& offer : offers) {
    const bool inEvent = offer["stage_type"] == 1;
    // The whole sheet is searched, so an offer may not carry its own idx as reward_idx either.
    Expect(!offers.Find("reward_idx", offer["idx"]), offer,
           "no idx equals a reward_idx: a saved exchange may hold either");
    if (offer["type"] == 1) {
      Expect(offer["reward_idx"] == (inEvent ? 19201 : 10201), offer,
             "a hotdog offer pays its mode's hotdogs");
    } else {
      // A card offer draws from the pool in reward_idx, or from the pool numbered like its own idx
      // when reward_idx is 0 or less.
      ExpectCardPool(offer, offer[offer["reward_idx"] > 0 ? "reward_idx" : "idx"], inEvent);
    }
  }
}

void ContentCheck::Abilities() {
  const Lines abilities = sheets_["Ability"];
  const std::set<int> codes = {101, 102, 201, 202, 301, 302};
  // Abilities that cut a waiting time, with the Define row that holds the full time.
  const std::map<int, std::string> shortened = {{102, "fly_ads_cooltime"}, {301, "free_chest_cooltime"}};
  for (const int code : codes) {
    Expect(abilities.Find("type_idx", code), "Ability", fmt::format("code {} is in use", code));
  }
  for (const Line& ability : abilities) {
    const int code = ability["type_idx"];
    Expect(codes.contains(code) || Room(code), ability, "type_idx is a code or a room");
    // Find gives the first row with the code, so a second row with the same code gets a different
    // address and fails.
    Expect(abilities.Find("type_idx", code) == &ability, ability, "each code is used once");
    if (shortened.contains(code)) {
      // The value at the top level: 60 + 30 * 10 gives 360, which must be less than the setting. A
      // missing setting reads as 0, so an ability with a positive value fails then too.
      const int best = ability["basic_value"] + ability["upgrade_value"] * ability["max_level"];
      Expect(best < sheets_.Setting("Define", shortened.at(code)), ability,
             "it stays below the cool-down that it shortens");
    }
  }
}

}  // namespace cellworks::content
