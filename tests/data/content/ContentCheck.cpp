/*
 * Runs one topic of rules over the content and returns its breaches as text. The topics state
 * their rules through a few shared helpers, which append to one list and let the check go on. This
 * code also holds the topics for unique keys, settings, rewards and the tutorials, the last of
 * which ties the early stages' rewards to what the lessons need.
 */
#include "data/content/ContentCheck.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace cellworks::content {

// Each call makes its own check, so breaches of one topic never mix with those of another. The
// check keeps only a reference to `content`.
std::vector<std::string> ContentCheck::Run(const Content& content, Topic topic) {
  ContentCheck check(content);
  (check.*topic)();
  // A member is not moved implicitly on return; without the move the list would be copied.
  return std::move(check.breaches_);
}

bool ContentCheck::Expect(bool holds, const Line& line, std::string_view rule) {
  if (!holds) breaches_.push_back(fmt::format("{}.tsv:{}: {}", line.sheet, line.number, rule));
  return holds;
}

bool ContentCheck::Expect(bool holds, std::string_view sheet, std::string_view rule) {
  if (!holds) breaches_.push_back(fmt::format("{}.tsv: {}", sheet, rule));
  return holds;
}

// Goes by the order of the rows and stops at the first breach, since one gap would put the later
// rows off too: 1, 2, 4, 5 reports only the 4. No rows at all pass, so a caller that needs some
// must count them itself.
void ContentCheck::ExpectCounting(const Lines& lines, std::string_view column, int first) {
  int next = first;
  for (const Line& line : lines) {
    if (!Expect(line[column] == next++, line, fmt::format("{} counts from {} without gaps", column, first))) {
      return;
    }
  }
}

void ContentCheck::ExpectPositive(const std::string& sheet, std::initializer_list<std::string_view> columns) {
  for (const Line& line : sheets_[sheet]) {
    for (const std::string_view column : columns) {
      Expect(line.Amount(column) > 0, line, fmt::format("{} is above 0", column));
    }
  }
}

Names ContentCheck::NamesOf(const std::string& sheet, std::string_view column) const {
  Names names;
  for (const Line& line : sheets_[sheet]) names.insert(line.Text(column));
  return names;
}

void ContentCheck::Keys() {
  // A sheet that is not listed is keyed by `idx`.
  const std::map<std::string, std::string> keys = {
      {"CardSetBuff", "buff_object set_count"},
      {"CardUpgrade_Cost", "grade level"},
      {"CardUpgrade_Mini", "grade level"},
      {"CardUpgrade_Speed", "grade level"},
      {"CardUpgrade_Value", "grade level"},
      {"Collection", "group idx"},
      {"Colors", "key"},
      {"Conversation", "stage order"},
      {"EventPass", "order"},
      {"EventQuest", "idx order"},
      {"EventRoomAuto", "level"},
      {"EventSwapBg", "stage"},
      {"LayerAdd", "layer stage_type"},
      {"MiniGameGive", "stage"},
      {"Minigame", "level"},
      {"PackageGroup", "group"},
      {"QuestType", "type"},
      {"RandomGroup", "group reward_idx"},
      {"Roulette", "stage"},
      {"RouletteUpgrade", "level"},
      {"SlotAdd", "order event_type"},
      {"StageClear", "stage"},
      {"StageInfo", "idx layer"},
      {"StageNpc", "stage"},
      {"StageQuest", "stage order"},
      {"StageUpgrade", "level start_stage"},
      {"WorldInfo", "world"},
  };
  for (const auto& [sheet, lines] : sheets_.sheets) {
    // Both branches give a view of text that outlives the loop: a string held in `keys`, or a
    // literal.
    const auto columns = Words(keys.contains(sheet) ? std::string_view(keys.at(sheet)) : "idx");
    Names seen;
    for (const Line& line : lines) {
      std::string key;
      // The space keeps the cells apart: 1 and 12 give " 1 12" while 11 and 2 give " 11 2". Joined
      // directly, both would be "112" and pass for a duplicate.
      for (const std::string_view column : columns) key += " " + line.Text(column);
      Expect(seen.insert(key).second, line, "keys are unique:" + key);
    }
  }
  ExpectCounting(sheets_["WorldInfo"], "world");
  ExpectCounting(sheets_["PaymentReward"], "idx");
  ExpectCounting(sheets_["Minigame"], "level");
  ExpectCounting(sheets_["RouletteUpgrade"], "level");
  ExpectCounting(sheets_["Conversation"].Where("stage", 1), "order");
  ExpectCounting(sheets_["LocalPush"], "idx");
  // Counting alone would also accept fewer or more rows, so the number is checked too.
  Expect(sheets_["LocalPush"].Count() == 5, "LocalPush", "the ids are 1 to 5");
}

