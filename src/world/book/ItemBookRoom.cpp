/*
 * Runs one world's page of the book. `OnCreate` puts a sign widget on each picture once, `Set`
 * redraws them for a world, and `RefreshTimer` links the saved entries' count-downs to the
 * widgets. Entries count from 1 and the arrays from 0, hence each `idx - 1`.
 */
#include "world/book/ItemBookRoom.h"

#include "app/GameRoot.h"
#include "app/animation/SpriteAnimatorComponent.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "state/UserDataSystem.h"
#include "world/book/CollectionFurnitureUI.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemBookRoom);

void ItemBookRoom::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, UIObj, anim, FurnitureLst);
}

void ItemBookRoom::OnCreate() {
  for (int idx = 1; idx <= book::kCat; ++idx) {
    Node& piece = getFurnitureTrans(idx);
    auto& widget = UIObj.Instantiate<CollectionFurnitureUI>(piece);
    // Cancels the picture's own scale, so that the signs look equally large on all pieces: a
    // picture at 0.5 gives its widget 2.
    widget.GetNode().scale = {1 / piece.scale.x, 1 / piece.scale.y};
    widget.Btn->Clicked.Connect(this, [this, idx] { FurnitureClicked.Emit(idx); });
    UIObjLst[idx - 1] = widget;
  }
}

void ItemBookRoom::Set(int worldIdx) {
  WorldIdx = worldIdx;
  GetNode().SetContent(worldIdx);
  for (int idx = 1; idx <= book::kCat; ++idx) {
    UIObjLst[idx - 1]->Set(worldIdx, idx);
    SetFurnitureState(idx);
  }
  RefreshTimer();
}

void ItemBookRoom::SetFurnitureState(int idx) {
  FurnitureLst[idx - 1]->color = book::IsInstalled(WorldIdx, idx) ? Color{} : UnlockColor;
  if (idx == book::kCat) AnimateCat();
}

void ItemBookRoom::RefreshTimer() {
  // `Set` can run many times while the page is up; without this, each run would add another
  // subscription per entry.
  disposables.Clear();
  for (int idx = 1; idx <= book::kCat; ++idx) {
    const auto widget = UIObjLst[idx - 1];
    if (const auto entry = GameRoot::Instance().UserData.GetBookData(WorldIdx, idx)) {
      entry->RemainTimeProperty.Subscribe(disposables, [widget](int time) { widget->SetRemainTime(time); });
    }
  }
}

void ItemBookRoom::AnimateCat() {
  // The atlas is set up at the first call only, for the world the page has then. Later calls just
  // freeze or release the cat.
  if (!std::exchange(isInitAnim, true)) {
    const std::string atlas = book::CatAtlas(WorldIdx);
    anim->InitAtlas(atlas);
    anim->InitAnimation(atlas, "Idle_1");
    anim->DeleteAtlas();
    anim->SetAnimation(atlas + "_Idle_1", true);
  }
  anim->SetFreeze(!book::IsInstalled(WorldIdx, book::kCat));
}

void ItemBookRoom::ReddotOnOff(int idx, bool value) const {
  UIObjLst.at(idx - 1)->SetReddotOn(value);
}

Node& ItemBookRoom::getFurnitureTrans(int idx) const {
  return FurnitureLst.at(idx - 1)->GetNode();
}

}  // namespace cellworks
