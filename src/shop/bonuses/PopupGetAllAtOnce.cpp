#include "shop/bonuses/PopupGetAllAtOnce.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

BigInt Collectable() {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  BigInt amount = user.StoreMoney.Get();
  const Ref<PrisonRoom> endRoom = InGameBase::Instance().GetPrisonRoomByType(Config::E_ROOMTYPE::E_END_ROOM);
  const Ref<PrisonSlot> bus = endRoom ? endRoom->getSlot(0) : nullptr;
  if (bus && (bus->isWaitProcessing || bus->isProcessing)) {
    amount -= std::max(endRoom->CurUpgradeInfo.ObjectValue, user.InBusMoney);
  }
  return std::max(amount, BigInt(0));
}

}  // namespace

CELLWORKS_COMPONENT(PopupGetAllAtOnce);

void PopupGetAllAtOnce::Bind(Fields& fields) {
  BonusPopup::Bind(fields);
  CELLWORKS_BIND(fields, StoreMoneyText, GetStoreMoneyBtn, VipBtn, VipBannerBtn, VipBannerRoot, EventObj,
                 NormalObj, BuffIcon);
}

void PopupGetAllAtOnce::OnCreate() {
  BonusPopup::OnCreate();
  UseVipControls({GetStoreMoneyBtn, VipBtn, VipBannerRoot, VipBannerBtn}, "storeAds");
  OnTap(GetStoreMoneyBtn, [this] { bonus::WatchAd(showing_, "bus", [this] { GetStoreMoney(); }); });
  OnTap(VipBtn, [this] { GetStoreMoney(); });
}

void PopupGetAllAtOnce::OnShowBefore() {
  BonusPopup::OnShowBefore();
  ShowVipLayout();
  const bool inEvent = GameRoot::isEventMode;
  EventObj->SetActive(inEvent);
  NormalObj->SetActive(!inEvent);
  BuffIcon->sprite = Config::GetDynamicIcon(inEvent ? Config::EvtBuffIcon[1] : Config::BuffIcon[1]);
  GameRoot::Instance().UserData.StoreMoney.Subscribe(showing_, [this] { UpdateStoreMoney(); });
}

void PopupGetAllAtOnce::UpdateStoreMoney() const {
  StoreMoneyText->SetText(Quv::Utility::CalculateMoneyToString(Collectable()));
}

void PopupGetAllAtOnce::GetStoreMoney() {
  if (!showing_.Take()) return;
  UserDataSystem& user = GameRoot::Instance().UserData;
  const BigInt amount = Collectable();
  user.DeliverStoreMoney(amount);
  user.RefreshStoreMoney();
  UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), CURRENCY, Config::MONEY_ITEM_IDX, amount,
                                  [&user] { user.RefreshUICurrency(); });
  Hide();
}

}  // namespace cellworks
