/*
 * Shows the ladder step after the player's current level, with its free and pass rewards, and
 * moves the ladder up when it is confirmed. OnShowBefore looks the step up and keeps it in
 * `questData`, and OnClickConfirm tests it against the live user data before spending progress. No
 * reward is granted here: the raised level is the record, and PopupEventReward later pays the
 * steps between the paid level and the reached one.
 */
#include "events/ladder/PopupEventQuest.h"

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/ladder/PopupEventPremiumPassInfo.h"
#include "progress/hud/HUDQuest.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupEventQuest);

void PopupEventQuest::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Title, normalReward, premiumReward, confirmBtn, premiumBtn, LockIcon);
}

void PopupEventQuest::OnCreate() {
  UIBase::OnCreate();
  confirmBtn->Clicked.Connect(this, [this] { OnClickConfirm(); });
  premiumBtn->Clicked.Connect(
      this, [this] { PopupEventPremiumPassInfo::Open(Showing(), [this] { ShowPassState(); }); });
}

void PopupEventQuest::OnShowBefore() {
  UIBase::OnShowBefore();
  const int next = GameRoot::Instance().UserData.EventMainQuestLv.Get() + 1;
  Title->SetText(Localized("str_popup_title_event_quest_clear", next));
  ShowPassState();
  // At level 3 this looks for step 4 of the entered stage. Without such a row the reward widgets
  // are left alone and OnClickConfirm returns at once.
  questData = Quv::Tables::GetTable<Quv::EventQuest>().Find(event::Entered().stage_idx, next);
  if (!questData) return;
  normalReward->Set(questData->reward_type, questData->reward_idx, questData->reward_value);
  premiumReward->Set(questData->pass_reward_type, questData->pass_reward_idx, questData->pass_reward_value);
}

void PopupEventQuest::ShowPassState() const {
  premiumBtn->SetActive(!event::HasPass());
  LockIcon->SetActive(!event::HasPass());
}

void PopupEventQuest::OnClickConfirm() {
  GameRoot& root = GameRoot::Instance();
  UserDataSystem& user = root.UserData;
  if (!questData || questData->order != user.EventMainQuestLv.Get() + 1) return;
  // ActOnce is asked last, so a click that falls short of the goal never reaches it.
  if (user.EventMainQuestValue.Get() < questData->clear_value || !ActOnce()) return;

  const Vec2 from = Screens().GetUI<HUDQuest>()->GetEventRewardPos();
  // Surplus progress carries over: 130 gathered against a goal of 100 leaves 30 for the next step.
  user.SetEventMainQuest(questData->order, user.EventMainQuestValue.Get() - questData->clear_value);
  // The list only feeds the flying icons.
  std::vector<Config::RewardItem> banked{event::FreeReward(*questData)};
  if (event::HasPass()) banked.push_back(event::PassReward(*questData));
  FlyRewards(banked, from, OtherModeButton);
  Hide();
  root.PluginSystem.ADProp.ShowInterstitialAD();
}

}  // namespace cellworks
