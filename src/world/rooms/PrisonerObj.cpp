/*
 * Walks an item from room to room as a chain of moves: each step hands StartMove some points and a
 * callback that picks the next step. OnUpdate advances the position and fires that callback at the
 * last point. In each room between the first and the end room the item tries the slots in turn, is
 * worked on at most once, and goes on. cur_level ties this together: it picks the skin, decides
 * which room may take the item, and at -1 marks one that has been hidden.
 */
#include "world/rooms/PrisonerObj.h"

#include "app/GameRoot.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Particles.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

constexpr float kWalkingSpeed = 100;
constexpr float kArrivalDistance = 10;

}  // namespace

CELLWORKS_COMPONENT(PrisonerObj);

void PrisonerObj::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, furnitureImg, compParticle, floor);
}

void PrisonerObj::Init(std::function<void(Node&)> cb) {
  completeCallback = std::move(cb);
  cur_level = 0;
  // The first room and the end room do not process the item, so a stage of six rooms gives 4.
  maxLevel = static_cast<int>(Quv::StageInfoExtension::GetRooms(GameRoot::CurStageIdx()).size()) - 2;
  curRoom = InGameBase::Instance().GetPrisonRoomByOrder(0);
  ObjectValue = curRoom->CurUpgradeInfo.ObjectValue;
  GetNode().SetWorldPosition(curRoom->getStartTrans());
  UpdateSkin(0);
  GotoNextRoom();
}

void PrisonerObj::OnDisable() {
  isInMove = false;
  targetPos.clear();
  cur_level = -1;
  ObjectValue = 0;
  compParticle->SetActive(false);
  floor->SetActive(false);
}

void PrisonerObj::StartMove(std::initializer_list<Vec2> points, Action complete) {
  targetPos.clear();
  for (const Vec2 point : points) targetPos.push_back(GetNode().Parent()->ToLocal(point));
  MoveComplete = std::move(complete);
  isInMove = true;
}

void PrisonerObj::OnUpdate() {
  // Resume sets the flag even when no points are left, so the empty check is what keeps front()
  // valid.
  if (!isInMove || targetPos.empty()) return;
  Vec2& position = GetNode().anchoredPosition;
  position = MoveTowards(position, targetPos.front(), kWalkingSpeed * Time::Delta());
  if ((targetPos.front() - position).Length() >= kArrivalDistance) return;
  targetPos.erase(targetPos.begin());
  if (!targetPos.empty()) return;
  // Cleared before the callback, which may start the next move and set the flag again; the other
  // way round would stop that move.
  isInMove = false;
  RunOnce(MoveComplete);
}

void PrisonerObj::GotoNextRoom() {
  if (curRoom->GetRoomType() == Config::E_END_ROOM) return GoToEnd();
  StartMove({curRoom->getEndTrans(), curRoom->getFloorTrans()}, [this] { ClimbDown(); });
}

void PrisonerObj::ClimbDown() {
  // Looked up again on arrival: a room that was bought meanwhile takes the place.
  const auto nextRoom = [this] {
    return InGameBase::Instance().GetPrisonRoomByOrder(curRoom->GetOrder() + 1);
  };
  if (!nextRoom()) return;
  floor->SetActive(true);
  StartMove({nextRoom()->getStartTrans()}, [this, nextRoom] {
    curRoom = nextRoom();
    floor->SetActive(false);
    curRoom->GetRoomType() == Config::E_END_ROOM ? GoToEnd() : GotoSlot(0);
  });
}

void PrisonerObj::GotoSlot(int idx) {
  StartMove({curRoom->getEnterSlotTrans(idx)}, [this, idx] {
    const auto slot = curRoom->getSlot(idx);
    if (slot && slot->isEmptySlot() && checkEnableRoom()) return EnterSlot(idx);
    idx + 1 < Config::MAX_SLOT_COUNT ? GotoSlot(idx + 1) : GotoNextRoom();
  });
}

void PrisonerObj::EnterSlot(int idx) {
  curRoom->setSlotEnterWait(idx);
  GetNode().SetAsFirstSibling();
  StartMove({curRoom->getWorkSlotTrans(idx)}, [this, idx] {
    curRoom->getSlot(idx)->EnterPrisoner(Guard(this, [this, idx] { LeaveSlot(idx); }));
  });
}

void PrisonerObj::LeaveSlot(int idx) {
  // The slot may call back after the item was hidden. OnDisable has left -1 then, and nothing may
  // be added.
  if (cur_level < 0) return;
  // cur_level rises only on arrival outside the slot, so the new look has to ask for one level
  // ahead.
  UpdateSkin(1);
  StartMove({curRoom->getEnterSlotTrans(idx)}, [this] {
    ++cur_level;
    ObjectValue += curRoom->CurUpgradeInfo.ObjectValue;
    SetObjectLevel();
    GotoNextRoom();
  });
}

void PrisonerObj::SetObjectLevel() const {
  compParticle->SetActive(cur_level == maxLevel);
  if (cur_level == maxLevel) compParticle->Play();
}

void PrisonerObj::GoToEnd() {
  StartMove({curRoom->getEnterSlotTrans(0), curRoom->getFinishTrans(), curRoom->getEndTrans()}, [this] {
    GameRoot::Instance().UserData.EarnStoreMoney(ObjectValue);
    RunOnce(completeCallback, GetNode());
  });
}

void PrisonerObj::UpdateSkin(int nextLevel) const {
  const auto* row =
      Quv::Tables::GetTable<Quv::StageInfo>().Find(GameRoot::CurStageIdx(), cur_level + nextLevel);
  // Without a row, or with a negative index, the present sprite stays.
  if (!row || row->furiture_idx < 0) return;
  furnitureImg->sprite = Config::GetFuniturImg(FormatText("furniture_{0:D3}", row->furiture_idx));
  furnitureImg->SetNativeSize();
}

bool PrisonerObj::checkEnableRoom() const {
  // An item at level 0 fits only the room of order 1. If that room is closed when the item comes
  // by, the level stays 0, and room 2, which wants 1, lets it pass too.
  return curRoom->isOpend() && curRoom->GetOrder() == cur_level + 1;
}

}  // namespace cellworks
