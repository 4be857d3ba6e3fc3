/*
 * Carries out single intentions as taps and clears the way back to the map. TryTap finds a control
 * that would answer, brings it into reach and taps it; TryOpen adds the wait for a popup and
 * leaves the rest to GetThrough. GetThrough polls the state in a loop, handing tutorial steps to
 * FollowTutorial and popups to Answer. Popups are told apart by their type names, which are also
 * the keys of kAnswers. A tap can end the game, so IsRunning is asked before anything more is done
 * with it.
 */
#include "bot/Player.h"

#include <map>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "driver/Sight.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/ShopSystem.h"
#include "world/InGameBase.h"

namespace cellworks::bot {
namespace {

// Waited after each tap and between the rounds of GetThrough, which bounds a detour of 400 seconds
// to about 2000 rounds.
constexpr double kThinkingTime = 0.2;
constexpr double kLongestDetour = 400;

// What the player presses in a popup, by preference. Failing these it is closed, or tapped in the middle.
const std::map<std::string_view, std::string_view> kAnswers{
    {"PopupAdsCurrency", "AdsBtn"},
    {"PopupCardChange", "changeBtn"},
    {"PopupCardExchangeConfirm", "ExchangeBtn"},
    {"PopupCollectionInfo", "GemRewardBtn"},
    {"PopupEquipCloseConfirm", "okBtn"},
    {"PopupEventEnd", "btnGet"},
    {"PopupEventJackpot", "ClaimBtn skipBtn AdsBtn"},
    {"PopupEventProgress", "OkBtn"},
    {"PopupEventQuest", "confirmBtn"},
    {"PopupEventReward", "OkBtn"},
    {"PopupGacha", "retryADBtn closeBtn skipBtn pushBtn"},
    {"PopupMessage", "CancelBtn OKBtn"},
    {"PopupOfflineReward", "ADBtn ClaimBtn NormalBtn"},
    {"PopupQuest", "clearBtn"},
    {"PopupReward", "ADBtn receiveBtn"},
    {"PopupScratchGame", "startBtn"},
    {"PopupStageClear", "NextStageBtn"},
};

// One running, tappable handler is enough. The cast relies on each handler being a Component as
// well.
bool WouldAnswer(const Node& control) {
  for (PointerHandler* handler : control.PointerHandlers()) {
    if (dynamic_cast<Component*>(handler)->IsRunning() && handler->IsTappable()) return true;
  }
  return false;
}

}  // namespace

double Player::Now() {
  return Time::RealNow();
}

bool Player::TryTap(const Ref<Node>& control) {
  if (!control || !WouldAnswer(*control)) return false;
  // Reached only for a control that would answer, since bringing it into reach may scroll the
  // screen.
  const auto point = Approach(control);
  if (!point) return false;
  Tap(*point);
  if (IsRunning()) Wait(kThinkingTime);
  return true;
}

bool Player::TryTap(std::string_view path, const Node* below) {
  // Several controls can share a path, so each is tried until one takes the tap.
  for (const Ref<Node>& control : sight::Locate(path, below)) {
    if (TryTap(control)) return true;
  }
  return false;
}

bool Player::TryOpen(const Ref<Node>& control, std::string_view popup) {
  if (!TryTap(control)) return false;
  // GetThrough takes a free map at its first look to mean that the popup is gone, so the popup
  // needs this time to appear.
  Wait(0.4);
  return GetThrough(popup);
}

bool Player::TryOpen(std::string_view path, std::string_view popup) {
  // Unlike TryTap, only the first control found at the path is tried.
  const auto found = sight::Locate(path);
  return !found.empty() && TryOpen(found.front(), popup);
}

std::string_view Player::TopPopup() {
  const auto top = Screens().GetOpenPopupLastUI();
  return top ? top->TypeName() : std::string_view();
}

bool Player::MustWait() const {
  // IsInit is asked first, so the map's own state is not looked at before the game is set up.
  return !GameRoot::Instance().IsInit() || Screens().IsLocked() || IsOpen("LoadingPage") ||
         InGameBase::Instance().IsSwitching() || !InGameBase::Instance().loadResourceComplete ||
         !sight::Locate("Intermission").empty();
}

bool Player::IsMapFree() const {
  return TopPopup().empty() && !GameRoot::Instance().TutorialSystem.IsActive() && !MustWait();
}

bool Player::GetThrough(std::string_view popup) {
  const double start = Now();
  // A pause between two popups of one queue is not yet the end.
  for (bool busy = false; IsRunning(); Wait(kThinkingTime)) {
    if (Now() - start > kLongestDetour) throw DriverError("the screen does not come to rest");
    const bool inTutorial = GameRoot::Instance().TutorialSystem.IsActive();
    if (IsMapFree()) {
      // After a popup was answered, the first free look merely clears `busy`; a second one, a
      // thinking time later, ends the loop. A map that is free from the start ends it at once,
      // with false if a popup was asked for.
      if (!std::exchange(busy, false)) return popup.empty();
      continue;
    }
    // An empty `popup` never matches here: no popup, no tutorial and no wait would have been a
    // free map above.
    if (!inTutorial && !MustWait() && TopPopup() == popup) return true;
    busy = true;
    if (MustWait() || (inTutorial && FollowTutorial())) continue;
    if (!TopPopup().empty()) Answer(TopPopup());
  }
  return false;
}

// False while the scenario leaves the player to a popup.
bool Player::FollowTutorial() {
  // A marked control is tapped at its centre; speech without one is tapped away in the middle of
  // the screen.
  const bool points = Sees("clickobj");
  if (!points && !Sees("Say/context")) return false;
  Tap(points ? CenterOf("clickobj") : options.size / 2);
  return true;
}

void Player::Answer(std::string_view popup) {
  const Ref<Node> root = Screens().GetOpenPopupLastUI()->GetNode();
  if (const auto answers = kAnswers.find(popup); answers != kAnswers.end()) {
    const std::string_view vipButtons =
        GameRoot::Instance().ShopSystem.VIP ? "VipBtn VIPBtn retryVipBtn " : "";
    const std::string buttons = std::string(vipButtons).append(answers->second);
    // Buttons are tried from left to right and the first that takes a tap ends the answer. With
    // VIP, PopupReward tries the three VIP buttons before ADBtn and receiveBtn.
    for (const std::string_view button : Words(buttons)) {
      if (root && TryTap(button, root.Get())) return;
    }
  }
  if (root && TryTap("closeBtn", root.Get())) return;
  // Reached when neither a listed button nor closeBtn answers. The scratch game needs a stroke
  // across the card instead of a tap.
  if (popup != "PopupScratchGame") return Tap(options.size * Vec2{0.5f, 0.8f});
  Drag(options.size * Vec2{0.15f, 0.6f}, options.size * Vec2{0.85f, 0.6f});
}

}  // namespace cellworks::bot
