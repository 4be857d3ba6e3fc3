#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;

// The details of one entry of the open collection book, with its one-time gem reward.
class PopupCollectionInfo : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCollectionInfo"};

  // Installs the entry when the player does not have it yet; whether they may is the caller's business.
  void Set(int worldIdx, int idx);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void ShowPicture() const;
  void Install() const;
  void ShowGemOrTimer();
  void OnClickGetGem();
  int GemReward() const;

  Ref<Label> NameText, TimeText, RewardText, RemainTimeText, GemRewardText, NewFurnitureTxt;
  Ref<Image> FurnitureImg, RewardIcon;
  Ref<Button> GemRewardBtn;
  Ref<Animator> NewFurnitureAni;
  Ref<Node> Particle;
  int WorldIdx = 0;
  int Idx = 0;
};

}  // namespace cellworks
