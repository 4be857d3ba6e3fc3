/*
 * Turns the state of one book entry into the signs over its picture. `Set` chooses the look and
 * stores the cool-down length that `SetRemainTime` needs for the ring, so it has to run before a
 * count-down is fed in.
 */
#include "world/book/CollectionFurnitureUI.h"

#include "data/Config.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "world/book/BookEntries.h"

namespace cellworks {

CELLWORKS_COMPONENT(CollectionFurnitureUI);

void CollectionFurnitureUI::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Btn, OpenObj, LockObj, ProgressBG, AddFurniture, Reddot, CoolTimeImg, RewardImg,
                 OpenStageText);
}

void CollectionFurnitureUI::Set(int worldIdx, int idx) {
  const bool isCat = idx == book::kCat;
  const bool earned = book::CanInstall(worldIdx, idx);
  // A piece that is earned but not installed still shows `LockObj`, along with `AddFurniture`. The
  // cat counts as open as soon as it is earned.
  const bool open = earned && (isCat || book::IsInstalled(worldIdx, idx));
  OpenObj->SetActive(open);
  LockObj->SetActive(!open);
  AddFurniture->SetActive(earned);
  OpenStageText->GetNode().Parent()->SetActive(!earned);
  OpenStageText->SetText(isCat ? "?" : std::to_string(book::StageOf(worldIdx, idx)));

  const Quv::CollectionData& row = book::Row(worldIdx, idx);
  cooltime_ = row.cooltime;
  RewardImg->sprite = Config::GetRewardIcon(Config::Currency, book::CoinOf(row));
  RewardImg->SetActive(false);
  ShowRing(false);
  SetReddotOn(false);
}

void CollectionFurnitureUI::SetRemainTime(int remainTime) const {
  if (remainTime == 0) return;
  RewardImg->SetActive(remainTime < 0);
  ShowRing(remainTime > 0);
  if (remainTime > 0 && cooltime_ > 0) {
    // The ring fills as time passes: with a cool-down of 600 and 150 left it stands at 450 / 600 =
    // 0.75.
    CoolTimeImg->fill = static_cast<float>(cooltime_ - remainTime) / static_cast<float>(cooltime_);
  }
}

void CollectionFurnitureUI::ShowRing(bool shown) const {
  ProgressBG->SetActive(shown);
  CoolTimeImg->SetActive(shown);
}

}  // namespace cellworks
