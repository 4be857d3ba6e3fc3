/*
 * Declares plain row types and the table type that indexes each by its key. The zero defaults
 * matter, because `GetData` answers an absent key with a default row.
 */
#pragma once

#include "data/Table.h"

// Quests, dialogue and texts.
namespace cellworks::Quv {

struct StageQuestData {
  int stage = 0;
  // Forms the key together with `stage`: of two quests with the same pair, a lookup finds only the
  // first.
  int order = 0;
  int quest_type = 0;
  int quest_object_idx = 0;
  BigInt quest_value;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
  int shortcut = 0;
};
using StageQuest = Table<StageQuestData, &StageQuestData::stage, &StageQuestData::order>;

struct QuestTypeData {
  int type = 0;
  std::string title;
  std::string desc;
  int cum = 0;
  std::string icon;
  int notice = 0;
};
using QuestType = Table<QuestTypeData, &QuestTypeData::type>;

// The lines of stage 1 serve every stage.
struct ConversationData {
  int stage = 0;
  int order = 0;
  int character_idx = 0;
  int icon_position = 0;
  std::string text;
};
using Conversation = Table<ConversationData, &ConversationData::stage, &ConversationData::order>;

struct StageNpcData {
  int stage = 0;
  std::string img;
  std::string color;
  std::string name;
  std::string desc;
};
using StageNpc = Table<StageNpcData, &StageNpcData::stage>;

struct CharacterData {
  int idx = 0;
  std::string name;
  std::string icon;
};
using Character = Table<CharacterData, &CharacterData::idx>;

struct LocalPushData {
  int idx = 0;
  std::string title;
  std::string desc;
};
using LocalPush = Table<LocalPushData, &LocalPushData::idx>;

struct SampleTableData {
  int idx = 0;
  std::string name;
};
using SampleTable = Table<SampleTableData, &SampleTableData::idx>;

// Keyed by text instead of a number.
struct DefineData {
  std::string idx;
  // `GetData` gives 0 for an unknown `idx` as well, so only `Find` tells a missing entry from a
  // real 0.
  int value = 0;
};
using Define = Table<DefineData, &DefineData::idx>;

// `value` is the stage from which the feature is open.
struct ContentsOpenData {
  std::string idx;
  int type = 0;
  int value = 0;
};
using ContentsOpen = Table<ContentsOpenData, &ContentsOpenData::idx>;

// One text per row, with a column for each language. Another language needs a field here and a
// column of the same name in the sheet.
struct LocalizeData {
  std::string idx;
  std::string ko;
  std::string en;
  std::string ja;
};
using Localize = Table<LocalizeData, &LocalizeData::idx>;

}  // namespace cellworks::Quv
