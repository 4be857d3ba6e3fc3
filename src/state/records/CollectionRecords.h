#pragma once

#include <string>

#include "engine/core/BigInt.h"
#include "engine/core/DateTime.h"
#include "engine/core/Observable.h"

// What the player collects. `Create` binds the observables to the columns, and its argument names the mode
// whose table the record saves. A `RemainTimeProperty` is written by the timers and never stored.
namespace cellworks {

class ItemData : public Object {
 public:
  int ItemID = 0;
  int Count = 0;

  // A change saves.
  Observable<int> CountProperty;

  void Create(bool isEvent);
  void SetCnt(int cnt) { CountProperty.Set(cnt); }
};

class QuestData : public Object {
 public:
  int QuestOrder = 0;
  std::string QuestValue = "0";
  bool ReceviedReward = false;

  Observable<BigInt> QvProperty;
  // A change saves.
  Observable<bool> ReceviedProperty;

  void Create(bool isEvent);
};

// An owned manager card.
class ManagerData : public Object {
 public:
  int ManagerIdx = 0;
  // Copies beyond the first.
  int ManagerCount = 0;
  int ManagerLv = 0;
  // When the running stake-out production began.
  DateTime earnItemTime;

  // A change saves.
  Observable<int> ManagerLvProperty;
  Observable<int> ManagerCntProperty;
  Observable<int> RemainTimeProperty;

  void Create(bool isEvent);
  // The caller pays. Does nothing at the top level.
  void ManagerLevelUp();
  // The caller saves.
  void EarnManagerCard(int cnt);
};

// An entry of the collection book.
class BookData : public Object {
 public:
  int WorldIdx = 0;
  int Idx = 0;
  // 0 until the one-time reward has been taken.
  int isReceive = 0;
  // When the cool-down began.
  DateTime earnItemTime;

  Observable<int> RemainTimeProperty;

  void RefreshRemainTime(DateTime now);
};

class AbilityData : public Object {
 public:
  int AbilityIdx = 0;
  int AbilityLv = 0;

  // The caller pays. Saves, and applies the new level wherever it counts.
  void IncreaseLevel();
};

}  // namespace cellworks
