/*
 * Checks what can be drawn and bought: prize pools, wheels, chests and shop products. Pools are
 * judged by the sum of their weights, and a card pool must hold only cards of the mode in which it
 * is used, a rule that the exchange offers share. Chests are checked in sets by stage. Product
 * keys are collected across three sheets, so a key used in one cannot return in another. Where a
 * row is missing, the checks that would read it are skipped.
 */
#include <algorithm>

#include "data/content/ContentCheck.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

int WeightOf(const Lines& prizes) {
  int weight = 0;
  for (const Line& prize : prizes) weight += prize["ratio"];
  return weight;
}

}  // namespace

// An empty pool is reported on the row that uses it, a wrong prize on its own row. A prize that is
// no card leaves the pointer null and fails as well.
void ContentCheck::ExpectCardPool(const Line& user, int pool, bool inEvent) {
  Expect(!Pool(pool).empty(), user, "the pool exists");
  for (const Line& prize : Pool(pool)) {
    const Line* card = prize["reward_type"] == kCard ? Card(prize["reward_idx"]) : nullptr;
    Expect(card && ExistsIn(*card, inEvent), prize, "a card pool holds cards of its mode only");
  }
}

void ContentCheck::Draws() {
  for (const Line& prize : sheets_["RandomGroup"]) {
    Expect(prize["reward_idx"] != -1 && prize["ratio"] >= 0, prize,
           "a prize is named, and its weight not negative");
  }
  for (const int group : sheets_["RandomGroup"].Values("group")) {
    // The groups come from the rows themselves, so each has a first row to report on.
    Expect(WeightOf(Pool(group)) > 0, Pool(group)[0], "a pool's total weight is above 0");
  }
  const auto expectWheel = [this](const Line& user, std::string_view column) {
    Expect(Pool(user[column]).Count() == 8, user, "a wheel has 8 prizes");
  };
  for (const Line& wheel : sheets_["Roulette"]) expectWheel(wheel, "random_group");
  for (const Line& wheel : sheets_["RouletteUpgrade"]) {
    expectWheel(wheel, "random_group");
    expectWheel(wheel, "jackpot_random_group");
    const Lines jackpot = Pool(wheel["jackpot_random_group"]);
    for (const Line& prize : Pool(wheel["random_group"])) {
      // Find stops at the first row with that reward, so a wheel that lists one reward_idx at two
      // amounts cannot meet this rule.
      const Line* twin = jackpot.Find("reward_idx", prize["reward_idx"]);
      Expect(twin && (*twin)["reward_value"] == prize["reward_value"], prize,
             "the jackpot holds every prize of its wheel at the same amount");
    }
  }
}

void ContentCheck::Chests() {
  const Lines chests = sheets_["ShopChest"];
  Expect(chests.Find("idx", 60001) && chests.Find("idx", 69001), "ShopChest",
         "the free boxes 60001 and 69001 exist");
  std::set<int> starts = chests.Values("start_stage");
  // Stage 1 and the event stages are added by hand, so that a missing set is reported even when no
  // chest names the stage.
  starts.insert(1);
  starts.insert(eventStages_.begin(), eventStages_.end());
  for (const int start : starts) {
    const Lines set = chests.Where("start_stage", start);
    if (!Expect(set.Count() == 6, "ShopChest", fmt::format("stage {} has a set of six chests", start))) {
      continue;
    }
    for (const Line& chest : set) {
      // The first chest is the one with the lowest idx, wherever it stands in the sheet.
      const bool isFirst = chest["idx"] == *set.Values("idx").begin();
      Expect(chest["idx"] != 60000 && chest["idx"] != 69000, chest, "60000 and 69000 stand for rewards");
      // The rule holds both ways: the first chest must be free, and no other may be.
      Expect((chest["price_idx"] == 0) == isFirst, chest, "the first chest of a set is the free one");
      Expect(isFirst || (sheets_["Item"].Find("idx", chest["price_idx"]) && chest["price_value"] > 0 &&
                         chest["gem_price"] > 0),
             chest, "a chest costs keys or gems");
      ExpectCardPool(chest, chest["random_group"], eventStages_.contains(start));

      const Lines pool = Pool(chest["random_group"]);
      // The summed weight of the pool's cards of one grade; prizes that are no known card add
      // nothing.
      const auto weightOf = [&](int grade) {
        return WeightOf(pool.If([&](const Line& prize) {
          const Line* card = Card(prize["reward_idx"]);
          return card && (*card)["grade"] == grade;
        }));
      };
      Expect(isFirst || weightOf(chest["guarantee_grade"]) > 0, chest, "the pool holds the guaranteed grade");
      for (const int grade : {1, 2}) {
        for (const int percent : {53, 59}) {
          // Multiplying both sides keeps the comparison in whole numbers: a weight of 530 in a
          // pool of 1000 gives 53000 on both sides and is refused.
          Expect(weightOf(grade) * 100 != percent * WeightOf(pool), chest,
                 "odds of 53 and 59 % would show a point low");
        }
      }
    }
  }
}

