// Two small buttons that templates may use by name. No screen does at present.

#include "app/GameRoot.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "world/InGameBase.h"

namespace cellworks {

// Scrolls the map to the last room of the stage, where the stored money is collected.
class StoreAds : public Component {
 protected:
  void OnCreate() override { GetNode().Get<Button>()->Clicked.Connect(this, GotoLastRoom); }

 private:
  static void GotoLastRoom() {
    const auto rooms = Quv::StageInfoExtension::GetRooms(GameRoot::CurStageIdx());
    if (!rooms.empty()) InGameBase::Instance().GotoRoom(rooms.back()->object_idx);
  }
};

// A banner whose button does nothing.
class BannerInstalledAds : public Component {};

CELLWORKS_COMPONENT(StoreAds);
CELLWORKS_COMPONENT(BannerInstalledAds);

}  // namespace cellworks
