/*
 * Offers another draw once a box is done, either paid or free for an ad or a VIP. SetRetryType
 * decides which buttons stand, and each way ends in MoreAction, which PopupGacha::Set supplies.
 * The VIP button's visibility doubles as the sign that the free draw is still open.
 */
#include "cards/draws/PopupGacha.h"
#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "cards/draws/ChestPrice.h"
#include "data/DefineExtension.h"
#include "engine/widgets/Button.h"
#include "progress/quests/QuestSystem.h"
#include "shop/bonuses/Bonus.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

bool IsInterstitialDue() {
  const int period = DefineValue("interstitial_ad_quest");
  // Counts the quest now being received: with a period of 3 and 2 received, (2 + 1) % 3 is 0 and
  // the ad is due.
  return period > 0 && (QuestSystem::ReceivedCount() + 1) % period == 0;
}

}  // namespace

void PopupGacha::SetRetryType(bool ad, int chestIdx) {
  const bool offered = ad && GameRoot::Instance().UserData.StageIdx.Get() >= OpenStage("quest_2x_reward_ad");
  const bool vip = bonus::IsVip();
  retryVipBtn->SetActive(offered);
  retryADBtn->SetActive(offered && !vip);
  adNoti->SetActive(offered && !vip && IsInterstitialDue());
  // A VIP is not to miss the free draw.
  closeBtn->SetActive(!(offered && vip));
  retryChestIdx = chestIdx;
  refreshRetryBtn();
}

void PopupGacha::refreshRetryBtn() const {
  const ChestPrice price(retryChestIdx, 1);
  retryCashBtn->SetActive(retryChestIdx > 0 && price.CanPay());
  price.Draw(*retryGoodsImage, *retryGoodsText);
}

void PopupGacha::OnClickCash() {
  // Taps count only when the box has finished, so a paid draw cannot replace cards still being
  // revealed.
  if (boxState != BoxState::End) return;
  // The price and the debt for the new cards are stored in one save.
  GameRoot::Instance().UserData.SaveTogether([this] {
    if (ChestPrice(retryChestIdx, 1).Pay()) Run(MoreAction);
  });
  refreshRetryBtn();
}

void PopupGacha::OnClickAD() {
  // OnHideBefore takes a visible notice as its cue for an interstitial, so hiding it here spares
  // the player a second ad.
  adNoti->SetActive(false);
  bonus::WatchAd(opening_, "quest", [this] { RetryForFree(); });
}

void PopupGacha::OnClickVip() {
  if (bonus::IsVip()) return RetryForFree();
  bonus::OfferVip(opening_, [this] { RetryForFree(); });
  analytics::SendWithStage("m_click_vip", {{"ref", "gacha"}});
}

void PopupGacha::RetryForFree() {
  // Grants the free draw once, whichever of the two ways reports back first.
  if (!retryVipBtn->IsActive()) return;
  retryADBtn->SetActive(false);
  retryVipBtn->SetActive(false);
  adNoti->SetActive(false);
  closeBtn->SetActive(true);
  Run(MoreAction);
}

}  // namespace cellworks
