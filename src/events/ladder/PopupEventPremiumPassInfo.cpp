/*
 * Presents the two passes with their rewards and hands a chosen one to the shop. The lists are
 * drawn from the tables at each showing. Take passes the product to the shop with a callback; for
 * the premium pass this grants the extra rewards, and for both it closes the popup, after which
 * the opener's close action can redraw the ladder.
 */
#include "events/ladder/PopupEventPremiumPassInfo.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/widgets/GoodsList.h"
#include "shop/ShopSystem.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Keys for GetData in the pass table, not positions in its list.
constexpr int kGiftRow = 1;
constexpr int kTicketRow = 2;

std::vector<Config::RewardItem> RewardsOf(int passRow) {
  return Config::RewardsOf(Quv::Tables::GetTable<Quv::EventPass>().GetData(passRow));
}

void ShowOffer(Button& button, Label& label, bool owned) {
  button.SetInteractable(!owned);
  label.SetText(Localized(owned ? "str_event_pass_owned" : "str_product_get"));
}

}  // namespace

CELLWORKS_COMPONENT(PopupEventPremiumPassInfo);

void PopupEventPremiumPassInfo::Open(const Owner& owner, Action onClose) {
  // When the popup doesn't open, the close action is dropped without being called.
  if (event::EnteredIsOpen()) Screens().OpenUI<PopupEventPremiumPassInfo>(owner, {}, std::move(onClose));
}

void PopupEventPremiumPassInfo::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, PassBtn, PremiumPassBtn, RewardScroll, PassPrice, PremiumPrice, TicketCnt,
                 TitleTexts, DescTexts, premiumReward);
}

void PopupEventPremiumPassInfo::OnCreate() {
  UIBase::OnCreate();
  PassBtn->Clicked.Connect(this, [this] { Take(ShopSystem::kPassRow); });
  PremiumPassBtn->Clicked.Connect(this, [this] { Take(ShopSystem::kPremiumPassRow); });
}

void PopupEventPremiumPassInfo::OnShowBefore() {
  UIBase::OnShowBefore();
  // Either pass disables the plain offer, while the premium one looks at its own flag alone. An
  // owner of the plain pass can therefore still take the premium, but not the other way round.
  ShowOffer(*PassBtn, *PassPrice, event::HasPass());
  ShowOffer(*PremiumPassBtn, *PremiumPrice, GameRoot::Instance().ShopSystem.EventPassPremium);
  DrawPassReward();
  DrawPremiumPassReward();
}

void PopupEventPremiumPassInfo::DrawPassReward() const {
  std::vector<Config::RewardItem> rewards;
  // Lists the pass reward of each step, whether reached or not.
  for (const Quv::EventQuestData* step : event::LadderOf(event::Open())) {
    rewards.push_back(event::PassReward(*step));
  }
  RewardScroll->Set(rewards, {});
}

void PopupEventPremiumPassInfo::DrawPremiumPassReward() const {
  const auto& rows = Quv::Tables::GetTable<Quv::EventPass>().DataList();
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // The layout needs a title and a description label for each row of the table, as a missing one
    // makes at() throw.
    TitleTexts.at(i)->SetText(Localized(row.title));
    // A reset of 7200 is put into the text as 2, with any remainder dropped. Without a reset the
    // text takes no number.
    DescTexts.at(i)->SetText(row.reset > 0 ? Localized(row.desc, row.reset / 3600) : Localized(row.desc));
  }
  const auto gifts = RewardsOf(kGiftRow);
  // The layout's slots set the count, so the gift row must hold at least as many rewards, or at()
  // throws.
  for (size_t i = 0; i < premiumReward.size(); ++i) {
    const auto [type, idx, count] = gifts.at(i);
    premiumReward[i]->Set(type, idx, count);
  }
  TicketCnt->SetText(fmt::format("x{}", RewardsOf(kTicketRow).at(0).count));
}

void PopupEventPremiumPassInfo::Take(int vipRow) {
  // Tested again here because the event can end while the popup is up.
  if (!event::EnteredIsOpen() || !ActOnce()) return;
  const std::string& key = Quv::Tables::GetTable<Quv::ShopVIP>().GetData(vipRow).purchase_key;
  // The premium rewards are granted inside the callback, and before Hide, so that they take off
  // from a popup still on screen.
  GameRoot::Instance().ShopSystem.ObtainProduct(key, vipRow, [this, vipRow] {
    if (vipRow == ShopSystem::kPremiumPassRow) GrantPremiumRewards();
    Hide();
  });
}

void PopupEventPremiumPassInfo::GrantPremiumRewards() const {
  auto rewards = RewardsOf(kGiftRow);
  // Takes the first reward of the ticket row, the same one whose count DrawPremiumPassReward
  // shows.
  rewards.push_back(RewardsOf(kTicketRow).at(0));
  for (const auto [type, idx, count] : rewards) {
    GameRoot::Instance().UserData.SetEventReward(true, type, idx, count);
  }
  // In the normal game the rewards fly to the button of the other mode instead of to their own
  // counters.
  FlyRewards(rewards, GetNode().WorldPosition(), GameRoot::isEventMode ? CounterOf : OtherModeButton);
}

}  // namespace cellworks
