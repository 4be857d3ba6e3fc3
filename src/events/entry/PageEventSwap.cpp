/*
 * Dresses the curtain in the event's art and steps it through its animation. Show picks the art,
 * the end of the cover animation raises the flag that the screen is hidden, and SetHide starts the
 * opening, whose end hides the page. The flag stays raised through the opening until the next Show
 * lowers it.
 */
#include "events/entry/PageEventSwap.h"

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "events/EventRules.h"

namespace cellworks {
namespace {

// Added to the theme to get the first argument of GetBGImage, so theme 2 asks for 102.
constexpr int kThemeAtlasBase = 100;

}  // namespace

CELLWORKS_COMPONENT(PageEventSwap);

void PageEventSwap::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Main, BG1, BG2, Deco1, Deco2);
}

void PageEventSwap::OnCreate() {
  activeAnimator->Finished.Connect(this, [this](const std::string& state) {
    // Finished reports each state by name. The flag waits for the end of this one, because before
    // that the stage could still be seen.
    if (state == "Cover") SetIdle();
    if (state == "EventHide") Hide();
  });
}

void PageEventSwap::Show() {
  isStartSwap = false;
  // A player in event mode is on the way out, perhaps from an event that is no longer open, so the
  // art follows the player's data. On the way in it follows the open event.
  const Quv::EventInfoData& info = GameRoot::isEventMode ? event::Entered() : event::Open();
  const auto& art = Quv::Tables::GetTable<Quv::EventSwapBg>().GetData(info.stage_idx);
  Main->sprite = Config::GetBGImage(info.theme + kThemeAtlasBase,
                                    FormatText("Event{0}_Bg_RoulettePopupBack", info.theme));
  BG1->sprite = Config::GetBGImage(art.back1, "Background_{0}_Color1");
  BG2->sprite = Config::GetBGImage(art.back2, "Background_{0}_Color2");
  for (const Ref<Image>& deco : Deco1) deco->sprite = Config::GetBGImage(art.deco1, "Background_{0}_Sub_00");
  for (const Ref<Image>& deco : Deco2) deco->sprite = Config::GetBGImage(art.deco2, "Background_{0}_Sub_01");
}

void PageEventSwap::SetIdle() {
  isStartSwap = true;
  activeAnimator->SetTrigger("EventIdle");
}

void PageEventSwap::SetHide() {
  activeAnimator->SetTrigger("EventHide");
}

}  // namespace cellworks
