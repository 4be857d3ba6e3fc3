#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Image;
class ItemGoodsReward;
class Label;

namespace Quv {
struct EventQuestData;
}

// One step of the open event's ladder: its free reward, its pass reward and the progress toward it. Progress
// shows only for a player who has entered the event.
class ItemPassReward : public Component {
 public:
  void Set(const Quv::EventQuestData& step, bool isLast);
  // Redraws the check marks. A lock that is no longer due stays, for `Unlock` to animate.
  void Refresh() const;
  void SetProgressValue() const;
  void Unlock() const;
  void SetLock() const;

  void Bind(Fields& fields) override;

 private:
  bool Reached() const;

  Ref<ItemGoodsReward> normalReward, passReward;
  Ref<Animator> LockIcon;
  Ref<Label> RewardStep, RewardStep2;
  Ref<Image> progressGauge;
  Ref<Node> compObj;
  std::vector<Ref<Node>> lastHideObj;
  const Quv::EventQuestData* step_ = nullptr;
};

}  // namespace cellworks
