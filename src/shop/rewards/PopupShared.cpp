/*
 * Hands a localized title and message to the platform's share call and, if the reward is open,
 * pays gems and stores the time. `IsRewardAvailable` compares against that stored time both when
 * the popup is shown and when it pays, so the display and the payment follow one rule.
 */
#include "shop/rewards/PopupShared.h"

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "platform/Device.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupShared);

bool PopupShared::IsRewardAvailable() {
  // Counts from the date of the last share, not its hour: after a share at 15:00 on the 4th, the
  // reward is open again once midnight to the 5th has passed.
  return TimeSystem::GetCurTime() > GameRoot::Instance().UserData.SharedTime().Date().AddDays(1);
}

void PopupShared::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, SharedBtn, RewardIcon, RewardCnt, RewardObj);
}

void PopupShared::OnCreate() {
  UIBase::OnCreate();
  SharedBtn->Clicked.Connect(this, [this] { OnClickShared(); });
}

void PopupShared::OnShowBefore() {
  UIBase::OnShowBefore();
  RewardObj->SetActive(IsRewardAvailable());
  RewardIcon->sprite = Config::GetRewardIcon(Config::Currency, Config::CASH_ITEM_IDX);
  RewardCnt->SetText(FormatText("x{0}", DefineValue("share_gem")));
}

void PopupShared::OnClickShared() {
  // A share that reports failure leaves the popup open and the day's reward untouched.
  if (!platform::Device::Instance().host.Share(Localized("str_title_share"),
                                               Localized("str_share_message"))) {
    return;
  }
  if (IsRewardAvailable()) {
    UserDataSystem& user = GameRoot::Instance().UserData;
    // The gems and the new share time go into one save, so neither is stored without the other.
    user.SaveTogether([&] {
      UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency, Config::CASH_ITEM_IDX,
                                      DefineValue("share_gem"));
      user.SetSharedTime(TimeSystem::GetCurTime());
    });
  }
  Hide();
}

}  // namespace cellworks
