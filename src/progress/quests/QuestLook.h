#pragma once

#include <string>

#include "engine/core/BigInt.h"

namespace cellworks {

class Image;
class Sprite;
namespace Quv {
struct StageQuestData;
}

// How a quest is drawn, on its card and in its popup alike.
namespace quest_look {

// The text of `key` with the quest's object and target filled in.
std::string Text(const std::string& key, const Quv::StageQuestData& row);
// Each image is shown only when there is a picture for it.
void ShowIcons(Image& typeIcon, Image& objectIcon, const Quv::StageQuestData& row);
const Sprite* RewardIcon(const Quv::StageQuestData& row);
// In whole percents, so that a bar is full only at the target. A target of 0 is a full bar.
float Fill(const BigInt& value, const BigInt& target);
// "1.2a/5.0a"
std::string Progress(const BigInt& value, const BigInt& target);

}  // namespace quest_look
}  // namespace cellworks
