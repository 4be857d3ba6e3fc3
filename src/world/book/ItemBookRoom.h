#pragma once

#include <array>

#include "engine/core/Observable.h"
#include "engine/templates/Template.h"
#include "world/book/BookEntries.h"

namespace cellworks {

class CollectionFurnitureUI;
class Image;

namespace SpriteAnimation {
class SpriteAnimatorComponent;
}

// One world's page of the collection book. Entries count from 1.
class ItemBookRoom : public Component {
 public:
  // Carries the entry.
  Signal<int> FurnitureClicked;

  // Draws the entries, whose rings then follow their count-downs until the page is disabled.
  void Set(int worldIdx);
  void ReddotOnOff(int idx, bool value) const;
  Node& getFurnitureTrans(int idx) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnDisable() override { disposables.Clear(); }

 private:
  void SetFurnitureState(int idx);
  void RefreshTimer();
  void AnimateCat();

  Template UIObj;
  Ref<SpriteAnimation::SpriteAnimatorComponent> anim;
  std::array<Ref<Image>, book::kCat> FurnitureLst;
  std::array<Ref<CollectionFurnitureUI>, book::kCat> UIObjLst;
  Subscriptions disposables;
  // Tints an entry that is not installed.
  Color UnlockColor{0.512f, 0.512f, 0.512f, 0.6f};
  int WorldIdx = 0;
  bool isInitAnim = false;
};

}  // namespace cellworks
