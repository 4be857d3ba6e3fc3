#pragma once

#include <array>
#include <vector>

#include "app/ui/UIBase.h"
#include "engine/core/Task.h"
#include "engine/templates/Template.h"
#include "shop/rewards/OwedReward.h"

namespace cellworks {

class Image;
class ItemWorldmap;
class Label;
class Sprite;

// One world as a map of ten stages. The player browses it; after a stage clear it walks the marker on, pays a
// completed world's reward, and closes by itself.
class PopupWorldmap : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupWorldmap"};

  // A clear that completes a world passes its `worldReward`.
  void Show(bool isClear, OwedReward worldReward = {});
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override { ShowMarkerInOwnWorld(); }

 private:
  using UIBase::Show;

  void PrevWorld() { Browse(-1); }
  void NextWorld() { Browse(1); }
  void Browse(int step);
  void SetWorldmap();
  void PaintTerritories(int currentStage) const;
  void ShowMarkerInOwnWorld() const;
  void ShowToolTip();
  Ref<Node> Anchor(int node) const;
  Task GoToNextStage(bool isAni, OwedReward worldReward);
  void CheckReward(const OwedReward& worldReward);

  Template worldObj;
  Ref<Node> userObj, posTrans, ToolTip, MapObj;
  Ref<Label> WorldTitle, rewardCnt;
  Ref<Button> LeftBtn, RightBtn;
  Ref<Image> rewardIcon, landscape_;
  // By world, starting over when there are more worlds.
  std::vector<const Sprite*> landscapes_;
  // Locked, current, cleared.
  std::array<Color, 3> mapColors;
  std::vector<Ref<ItemWorldmap>> objList;
  int selectWorld = 1;
  bool _bClear = false;
  Subscriptions toolTip_;
};

}  // namespace cellworks