void ContentCheck::Shop() {
  Expect(sheets_["ShopVIP"].Values("idx") == std::set{90001, 90002, 90003}, "ShopVIP",
         "the rows are 90001 to 90003");
  // Shared by the three sheets below, which is what makes a key unique over the whole shop.
  Names products;
  const auto expectProduct = [&](const Line& line, std::string_view column, bool needed) {
    const std::string& key = line.Text(column);
    // An optional key may be blank, but one that is filled in has to keep the same rules as the
    // others.
    if (!needed && key.empty()) return;
    // The insert stands last, so only a well-formed key is remembered; it reports false for a key
    // already taken.
    Expect(!key.empty() && key.find(';') == std::string::npos && products.insert(key).second, line,
           "a product has a key of its own, without \";\"");
  };
  for (const Line& status : sheets_["ShopVIP"]) expectProduct(status, "purchase_key", true);

  const Lines packs = sheets_["ShopCurrency"];
  Expect(packs.Find("idx", 80101) && packs.Find("idx", 89101), "ShopCurrency",
         "80101 and 89101 price idle money");
  ExpectPositive("ShopCurrency", {"currency_value"});
  for (const Line& pack : packs) {
    Expect(std::set{10301, 10201, -1}.contains(pack["price_idx"]), pack,
           "a pack costs gems, hotdogs or nothing");
    expectProduct(pack, "product_id", pack["price_idx"] == -1);
  }

  constexpr int kPermanent = 2;
  constexpr int kDaily = 4;
  const Lines daily = sheets_["ShopPackage"].Where("type", kDaily);
  // The cell is compared as text because it can hold a list such as 1;2, which would throw if read
  // as a single number.
  const auto takesAll = [](const Line& package) { return package.Text("reward_group") == "-1"; };
  ExpectCounting(daily, "idx", 80001);
  Expect(daily.If(takesAll).Count() == 1, "ShopPackage", "exactly one daily row takes all");
  Expect(!daily.If([](const Line& package) { return package.Text("product_id").empty(); }).empty(),
         "ShopPackage", "a daily row is free");
  for (const Line& package : sheets_["ShopPackage"]) {
    const int type = package["type"];
    // Daily rows are numbered from 80001 and would pass for event packages by idx alone, so their
    // type is asked first.
    const bool inEvent = type != kDaily && package["idx"] > 79000;
    expectProduct(package, "product_id", type != kDaily || takesAll(package));
    Expect(package["idx"] != 79000 && (package["open_type"] < 3 || inEvent), package,
           "normal packages lie below 79000, those of events above");
    Expect(type != kPermanent || package["buy_limit"] == -1, package, "a permanent package has no limit");
    Expect(!package.List("reward_group").empty(), package, "reward_group is never empty");
    // Here -1 is no group to look up, so the row is done.
    if (takesAll(package)) continue;
    for (const int idx : package.List("reward_group")) {
      const Line* group = sheets_["PackageGroup"].Find("group", idx);
      // A missing group is reported and skipped, since the rewards below are read from its row.
      if (!Expect(group, package, "the group exists")) continue;
      for (const Reward& reward : RewardsOf(*group)) {
        Expect(type != kPermanent || reward.type == kCurrency, *group,
               "what has no limit holds no cards or keys");
        if (reward.type == kGacha) ExpectCardPool(*group, reward.idx, inEvent);
        if (reward.type == kCard && Card(reward.idx)) {
          Expect(ExistsIn(*Card(reward.idx), inEvent), *group, "the card exists in the package's mode");
        }
      }
    }
  }

  constexpr size_t kPackageSlots = 3;
  for (const Line& group : sheets_["PackageGroup"]) {
    const auto types = group.List("reward_type");
    for (const char* column : {"reward_idx", "reward_value", "reward_icon"}) {
      // Position links the lists: the second type belongs to the second idx, value and icon, so a
      // shorter list would leave a reward incomplete.
      Expect(Split(group.Text(column), ';').size() == types.size(), group, "the four lists are equally long");
    }
    Expect(!types.empty() && types.size() <= kPackageSlots, group, "the rewards fit a package's slots");
    Expect(std::ranges::count(types, kGacha) <= 1, group, "a package opens one box at most");
  }
}

}  // namespace cellworks::content
