#pragma once

#include <initializer_list>

#include "data/content/Content.h"

namespace cellworks::content {

// Holds the content to the rules whose breach the game would not report: it would just play wrongly.
// Each breach reads "Sheet.tsv:line: rule".
class ContentCheck {
 public:
  using Topic = void (ContentCheck::*)();

  static std::vector<std::string> Run(const Content& content, Topic topic);

  void Keys();
  void Texts();
  void NamesInSheets();
  void NamesInTemplates();
  void NamesInCode();
  void Settings();
  void Rewards();
  void Stages();
  void Curves();
  void Quests();
  void Cards();
  void CardLevels();
  void Automation();
  void Exchange();
  void Abilities();
  void Draws();
  void Chests();
  void Shop();
  void Events();
  void Tutorials();

 private:
  enum RewardType { kCurrency = 1, kCard, kCardBox, kItem, kGacha, kTimeWarp };
  enum CardType { kStakeOut = 5, kRoulette = 9, kMiniGame = 99 };
  static constexpr int kTopCardLevel = 15;

  struct Reward {
    int type;
    int idx;
    int amount;
  };

  explicit ContentCheck(const Content& content) : sheets_(content) {}

  // These give `holds`, so that rules which build on one another can be chained.
  bool Expect(bool holds, const Line& line, std::string_view rule);
  bool Expect(bool holds, std::string_view sheet, std::string_view rule);
  void ExpectCounting(const Lines& lines, std::string_view column, int first = 1);
  void ExpectPositive(const std::string& sheet, std::initializer_list<std::string_view> columns);
  void ExpectReward(const Line& line, const Reward& reward, std::initializer_list<int> types);
  void ExpectCardPool(const Line& user, int pool, bool inEvent);

  // The triples in the columns `prefix`reward_type, _idx and _value, which may be lists.
  static std::vector<Reward> RewardsOf(const Line& line, const std::string& prefix = {});
  static bool ExistsIn(const Line& card, bool inEvent) { return card["open_type"] != (inEvent ? 2 : 1); }
  const Line* Card(int idx) const { return sheets_["Card"].Find("idx", idx); }
  const Line* Room(int idx) const { return sheets_["RoomInfo"].Find("idx", idx); }
  Lines RoomsOf(int stage) const { return sheets_["StageInfo"].Where("idx", stage); }
  Lines Pool(int group) const { return sheets_["RandomGroup"].Where("group", group); }
  Names NamesOf(const std::string& sheet, std::string_view column) const;
  Names Addresses() const;
  int Opens(std::string_view feature) const { return sheets_.Setting("ContentsOpen", feature); }
  int SeatsAt(int stage) const;
  // The cards that quests, stage rewards and chests can have brought by the end of a stage.
  std::set<int> CardsBy(int stage) const;
  // The grade levels of the curve family that a stage uses.
  std::set<int> GradeLevels(int stage) const;

  const Content& sheets_;
  const std::set<int> stages_ = sheets_["StageInfo"].Values("idx");
  const std::set<int> eventStages_ = sheets_["EventInfo"].Values("stage_idx");
  const int lastStage_ = static_cast<int>(stages_.size() - eventStages_.size());
  std::vector<std::string> breaches_;
};

}  // namespace cellworks::content