void ContentCheck::Settings() {
  const Names divisors = {"2x_boost_time_per_ads", "interstitial_ad_quest", "fly_ads_flytime",
                          "minigame_limit_time"};
  for (const Line& line : sheets_["Define"]) {
    const std::string& key = line.Text("idx");
    const int value = line["value"];
    Expect(value >= 0, line, "no setting is negative");
    if (divisors.contains(key)) Expect(value > 0, line, "what is divided by is above 0");
    if (key == "card_reset_time") Expect(value == 12, line, "the card offer resets at 12");
    if (key == "jackpot_chance_roulette_count") Expect(value >= 2, line, "not every spin offers the jackpot");
    if (key == "jackpot_chance_bonus") Expect(value == 5, line, "the jackpot's factor is the fixed 5");
  }
  ExpectPositive("Minigame", {"hp"});
  ExpectPositive("Collection", {"count", "cooltime"});
}

// Pairs the three lists by position and ends with the shortest, so lists of 2, 2 and 1 entries
// give one reward. An empty list gives none.
std::vector<ContentCheck::Reward> ContentCheck::RewardsOf(const Line& line, const std::string& prefix) {
  const auto types = line.List(prefix + "reward_type");
  const auto ids = line.List(prefix + "reward_idx");
  const auto amounts = line.List(prefix + "reward_value");
  std::vector<Reward> rewards;
  for (size_t i = 0; i < std::min({types.size(), ids.size(), amounts.size()}); ++i) {
    rewards.push_back({types[i], ids[i], amounts[i]});
  }
  return rewards;
}

// The test of the type must come first and return on a breach: `sheets` has no entry for kCardBox
// or an unknown type, and at() would throw. For the same reason `types` may hold only types that
// have an entry there.
void ContentCheck::ExpectReward(const Line& line, const Reward& reward, std::initializer_list<int> types) {
  Expect(reward.amount >= 1, line, "a reward's amount is at least 1");
  if (!Expect(std::ranges::count(types, reward.type), line, "this sheet cannot pay that reward type")) return;
  const std::map<int, std::string> sheets = {{kCurrency, "Currency"},
                                             {kCard, "Card"},
                                             {kItem, "Item"},
                                             {kGacha, "RandomGroup"},
                                             {kTimeWarp, "TimeWarp"}};
  const Line* thing =
      sheets_[sheets.at(reward.type)].Find(reward.type == kGacha ? "group" : "idx", reward.idx);
  // The result of Expect guards the use of `thing`, which is null when nothing was found.
  // Rewards() allows time warps in RandomGroup only for the groups of a wheel, so a row of that
  // sheet that gets this far is a wheel's prize.
  if (Expect(thing, line, "a reward names something that exists") && reward.type == kTimeWarp &&
      line.sheet == "RandomGroup") {
    Expect(reward.amount == (*thing)["time"], line, "a wheel shows the time warp's own time");
  }
}

void ContentCheck::Rewards() {
  const auto expectAll = [this](const Lines& lines, std::initializer_list<int> types,
                                const std::string& prefix = {}) {
    for (const Line& line : lines) {
      for (const Reward& reward : RewardsOf(line, prefix)) ExpectReward(line, reward, types);
    }
  };
  // Only the reward popup turns a time warp into money.
  expectAll(sheets_["StageQuest"], {kCurrency, kCard, kItem, kGacha, kTimeWarp});
  expectAll(sheets_["WorldInfo"], {kCurrency, kCard, kItem, kGacha, kTimeWarp});
  expectAll(sheets_["StageClear"], {kCurrency, kCard, kItem, kTimeWarp});
  expectAll(sheets_["EventQuest"], {kCurrency, kCard, kItem});
  // The same rows again, now for their second set of columns, from pass_reward_type on.
  expectAll(sheets_["EventQuest"], {kCurrency, kCard, kItem}, "pass_");
  expectAll(sheets_["EventPass"], {kCard, kItem});
  expectAll(sheets_["PackageGroup"], {kCurrency, kCard, kItem, kGacha});
  expectAll(sheets_["CardUpgrade_Produce"], {kCurrency, kCard, kItem});
  expectAll(sheets_["PaymentReward"].If([](const Line& floor) { return floor["reward_type"] >= 0; }),
            {kCurrency});

  // A group is a wheel's if a row of Roulette names it. The two calls below split RandomGroup by
  // this, so each row is checked once, and only wheels may hold time warps.
  const std::set<int> wheels = sheets_["Roulette"].Values("random_group");
  const auto onWheel = [&](const Line& prize) { return wheels.contains(prize["group"]); };
  expectAll(sheets_["RandomGroup"].If(onWheel), {kCurrency, kCard, kItem, kTimeWarp});
  expectAll(sheets_["RandomGroup"].If(std::not_fn(onWheel)), {kCurrency, kCard, kItem});
}

