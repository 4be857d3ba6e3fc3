#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Image;

namespace SpriteAnimation {
class SpriteAnimatorComponent;
}

// One manager seat of a room or of the event roulette (template "InGame/Jailer"). It only shows the seated
// card; a tap opens the equip popup.
class Jailer : public Component {
 public:
  Ref<Button> btnJailer;

  // `seat` counts from 0. Also points the seat's badge markers at the room.
  void Init(int roomIndex, int seat);
  int JailerIdx() const { return jailerIdx; }
  void setEnabled(bool enabled) const;
  // A card index; 0 or below empties the seat.
  void EquipJailer(int idx);
  // Pops the figure in, half a second later for each `order`.
  void StartAni(int order) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  Ref<SpriteAnimation::SpriteAnimatorComponent> spriteJailer;
  Ref<Node> emptyJailer;
  Ref<Image> standImg;
  int roomIdx = 0;
  int jailerIdx = -1;
  Vec2 originScale;
};

// Opens the equip popup for a room or the event roulette.
void OpenEquipPopup(int roomIdx);

}  // namespace cellworks
