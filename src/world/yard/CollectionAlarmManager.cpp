#include "world/yard/CollectionAlarmManager.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/book/BookEntries.h"
#include "world/rooms/PrisonRoom.h"
#include "world/yard/CollectionNavi.h"

namespace cellworks {

void CollectionAlarmManager::Init() {
  stage_.Clear();
  GameRoot::Instance().UserData.StageIdx.Subscribe(stage_, [this] { CheckAlarm(); });
}

void CollectionAlarmManager::CheckAlarm() {
  if (book::HasSomethingToTake()) {
    Show();
  } else {
    Hide();
  }
}

void CollectionAlarmManager::Show() {
  isShown = true;
  if (!cachedNavi) CreateNavi();
}

void CollectionAlarmManager::Hide() {
  isShown = false;
  if (cachedNavi) cachedNavi->Hide();
}

// The arrow starts hidden: by the time it has loaded it may no longer be wanted, which `Update` knows.
void CollectionAlarmManager::CreateNavi() {
  LoadTemplate(this, "UI/Component/CollectionNavi", [this](Template navi) {
    if (!cachedNavi) {
      cachedNavi = navi.Instantiate<CollectionNavi>(Screens().HUDUIRootT(), Template::Start::Inactive);
    }
  });
}

void CollectionAlarmManager::Update() const {
  const InGameBase& world = InGameBase::Instance();
  if (!isShown || !cachedNavi || !world.loadResourceComplete) return;

  const auto endRoom = world.GetPrisonRoomByType(Config::E_END_ROOM);
  // An event has no book, though a cool-down may run out on the way there.
  if (GameRoot::isEventMode || !endRoom || world.CheckInViewRoom(endRoom->RoomIndex)) {
    return cachedNavi->Hide();
  }
  cachedNavi->Show();
  Node& arrow = cachedNavi->GetNode();
  arrow.SetWorldPosition({endRoom->GetNode().WorldPosition().x, arrow.WorldPosition().y});
}

}  // namespace cellworks
