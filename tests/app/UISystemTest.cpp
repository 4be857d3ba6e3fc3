/*
 * Drives the popup system with two small popups defined as inline templates, and checks the order
 * of callbacks and hooks, the stacking of popups and their dimming. Callbacks and hooks append
 * words to one trace string, which the tests compare as a whole. Loading and hiding need frames to
 * finish, so the tests call Step between a request and the check of its outcome.
 */
#include "app/ui/UISystem.h"

#include "engine/EngineFixture.h"
#include "engine/widgets/Image.h"

namespace cellworks {
namespace {

// The popups are created from templates and cannot be handed the fixture, so its constructor
// points this at its own trace before a test can open one.
std::string* hooks = nullptr;

class FirstPopup : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"FirstPopup"};

 private:
  void OnShowAfter() override { *hooks += "shown "; }
  void OnHideBefore() override { *hooks += "hiding "; }
  void OnHideAfter() override {
    *hooks += "hidden ";
    UIBase::OnHideAfter();
  }
};

class SecondPopup : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"SecondPopup"};
};

// No template is defined for this path, so a request to open it has nothing to load.
struct AbsentPopup : Quv::UIBase {
  static constexpr Quv::UIPathAttribute kPath{"AbsentPopup"};
};

CELLWORKS_COMPONENT(FirstPopup);
CELLWORKS_COMPONENT(SecondPopup);

class UISystemTest : public EngineFixture {
 protected:
  UISystemTest() {
    hooks = &trace;
    ui.SetScene(Build(
        R"(<Node><Node name="MainUI"/><Node name="HudUI"/><Node name="Lock"><Node name="Spiner"/></Node></Node>)"));
    TemplateLibrary::Instance().Define("FirstPopup", R"(
      <FirstPopup uiType="Popup" uiShowStateName="Show" activeAnimator="." coverDim="0.94"><With type="Animator">
        <State name="Show" length="0.15" next="Idle"/><State name="Idle"/><State name="Hide" length="0.15"/>
      </With><Image name="Dim" solid="true" color="00000080"/></FirstPopup>)");
    TemplateLibrary::Instance().Define("SecondPopup", R"(
      <SecondPopup uiType="Popup" DontCloseInteraction="true" coverDim="0.94">
        <Image name="Dim" solid="true" color="3366cc80"/>
      </SecondPopup>)");
  }

  // The name goes only into the trace: A, B and C all open the same FirstPopup, and the trace
  // tells whose callbacks ran.
  void Open(const std::string& name, bool caching = true, const Action& afterClose = {}) {
    const auto onClose = [=, this] {
      trace += "close" + name + ' ';
      cellworks::Run(afterClose);
    };
    ui.OpenUI<FirstPopup>(
        ui, [=, this](FirstPopup&) { trace += "load" + name + ' '; }, onClose, caching);
  }

  Quv::UISystem ui;
};

TEST_F(UISystemTest, ASecondOpeningWhileLoadingIsDropped) {
  Open("A");
  Open("B");
  Step(5);
  ui.CloseUI<FirstPopup>();
  ui.CloseUI<FirstPopup>();
  Step(5);
  EXPECT_EQ(trace, "loadA shown closeA hiding hidden ");
}

TEST_F(UISystemTest, OpeningAPopupThatIsHidingFinishesTheHideFirst) {
  // A's close callback asks for B before A begins to hide, yet B loads only after A is hidden.
  Open("A", true, [this] { Open("B"); });
  Step(5);
  trace.clear();
  ui.CloseUI<FirstPopup>();
  Step(5);
  EXPECT_EQ(trace, "closeA hiding hidden loadB shown ");

  trace.clear();
  ui.CloseUI<FirstPopup>();
  Open("C");
  Step(5);
  EXPECT_EQ(trace, "closeB hiding hidden loadC shown ");
  EXPECT_TRUE(ui.GetUI<FirstPopup>()->IsActive());
  EXPECT_EQ(ui.GetOpenPopupCount(), 1);
}

TEST_F(UISystemTest, TheStackRenumbersAndAnUncachedPopupGoesAway) {
  Open("A", false);
  ui.OpenUI<SecondPopup>();
  Step();
  const Ref<FirstPopup> first = ui.GetUI<FirstPopup>();
  // Orders go up by 100 for each place in the stack, so the second popup drops from 200 to 100
  // once the first has left.
  EXPECT_EQ(ui.GetUI<SecondPopup>()->GetNode().sorting->order, 200);
  // The top popup sets DontCloseInteraction, so the back button closes neither it nor the one
  // below.
  ui.ClosePopupBackBtn();
  EXPECT_EQ(ui.GetOpenPopupCount(), 2);

  ui.ClosePopupAll();
  // The system forgets an uncached popup at once, but its object lives a little longer: it is
  // still there after 30 frames and gone after 35.
  EXPECT_FALSE(ui.GetUI<FirstPopup>());
  EXPECT_EQ(ui.GetUI<SecondPopup>()->GetNode().sorting->order, 100);
  Step(30);
  EXPECT_TRUE(first);
  Step(5);
  EXPECT_FALSE(first);
}

// So that what stands out of the lower popup, its title above all, does not read as part of the upper one.
// The upper keeps its own colour.
TEST_F(UISystemTest, APopupOverAnotherDimsItTheMoreUntilItIsAloneAgain) {
  const auto dimOf = [](const Ref<Quv::UIBase>& popup) {
    return popup->GetNode().Find("Dim")->Get<Image>()->color;
  };
  Open("A");
  ui.OpenUI<SecondPopup>();
  Step(5);
  // Hex 80 is 128 of 255, about 0.5, so the lower popup has the alpha of its template. The
  // covering one takes 0.94 from coverDim and keeps its blue, cc, which is 0.8.
  EXPECT_NEAR(dimOf(ui.GetUI<FirstPopup>()).a, 0.5, 0.01);
  const Color over = dimOf(ui.GetUI<SecondPopup>());
  EXPECT_NEAR(over.a, 0.94, 0.01);
  EXPECT_NEAR(over.b, 0.8, 0.01);

  ui.CloseUI<FirstPopup>();
  Step(5);
  EXPECT_NEAR(dimOf(ui.GetUI<SecondPopup>()).a, 0.5, 0.01);
}

TEST_F(UISystemTest, AMissingTemplateIsOneClearError) {
  ui.OpenUI<AbsentPopup>();
  // The request itself returns normally; the error surfaces in the next frame.
  EXPECT_THROW(Step(), FatalError);
}

}  // namespace
}  // namespace cellworks