void ContentCheck::Tutorials() {
  // Tests only the first reward of the first row, so the order of the rows in the sheet matters.
  const auto pays = [this](const Lines& lines, std::string_view sheet, std::string_view rule,
                           const std::function<bool(const Reward&)>& test) {
    if (Expect(!lines.empty(), sheet, rule)) Expect(test(RewardsOf(lines[0]).at(0)), lines[0], rule);
  };
  const auto fits = [this](const Reward& reward, int room) {
    return reward.type == kCard && Card(reward.idx) && Room(room) &&
           (*Card(reward.idx))["type"] == (*Room(room))["card_type"];
  };
  const Lines quests = sheets_["StageQuest"];
  const Lines clears = sheets_["StageClear"];

  const int door = RoomsOf(2).at(0).get()["object_idx"];
  const Lines secondStage = quests.Where("stage", 2);
  pays(secondStage, "StageQuest", "the first quest of stage 2 pays a warden for the door",
       [&](const Reward& reward) { return fits(reward, door); });
  // Another warden for the door, seated before the lesson, leaves it no empty seat to point at. Two more
  // quests are in view beside the first, and two come after them.
  constexpr int kInViewBeforeTheFirst = 4;
  // The index starts at 0, so 1 skips the quest tested above and the loop covers the second to the
  // fifth. The minimum keeps it within a shorter list.
  for (int order = 1; order < std::min(secondStage.Count(), 1 + kInViewBeforeTheFirst); ++order) {
    for (const Reward& reward : RewardsOf(secondStage[order])) {
      Expect(!fits(reward, door), secondStage[order],
             "only the first quest in view on stage 2 pays a door warden");
    }
  }
  Expect(Opens("shop") <= 3, "ContentsOpen", "the shop is open on stage 3");
  pays(clears.Where("stage", 2), "StageClear", "stage 2 pays a gold key",
       [](const Reward& reward) { return reward.type == kItem && reward.idx == 50002; });

  constexpr int kLessonRoom = 32304;
  Expect(RoomsOf(3).Find("object_idx", kLessonRoom), "StageInfo", "stage 3 has room 32304");
  pays(quests.Where("stage", 3), "StageQuest",
       "the first quest of stage 3 pays a level's copies for room 32304", [&](const Reward& reward) {
         // Must come first: it also proves that the card exists, which the next line relies on.
         if (!fits(reward, kLessonRoom)) return false;
         const Line& level = sheets_["CardUpgrade_Value"].Where("grade", (*Card(reward.idx))["grade"]).at(0);
         // Strictly more, so one copy is left over: a level that needs 10 copies takes a reward of
         // at least 11.
         return reward.amount > level["need_card_count"];
       });
  pays(clears.Where("stage", 3), "StageClear", "stage 3 pays the copies for a hotdog exchange",
       [&](const Reward& reward) {
         const Line& offer = sheets_["CardExchange"].Where("type", 1).Where("stage_type", 0).at(0);
         // One copy is not counted towards the exchange. With 10 points a card and 100 needed, 11
         // copies give 10 * 10 = 100 and pass, while 10 copies give only 90.
         return reward.type == kCard && Card(reward.idx) &&
                (reward.amount - 1) * (*Card(reward.idx))["point"] >= offer["need_point"];
       });

  const Line& piece = sheets_["Collection"].Where("group", 1).Where("idx", 1).at(0);
  Expect(piece["cooltime"] <= 1200, piece, "the first piece's cool-down is short enough to fast-forward");
  Expect(
      piece["coin_type"] == 1 && piece["count"] >= sheets_["Roulette"].Where("stage", 2).at(0).get()["cost"],
      piece, "the first piece pays for a spin");
  // The first row is that of level 1, since Keys() has the levels count from 1.
  const Line& wheel = sheets_["RouletteUpgrade"].at(0);
  Expect(wheel["spin_cost"] > 0 && wheel["value"] >= wheel["spin_cost"], wheel,
         "one cycle of the event roulette pays for a spin, which is not free");
}

}  // namespace cellworks::content
