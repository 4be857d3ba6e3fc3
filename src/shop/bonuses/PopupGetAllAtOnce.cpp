/*
 * Pays out the stored money after an ad or a VIP tap. While the popup shows, changes of StoreMoney
 * redraw the amount through Collectable. Both buttons end in GetStoreMoney, which calls
 * Collectable again at payout, so the sum follows the store and not the label.
 */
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

// A bus in use has its part held back, the larger of the room's ObjectValue and InBusMoney: 500
// stored with 120 and 150 leaves 350. With less stored than that the result is 0, not negative;
// without an end room or slot nothing is held back.
BigInt Collectable() {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  BigInt amount = user.StoreMoney.Get();
  const Ref<PrisonRoom> endRoom = InGameBase::Instance().GetPrisonRoomByType(Config::E_END_ROOM);
  const Ref<PrisonSlot> bus = endRoom ? endRoom->getSlot(0) : nullptr;
  if (bus && (bus->isWaitProcessing() || bus->isProcessing())) {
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
  GetStoreMoneyBtn->Clicked.Connect(
      this, [this] { bonus::WatchAd(Showing(), "bus", [this] { GetStoreMoney(); }); });
  VipBtn->Clicked.Connect(this, [this] { GetStoreMoney(); });
}

void PopupGetAllAtOnce::OnShowBefore() {
  BonusPopup::OnShowBefore();
  ShowVipLayout();
  const bool inEvent = GameRoot::isEventMode;
  EventObj->SetActive(inEvent);
  NormalObj->SetActive(!inEvent);
  BuffIcon->sprite = Config::GetDynamicIcon(inEvent ? Config::EvtBuffIcon(Config::Increase_Value)
                                                    : Config::BuffIcon(Config::Increase_Value));
  GameRoot::Instance().UserData.StoreMoney.Subscribe(Showing(), [this] { UpdateStoreMoney(); });
}

void PopupGetAllAtOnce::UpdateStoreMoney() const {
  StoreMoneyText->SetText(Quv::Utility::CalculateMoneyToString(Collectable()));
}

void PopupGetAllAtOnce::GetStoreMoney() {
  // Keeps an ad's callback and a VIP tap from both paying.
  if (!ActOnce()) return;
  UserDataSystem& user = GameRoot::Instance().UserData;
  const BigInt amount = Collectable();
  user.DeliverStoreMoney(amount);
  user.RefreshStoreMoney();
  // The callback holds on to the user data and not to the popup, which is hidden right after.
  UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency, Config::MONEY_ITEM_IDX, amount,
                                  [&user] { user.RefreshUICurrency(); });
  Hide();
}

}  // namespace cellworks
