// The end room: its stored money, the bus's loads, and what stands in the yard.

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "engine/core/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/roulette/Event_Roulette.h"
#include "progress/hud/HUDBottom.h"
#include "shop/bonuses/PopupGetAllAtOnce.h"
#include "state/UserDataSystem.h"
#include "world/map/Yard.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"
#include "world/rooms/RoomObject.h"

namespace cellworks {

// Turns the room into the one that holds the stored money. From here on a change of StoreMoney
// updates the tag and can send the bus off.
void PrisonRoom::SetUpEndRoom() {
  SetViewIntoBus(false);
  storeMoneyTag->SetActive(true);
  GameRoot::Instance().UserData.StoreMoney.Subscribe(disposables, [this] { ChangeStoreMoney(); });

  // An event yard gets the event's own roulette in place of the normal one and the book.
  if (GameRoot::isEventMode) return CreateRouletteObj();
  CreateNormalRoulette();
  CreateBookObject();
}

void PrisonRoom::CreateRouletteObj() {
  const std::string address = FormatText("Event/Event_Roulette_{0:D2}", GameRoot::EnteredEventTheme());
  LoadTemplate(disposables, address, [this](Template roulette) {
    rouletteObj = roulette.Instantiate<Event_Roulette>(*yard_->rouletteTrans);
    rouletteObj->Init();
    // The roulette can only be turned once it exists, so the yard is placed again here.
    PlaceYard();
  });
}

void PrisonRoom::CreateNormalRoulette() {
  LoadTemplate(disposables, "InGame/RouletteObject",
               [this](Template machine) { machine.Instantiate(*yard_->normalRouletteTrans); });
}

void PrisonRoom::CreateBookObject() {
  LoadTemplate(disposables, "InGame/BookObject",
               [this](Template book) { book.Instantiate(*yard_->booksTrans); });
}

// The yard keeps to the map's centre line, whichever side the room is on.
void PrisonRoom::PlaceYard() const {
  // Cancels the room's own offset: a room at x 200 puts its yard at -200.
  yard_->GetNode().anchoredPosition.x = -GetNode().anchoredPosition.x;
  if (rouletteObj) rouletteObj->SetDir(cur_Dir() == E_LEFT ? E_RIGHT : E_LEFT);
}

Ref<Node> PrisonRoom::GetInGameRoulette() const {
  // The first child is the machine that CreateNormalRoulette puts there; a room without a yard
  // gives null.
  return yard_ ? yard_->normalRouletteTrans->Child(0) : nullptr;
}
Ref<Node> PrisonRoom::GetIngameBookObj() const {
  return yard_ ? yard_->booksTrans->Child(0) : nullptr;
}

std::vector<Ref<Node>> PrisonRoom::GetStakeOutJailerTrans() const {
  return yard_ ? yard_->stakeOutJailersTrans : std::vector<Ref<Node>>();
}

void PrisonRoom::SetViewIntoBus(bool visible) const {
  if (m_roomObject->WalkObject) m_roomObject->WalkObject->SetActive(visible);
}

void PrisonRoom::SetMoveStoreMoney(const BigInt& money) {
  MoveStoreMoney = money;
  ChangeStoreMoney();
}

void PrisonRoom::onClickEarnStoreMoney() {
  Screens().OpenUI<PopupGetAllAtOnce>();
}

void PrisonRoom::ChangeStoreMoney() {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  const BigInt& stored = user.StoreMoney.Get();
  // Money on its way still counts in StoreMoney, so it is taken off the amount shown. A load in
  // the bus goes before MoveStoreMoney, and the two are not added up: 500 stored with 200 in the
  // bus shows 300. The result stops at 0.
  const BigInt& onItsWay = user.InBusMoney > 0 ? user.InBusMoney : MoveStoreMoney;
  storeMoneyText->SetText(Quv::Utility::CalculateMoneyToString(std::max(stored - onItsWay, BigInt())));

  PrisonSlot& bus = *slots.at(0);
  if (stored <= 0) return bus.StopWaiting();
  // A bus that is already under way is left alone. Its trip ends in DeliverBusLoad, which calls
  // ChangeStoreMoney again, so trips follow one another for as long as money is stored.
  if (bus.isEmptySlot() || bus.isWait()) bus.EnterPrisoner([this] { DeliverBusLoad(); });
}

void PrisonRoom::DeliverBusLoad() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // The load has to be shown before RemoveInBusMoney takes it away.
  slots.at(0)->GetPointShow(user.InBusMoney);
  if (const auto bottom = Screens().GetUI<HUDBottom>()) bottom->PlayEarnMoneyEffect();
  user.RemoveInBusMoney();
  // Comes last, so that the tag no longer subtracts the delivered load and the next trip can
  // start.
  ChangeStoreMoney();
}

}  // namespace cellworks
