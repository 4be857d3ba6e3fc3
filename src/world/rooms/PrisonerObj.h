#pragma once

#include <vector>

#include "engine/core/BigInt.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Image;
class Particles;
class PrisonRoom;

// One piece of furniture on its way down the line. It collects the value of each room that works on it, but a
// room that it passes unprocessed ends that: no later room takes it. Items are pooled; hiding one resets it.
class PrisonerObj : public Component {
 public:
  BigInt ObjectValue;

  // Starts at the create room; `cb` runs once the value has been delivered.
  void Init(std::function<void(Node&)> cb);
  void Pause() { isInMove = false; }
  void Resume() { isInMove = true; }

  void Bind(Fields& fields) override;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
  // The points are in world space.
  void StartMove(std::initializer_list<Vec2> points, Action complete);
  void GotoNextRoom();
  void ClimbDown();
  void GotoSlot(int idx);
  void EnterSlot(int idx);
  void LeaveSlot(int idx);
  // A piece sparkles once every room has worked on it.
  void SetObjectLevel() const;
  void GoToEnd();
  void UpdateSkin(int nextLevel) const;
  bool checkEnableRoom() const;

  Ref<Image> furnitureImg;
  Ref<Particles> compParticle;
  Ref<Node> floor;

  // The number of rooms that have processed the item; -1 in the pool.
  int cur_level = -1;
  int maxLevel = 0;
  Ref<PrisonRoom> curRoom;
  std::function<void(Node&)> completeCallback;
  // In the parent's local space.
  std::vector<Vec2> targetPos;
  Action MoveComplete;
  bool isInMove = false;
};

}  // namespace cellworks
