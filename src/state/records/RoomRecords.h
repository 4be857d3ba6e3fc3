#pragma once

#include <array>
#include <map>

#include "engine/core/Observable.h"

// A record has its stored columns, and observables that `Create` sets from them and that write every change
// back. Read either; change a bound record through its observables and operations only.
namespace cellworks {

// What a room and the event roulette share: a level and three seats. A seat holds a card, or 0 or less.
class StaffedRecord : public Object {
 public:
  int Level = 1;
  int Manager = -1;
  int Manager2 = -1;
  int Manager3 = -1;

  Observable<int> LevelProperty;
  Observable<int> ManagerProperty;
  Observable<int> Manager2Property;
  Observable<int> Manager3Property;

  std::array<int, 3> Seats() const { return {Manager, Manager2, Manager3}; }
  // Seats count from 1; any other number is the third.
  Observable<int>& SeatProperty(int idx);
  // The first empty seat, or 0.
  int FreeSeat() const;

 protected:
  void BindStaff();

  Subscriptions bindings_;
};

class RoomData : public StaffedRecord {
 public:
  int RoomIndex = 0;
  bool IsOpend = false;
  int SlotCount = 1;

  Observable<int> SlotCountProperty;

  void Create();
  void SetIdx(int idx) { RoomIndex = idx; }
  // The opener saves.
  void SetOpend(bool value);
  void AddSlotCount();
  // Buys the levels up to `nextLevel`, or one when it is negative; reports a shortage of money. A target that
  // is not above the level or lies past the last one is refused.
  void IncreaseLevel(int nextLevel = -1);
  void EquipManager(int idx, int manager);
  void UnEquipManager(int idx) { EquipManager(idx, -1); }
};

// The rooms of one stage, by room index.
class StageData {
 public:
  std::map<int, RoomData> RoomState;
};

// Every operation saves.
class EventRouletteData : public StaffedRecord {
 public:
  int RouletteIdx = 0;
  // Spins at this level, and in this event.
  int RouletteCnt = 0;
  int JackPotCheckCnt = 0;

  Observable<int> RouletteCntProperty;

  void Create();
  void SetIdx(int idx) { RouletteIdx = idx; }
  // Starts afresh as the roulette of room `idx`.
  void Init(int idx);
  void IncreaseRouletteCnt();
  // Buys one level, or reports a shortage of money. The last level is refused.
  void IncreaseLevel();
  void EquipManager(int idx, int manager);
  void UnEquipManager(int idx) { EquipManager(idx, -1); }
};

}  // namespace cellworks
