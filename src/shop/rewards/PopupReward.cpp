/*
 * Shows one reward and keeps it owed until the popup has hidden, when the debt is claimed and the
 * fly-in plays. `Set` settles a debt still held from an earlier filling, records the new one and
 * lays out the buttons; doubling swaps the debt for one twice as large. Doubling and the final
 * handover both claim `owed_` first, so a reward that is already settled is not paid again. The
 * receive button itself grants nothing: it hides the popup, and `OnHideAfter` does the rest.
 */
#include "shop/rewards/PopupReward.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/rewards/RewardIcons.h"
#include "app/services/PluginSystem.h"
#include "app/sound/SoundPlayer.h"
#include "app/widgets/ContentsOpenComponent.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/bonuses/Bonus.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Every so many quests, counting the one that is being paid.
bool InterstitialIsDue() {
  const auto& quests = GameRoot::Instance().UserData.CurQuestData();
  const auto received =
      std::count_if(quests.begin(), quests.end(), [](auto& quest) { return quest.ReceviedReward; });
  const int interval = DefineValue("interstitial_ad_quest");
  // With an interval of 3, two quests already received give (2 + 1) % 3 == 0, so the ad is due;
  // three give 1, so it is not. An interval of 0 or less turns the ad off, and is tested first
  // because a modulo by zero is undefined.
  return interval > 0 && (received + 1) % interval == 0;
}

}  // namespace

CELLWORKS_COMPONENT(PopupReward);

void PopupReward::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Title, icon, count, receiveBtn, ADBtn, VIPBtn, tapToContinue, buttonRoot, adNoti);
  // Keeps the template's colour, because doubling recolours the count and the next `Set` has to
  // put it back.
  plainColor_ = count->color;
}

void PopupReward::OnCreate() {
  UIBase::OnCreate();
  receiveBtn->Clicked.Connect(this, [this] { OnClickReceive(); });
  ADBtn->Clicked.Connect(this, [this] { OnClickReceiveAD(); });
  VIPBtn->Clicked.Connect(this, [this] { OnClickVip(); });
}

void PopupReward::Set(int _rewardType, int _rewardIdx, const BigInt& _rewardCnt, REWARD_TYPE type) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // Refilled while open: the reward that it held is not lost.
  owed_.Settle();
  SoundPlayer::PlaySound("get_item");

  // For a time warp `_rewardIdx` is a row of the TimeWarp table and `_rewardCnt` is ignored. Its
  // worth is fixed before the debt is recorded, so the label, the debt and a later doubling all
  // start from the same amount.
  const bool isTimeWarp = _rewardType == Config::TimeWarp;
  rewardType = isTimeWarp ? Config::Currency : _rewardType;
  rewardIdx = isTimeWarp ? CurMoneyIdx() : _rewardIdx;
  rewardCnt = isTimeWarp
                  ? user.GetOfflineValue(Quv::Tables::GetTable<Quv::TimeWarp>().GetData(_rewardIdx).time)
                  : _rewardCnt;
  openType = type;
  owed_ = user.OweReward(rewardType, rewardIdx, rewardCnt);

  icon->sprite = IconOfReward(rewardType, rewardIdx);
  count->SetText(ItemGoodsReward::AmountText(rewardCnt));
  count->color = plainColor_;
  ShowLayout();
  ShowButtons();
}

void PopupReward::ShowLayout() const {
  const bool hasButtons = openType == REWARD_TYPE::QUEST || openType == REWARD_TYPE::INGAME_ROULETTE;
  buttonRoot->SetActive(hasButtons);
  // Either the buttons or a tap on the background button ends the popup, not both, so a layout
  // with buttons makes the player choose one.
  closeBtn->SetInteractable(!hasButtons);
  tapToContinue->SetActive(!hasButtons);
  Title->SetText(Localized(openType == REWARD_TYPE::WORLDCLEAR ? "str_world_clear" : "str_reward"));
}

void PopupReward::ShowButtons() const {
  const bool mayDouble = ADBtn->GetNode().Get<ContentsOpenComponent>()->CheckEnable() &&
                         !GameRoot::Instance().TutorialSystem.IsActive();
  // Without doubling, receive stands alone. With it, a non-VIP sees all three buttons and a VIP
  // only the VIP button, until `Double` brings receive back.
  const bool vip = bonus::IsVip();
  // A VIP doubles first.
  receiveBtn->SetActive(!mayDouble || !vip);
  ADBtn->SetActive(mayDouble && !vip);
  VIPBtn->SetActive(mayDouble);
  adNoti->SetActive(mayDouble && !vip && openType == REWARD_TYPE::QUEST && InterstitialIsDue());
}

void PopupReward::OnClickReceive() {
  if (adNoti->IsActive()) GameRoot::Instance().PluginSystem.ADProp.ShowInterstitialAD();
  Hide();
}

void PopupReward::OnClickReceiveAD() {
  // Hidden before the ad, so that a later press on receive does not play an interstitial as well.
  adNoti->SetActive(false);
  HideDoubleButtons();
  if (GameRoot::Instance().TutorialSystem.IsActive()) return Double();
  bonus::WatchAd(Showing(), openType == REWARD_TYPE::QUEST ? "quest" : "main_roulette", [this] { Double(); });
}

void PopupReward::OnClickVip() {
  if (bonus::IsVip()) return Double();
  bonus::OfferVip(Showing(), [this] {
    Double();
    count->SetText("x" + rewardCnt.ToString());
  });
  analytics::SendWithStage("reward", {{"ref", "gacha"}});
}

void PopupReward::Double() {
  HideDoubleButtons();
  receiveBtn->SetActive(true);
  UserDataSystem& user = GameRoot::Instance().UserData;
  bool doubled = false;
  // The old claim and the new debt fall into one save, so what is saved is the single or the
  // doubled reward, never neither or both. A failed claim leaves the amount and the label alone.
  user.SaveTogether([&] {
    if (!owed_.Claim()) return;
    rewardCnt *= 2;
    owed_ = user.OweReward(rewardType, rewardIdx, rewardCnt);
    doubled = true;
  });
  if (!doubled) return;
  count->SetText(ItemGoodsReward::AmountText(rewardCnt));
  count->color = Config::GetColor("Default_Blue");
}

void PopupReward::HideDoubleButtons() const {
  ADBtn->SetActive(false);
  VIPBtn->SetActive(false);
}

void PopupReward::OnHideAfter() {
  UIBase::OnHideAfter();
  GameRoot::Instance().UserData.SaveTogether([this] {
    if (owed_.Claim()) {
      UtilityVellory::PlayGoodsEffect(icon->GetNode().WorldPosition(), rewardType, rewardIdx, rewardCnt);
    }
  });
}

}  // namespace cellworks
