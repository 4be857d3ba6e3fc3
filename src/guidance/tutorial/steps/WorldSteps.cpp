// The small steps that move the map, or wait for something on it.

#include "engine/templates/Fields.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/steps/Targets.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonSlot.h"
#include "world/rooms/PrisonerObj.h"

#include <boost/describe/enum.hpp>

namespace cellworks {

// Zooms onto a room or one of its slots; by default onto the first item.
class TutorialEntityFollowCamera : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, roomIdx, slotIdx, Immediately);
  }

 protected:
  Task Play() override {
    if (roomIdx != -1) co_return InGameBase::Instance().FocusZoomInByRoomIdx(roomIdx, slotIdx);
    InGameBase::Instance().FocusZoomIn(tutorial::FirstItem().GetNode(), Immediately);
  }

 private:
  int roomIdx = -1;
  int slotIdx = -1;
  bool Immediately = false;
};
CELLWORKS_COMPONENT(TutorialEntityFollowCamera);

// Stops the first item, or lets it go on.
class TutorialEntityFollowObjectActive : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND(fields, pause);
  }

 protected:
  Task Play() override { co_return pause ? tutorial::FirstItem().Pause() : tutorial::FirstItem().Resume(); }

 private:
  bool pause = false;
};
CELLWORKS_COMPONENT(TutorialEntityFollowObjectActive);

// Starts the map scrolling to whichever of its goals is set first.
class TutorialEntityGotoRoom : public TutorialEntity {
 public:
  enum class roomOrder { none, first, last };
  BOOST_DESCRIBE_NESTED_ENUM(roomOrder, none, first, last)

  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, roomIdx, gotoRoulette, gotoStackOutJailer, roomOrderType);
  }

 protected:
  Task Play() override {
    const InGameBase& world = InGameBase::Instance();
    if (roomIdx != 0) co_return world.GotoRoom(roomIdx);
    if (gotoRoulette) co_return world.GotoRoulette();
    if (gotoStackOutJailer) co_return world.GotoStakeOutJailer(0);
    if (roomOrderType == roomOrder::none) throw MissingObject("missing a place to go to");
    world.GotoRoom(roomOrderType == roomOrder::first ? tutorial::FirstRoomIdx() : tutorial::LastRoomIdx());
  }

 private:
  int roomIdx = 0;
  bool gotoRoulette = false;
  bool gotoStackOutJailer = false;
  roomOrder roomOrderType = roomOrder::none;
};
CELLWORKS_COMPONENT(TutorialEntityGotoRoom);

class TutorialEntityZoomOut : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, roomIdx);
  }

 protected:
  Task Play() override {
    InGameBase::Instance().FocusZoomOut();
    co_await RealSeconds(1);
    if (roomIdx != 0) InGameBase::Instance().GotoRoom(roomIdx);
  }

 private:
  int roomIdx = 0;
};
CELLWORKS_COMPONENT(TutorialEntityZoomOut);

// Waits until a slot wants a tap, or with `processEnd` until it is free again.
class TutorialEntityWaitCharactorSlot : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, roomIdx, slotIdx, processEnd);
  }

 protected:
  Task Play() override {
    const Ref<PrisonSlot> slot = Need(InGameBase::Instance().GetSlot(roomIdx, slotIdx), "the slot");
    co_await Expect([this, &slot] { return !slot || (processEnd ? slot->isEmptySlot() : slot->isWait()); },
                    "the slot");
  }

 private:
  int roomIdx = 0;
  int slotIdx = 0;
  bool processEnd = false;
};
CELLWORKS_COMPONENT(TutorialEntityWaitCharactorSlot);

// Waits until the first item has been delivered.
class TutorialEntityWaitObject : public TutorialEntity {
 protected:
  Task Play() override {
    const Ref<PrisonerObj> item = tutorial::FirstItem();
    co_await Expect([&item] { return !item || !item->IsActive(); }, "the item's delivery");
  }
};
CELLWORKS_COMPONENT(TutorialEntityWaitObject);

}  // namespace cellworks
