// The small steps that act on screens, or wait for them.

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/PopupNewCard.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "events/ladder/PopupEventProgress.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "guidance/tutorial/steps/Targets.h"
#include "progress/hud/HUD.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

// The real seconds within which a popup that has been asked for is open.
constexpr float kOpeningTime = 4;

template <class Screen>
bool IsShown() {
  const Ref<Screen> screen = Screens().GetUI<Screen>();
  return screen && screen->IsShown();
}

// A step during which the player has the screen, where the template names the scenario's blocker.
class UnlockingStep : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, touchLock);
  }

 protected:
  Task UnlockedUntil(std::function<bool()> condition) {
    if (touchLock) touchLock->SetActive(false);
    while (!condition()) co_await NextFrame();
    if (touchLock) touchLock->SetActive(true);
  }

  Ref<Node> touchLock;
};

}  // namespace

class TutorialEntityClickAny : public TutorialEntity {
 public:
  void Click() { Done(); }

  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, ClickAble);
  }

 protected:
  Task Play() override {
    Need(ClickAble, "a place to tap");
    co_await Until([this] { return Tapped() && (!ClickAble || ClickAble->Contains(Input::Position())); });
  }

 private:
  Ref<Node> ClickAble;
};
CELLWORKS_COMPONENT(TutorialEntityClickAny);

// Waits until a target that has registered is visible again.
class TutorialEntityWaitRegister : public UnlockingStep {
 public:
  void Bind(Fields& fields) override {
    UnlockingStep::Bind(fields);
    CELLWORKS_BIND(fields, id);
  }

 protected:
  Task Play() override {
    const Ref<Node> waitObj = tutorial::Register(id)->GetNode();
    if (id == TutorialIdent::Book_1World_1Idx) {
      UserDataSystem& user = GameRoot::Instance().UserData;
      const Ref<BookData> entry = user.GetBookData(1, 1);
      if (entry && entry->RemainTimeProperty.Get() < 0) user.EarnBookReward(1, 1);
    }
    co_await UnlockedUntil([&waitObj] { return !waitObj || waitObj->IsActiveInHierarchy(); });
  }

 private:
  TutorialIdent id = TutorialIdent::None;
};
CELLWORKS_COMPONENT(TutorialEntityWaitRegister);

// Waits until the player has been shown a new card and closes that popup.
class TutorialEntityWaitPopup : public UnlockingStep {
 protected:
  Task Play() override {
    co_await NextFrame();
    co_await UnlockedUntil(IsShown<PopupNewCard>);
    co_await UnlockedUntil([] { return !IsShown<PopupNewCard>(); });
  }
};
CELLWORKS_COMPONENT(TutorialEntityWaitPopup);

// Leaves the topmost popup to the player until it is gone. It is lifted above the blocker; for one that opens
// further popups, name the `touchLock` instead.
class TutorialEntityWaitClosePopup : public UnlockingStep {
 protected:
  Task Play() override {
    const Ref<Quv::UIBase> LastPopup = Screens().GetOpenPopupLastUI();
    co_await UnlockedUntil([this, &LastPopup] {
      if (!LastPopup || !LastPopup->IsActive()) return true;
      // Again and again, since any opening sorts the popups anew.
      if (!touchLock) LastPopup->GetNode().sorting = Sorting{SortingLayer::Top, 1};
      return false;
    });
  }
};
CELLWORKS_COMPONENT(TutorialEntityWaitClosePopup);

class TutorialEntityWaitLoadPopup : public TutorialEntity {
 protected:
  Task Play() override {
    co_await Expect([] { return Screens().GetOpenPopupCount() > 0; }, "a popup", kOpeningTime);
  }
};
CELLWORKS_COMPONENT(TutorialEntityWaitLoadPopup);

// Scrolls through the event's reward ladder and back.
class TutorialEntityWaitAutoScroll : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND(fields, duration);
  }

 protected:
  Task Play() override {
    co_await NextFrame();
    co_await Expect(IsShown<PopupEventProgress>, "the ladder", kOpeningTime);
    const Ref<ScrollView> scrollRect = Need(
        Screens().GetUI<PopupEventProgress>()->GetNode().GetInChildren<ScrollView>(), "the ladder's list");
    const Tween there =
        Animate(scrollRect, duration / 2, [scrollRect](float t) { scrollRect->SetNormalizedPosition(t); });
    co_await there;
    const Tween back = Animate(scrollRect, duration / 2,
                               [scrollRect](float t) { scrollRect->SetNormalizedPosition(1 - t); });
    co_await back;
  }

 private:
  float duration = 0;
};
CELLWORKS_COMPONENT(TutorialEntityWaitAutoScroll);

class TutorialEntityCloseAllPopup : public TutorialEntity {
 protected:
  Task Play() override { co_return Screens().ClosePopupAll(); }
};
CELLWORKS_COMPONENT(TutorialEntityCloseAllPopup);

class TutorialEntityUIHideAll : public TutorialEntity {
 protected:
  Task Play() override {
    Screens().AllUIHide();
    co_return InGameBase::Instance().AllUIHide(false);
  }
};
CELLWORKS_COMPONENT(TutorialEntityUIHideAll);

// Pages that had closed, such as the curtain, stay closed.
class TutorialEntityUIShowAll : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, onlyHUD, onlyRoomUI);
  }

 protected:
  Task Play() override {
    if (onlyHUD) co_return Need(Screens().GetUI<HUD>(), "the HUD")->SetActive(true);
    if (!onlyRoomUI) Screens().AllUIShow();
    InGameBase::Instance().AllUIHide(true);
  }

 private:
  bool onlyHUD = false;
  bool onlyRoomUI = false;
};
CELLWORKS_COMPONENT(TutorialEntityUIShowAll);

// Queues another scenario behind this one.
class TutorialEntityNextTutorial : public TutorialEntity {
 public:
  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND(fields, tutorialKey);
  }
  bool Chains() const override { return true; }

 protected:
  Task Play() override { co_return TutorialSystem::Instance().StartTutorial(tutorialKey); }

 private:
  std::string tutorialKey;
};
CELLWORKS_COMPONENT(TutorialEntityNextTutorial);

}  // namespace cellworks
