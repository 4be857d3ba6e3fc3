#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Image;
class Label;

// The signs over one entry of a book page: a lock, a plus, a cool-down ring or the coin that is ready.
class CollectionFurnitureUI : public Component {
 public:
  Ref<Button> Btn;

  // Leaves the ring, the coin and the red dot hidden.
  void Set(int worldIdx, int idx);
  // At exactly 0 nothing changes.
  void SetRemainTime(int remainTime) const;
  bool ReddotOn() const { return Reddot->IsActive(); }
  void SetReddotOn(bool on) const { Reddot->SetActive(on); }

  void Bind(Fields& fields) override;

 private:
  void ShowRing(bool shown) const;

  Ref<Node> OpenObj, LockObj, ProgressBG, AddFurniture, Reddot;
  Ref<Image> CoolTimeImg, RewardImg;
  Ref<Label> OpenStageText;
  int cooltime_ = 0;
};

}  // namespace cellworks
