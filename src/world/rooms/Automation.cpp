/*
 * Puts a confirmation box between the player and a purchase that would cost a room its automation.
 */
#include "world/rooms/Automation.h"

#include "app/GameRoot.h"
#include "app/ui/PopupMessage.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"

namespace cellworks {

void ConfirmLosingAutomation(int roomIdx, int targetLevel, std::function<void()> purchase) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const auto need = AutomationNeedOf(roomIdx, targetLevel);
  // Buys at once when there is no need on record, the room is not automatic now, or it would still
  // be automatic at the target level.
  if (!need || !user.isRoomAuto(roomIdx) || user.isRoomAuto(roomIdx, targetLevel)) return purchase();
  // The lambda owns its copies of need and purchase, so it does not depend on this call's locals.
  Screens().OpenUI<PopupMessage>(Screens(), [need = *need,
                                             purchase = std::move(purchase)](PopupMessage& box) {
    // The empty "no" is what gives the box its cancel button.
    box.Set(Localized("str_popup_title_event_automation"),
            Localized("str_popup_desc_event_automation", need.cardLevel, need.cardCount), purchase, [] {});
    box.SetBanner();
  });
}

}  // namespace cellworks
