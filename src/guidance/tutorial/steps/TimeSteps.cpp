// The small steps that let time pass, or hurry it.

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "events/roulette/PopupEventRoulette.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "shop/minigames/PopupRoulette.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonerObj.h"

namespace cellworks {

class TutorialEntityWaitTime : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND(fields, waitTime);
  }

 protected:
  Task Play() override { co_await RealSeconds(waitTime); }

 private:
  float waitTime = 0;
};
CELLWORKS_COMPONENT(TutorialEntityWaitTime);

// Runs the game at triple speed: until the player has earned `waitGetMoney`, or else until the first item is
// out, or else for `speedTime` real seconds.
class TutorialEntityGameSpeed : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, speedTime, waitPrisoner, waitGetMoney);
  }

 protected:
  Task Play() override {
    Time::SetScale(kSpeed);
    if (waitGetMoney > 0) {
      const Observable<BigInt>& money = GameRoot::Instance().UserData.Money;
      const BigInt goal = money.Get() >= waitGetMoney ? money.Get() : money.Get() + waitGetMoney;
      co_await Expect([&money, &goal] { return money.Get() >= goal; }, "the money");
    } else if (waitPrisoner) {
      const auto& items = InGameBase::Instance().prisonerList;
      co_await Expect([&items] { return !items.empty() && items.front() && items.front()->IsActive(); },
                      "an item");
    } else {
      co_await RealSeconds(speedTime);
    }
  }

  void OnDone() override { Time::SetScale(1); }

 private:
  static constexpr float kSpeed = 3;

  float speedTime = 0;
  bool waitPrisoner = false;
  int waitGetMoney = 0;
};
CELLWORKS_COMPONENT(TutorialEntityGameSpeed);

// Runs down the cool-down of the book's first entry, in memory only.
class TutorialEntityCoolTime : public TutorialEntity {
 protected:
  Task Play() override {
    const int cooltime = Quv::Tables::GetTable<Quv::Collection>().GetData(1, 1).cooltime;
    const Ref<BookData> entry = Need(GameRoot::Instance().UserData.GetBookData(1), "the book's first entry");
    // A moment ahead of the clock would hold the blocker as long; the cool-down is run down from now at most.
    if (entry->earnItemTime > TimeSystem::GetCurTime()) entry->earnItemTime = TimeSystem::GetCurTime();
    while (entry->earnItemTime.AddSeconds(cooltime) > TimeSystem::GetCurTime()) {
      entry->earnItemTime = entry->earnItemTime.AddSeconds(-kSecondsPerFrame);
      co_await NextFrame();
    }
  }

 private:
  static constexpr double kSecondsPerFrame = 5;
};
CELLWORKS_COMPONENT(TutorialEntityCoolTime);

// Waits until the open wheel has stopped.
class TutorialEntityWaitRoulette : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, isEvent);
  }

 protected:
  Task Play() override { return isEvent ? Stopped<PopupEventRoulette>() : Stopped<PopupRoulette>(); }

 private:
  static constexpr float kLongestSpin = 8;

  template <class Popup>
  static Task Stopped() {
    const Ref<Popup> popup = Screens().GetUI<Popup>();
    if (!popup || !popup->IsShown()) throw MissingObject("missing the wheel");
    co_await Expect([&popup] { return !popup || popup->CompSpinning; }, "the spin", kLongestSpin);
  }

  bool isEvent = false;
};
CELLWORKS_COMPONENT(TutorialEntityWaitRoulette);

}  // namespace cellworks
