#include "world/rooms/Automation.h"

#include "app/GameRoot.h"
#include "app/ui/PopupMessage.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

using Quv::Tables;

template <class Row>
std::optional<AutomationNeed> NeedOf(const Row* row) {
  if (!row) return std::nullopt;
  return AutomationNeed{row->card_level, row->card_count};
}

}  // namespace

std::optional<AutomationNeed> AutomationNeedOf(int roomIdx, int level) {
  if (Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type == Config::E_ROULETTE_ROOM) {
    return NeedOf(Tables::GetTable<Quv::RouletteUpgrade>().Find(level));
  }
  if (!GameRoot::isEventMode) {
    const int stage = GameRoot::CurStageIdx();
    return NeedOf(Tables::GetTable<Quv::StageInfo>().Find(
        stage, Quv::StageInfoExtension::GetLayerByObjIdx(stage, roomIdx)));
  }
  const Quv::EventRoomAutoData* reached = nullptr;
  for (const auto& row : Tables::GetTable<Quv::EventRoomAuto>().DataList()) {
    if (row.level <= level) reached = &row;
  }
  return NeedOf(reached);
}

void ConfirmLosingAutomation(int roomIdx, int targetLevel, std::function<void()> purchase) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const auto need = AutomationNeedOf(roomIdx, targetLevel);
  if (!need || !user.isRoomAuto(roomIdx) || user.isRoomAuto(roomIdx, targetLevel)) return purchase();
  Screens().OpenUI<PopupMessage>(Screens(), [need = *need,
                                             purchase = std::move(purchase)](PopupMessage& box) {
    // The empty "no" is what gives the box its cancel button.
    box.Set(Localized("str_popup_title_event_automation"),
            Localized("str_popup_desc_event_automation", need.cardLevel, need.cardCount), purchase, [] {});
    box.SetBanner();
  });
}

}  // namespace cellworks
