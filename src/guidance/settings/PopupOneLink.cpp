/*
 * Pays gems for first visits to promotion links and shows which rewards still wait. The link table
 * drives the popup: Bind finds the controls by its names, OnCreate connects them by index, and Set
 * redraws the lines from the flags in the user data. The share line has the same controls, but
 * PopupShared decides its state, and a subscription made at each show keeps it current. A small
 * component opens the popup from a button elsewhere.
 */
#include "guidance/settings/PopupOneLink.h"

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "platform/Device.h"
#include "shop/rewards/PopupShared.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

struct Link {
  // Begins the names of its controls.
  const char* name;
  // Key of the defined value that holds the gem count.
  const char* gemsKey;
  // A member pointer, so that Set and OnClickBtn can read and write the flags of all links with
  // the same code.
  bool UserDataSystem::*followed;
};

// The order matters: an index into this table also selects the line in `links_` and the address in
// `promotion_urls`.
constexpr std::array<Link, 4> kLinks{{
    {"Gor", "promotion_gorvik_gem", &UserDataSystem::IsGoGorLink},
    {"Tam", "promotion_tam_gem", &UserDataSystem::isGoTamLink},
    {"Wisp", "promotion_wisp_gem", &UserDataSystem::isGoWispLink},
    {"Fen", "promotion_fen_gem", &UserDataSystem::isGoFenLink},
}};

}  // namespace

// Makes `btn` open the links.
class GorvikLinkCall : public Component {
 public:
  void Bind(Fields& fields) override { CELLWORKS_BIND(fields, btn); }

 protected:
  void OnCreate() override {
    btn->Clicked.Connect(this, [] { Screens().OpenUI<PopupOneLink>(); });
  }

 private:
  Ref<Button> btn;
};

CELLWORKS_COMPONENT(GorvikLinkCall);
CELLWORKS_COMPONENT(PopupOneLink);

void PopupOneLink::Line::ShowReward(bool waiting) const {
  rewardBtn->SetActive(waiting);
  playBtn->SetActive(!waiting);
}

void PopupOneLink::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, ScrollView);
  for (size_t i = 0; i < kLinks.size(); ++i) {
    const std::string name = kLinks[i].name;
    // For "Gor" the three reads ask for "GorPlayBtn", "GorRewardBtn" and "GorRewardText".
    fields.Read(name + "PlayBtn", links_[i].playBtn);
    fields.Read(name + "RewardBtn", links_[i].rewardBtn);
    fields.Read(name + "RewardText", links_[i].rewardText);
  }
  fields.Read("SharedBtn", share_.playBtn);
  fields.Read("SharedRewardBtn", share_.rewardBtn);
  fields.Read("ShareRewardText", share_.rewardText);
}

void PopupOneLink::OnCreate() {
  UIBase::OnCreate();
  const auto onTap = [this](const Line& line, const Action& action) {
    // Both buttons run the same action, so the swap in ShowReward alters the look and not what a
    // tap does.
    line.playBtn->Clicked.Connect(this, action);
    line.rewardBtn->Clicked.Connect(this, action);
  };
  for (size_t i = 0; i < links_.size(); ++i) onTap(links_[i], [this, i] { OnClickBtn(i); });
  onTap(share_, [this] { OnClickShared(); });
}

void PopupOneLink::OnShowBefore() {
  UIBase::OnShowBefore();
  Set();
  ScrollView->SetNormalizedPosition(1);
  // Scrolling stays off until OnShowAfter turns it on again.
  ScrollView->SetEnabled(false);
  StartSharedTimer();
}

void PopupOneLink::OnShowAfter() {
  ScrollView->SetEnabled(true);
}

void PopupOneLink::Set() const {
  for (size_t i = 0; i < kLinks.size(); ++i) {
    links_[i].rewardText->SetText(std::to_string(DefineValue(kLinks[i].gemsKey)));
    links_[i].ShowReward(!(GameRoot::Instance().UserData.*kLinks[i].followed));
  }
  share_.rewardText->SetText(std::to_string(DefineValue("share_gem")));
}

void PopupOneLink::OnClickBtn(size_t linkType) const {
  platform::Device& device = platform::Device::Instance();
  // Opens the link on every tap, paid or not. A `linkType` without an address throws here, before
  // the flag is touched.
  device.host.OpenLink(device.settings.promotion_urls.at(linkType));

  const Link& link = kLinks.at(linkType);
  // The grant saves the flag with the gems.
  if (!std::exchange(GameRoot::Instance().UserData.*link.followed, true)) {
    // The flag is already true at this point, so the save made by the grant includes it; a later
    // tap finds it set and pays nothing.
    UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency, Config::CASH_ITEM_IDX,
                                    DefineValue(link.gemsKey));
  }
  Set();
}

void PopupOneLink::OnClickShared() {
  Screens().OpenUI<PopupShared>(this, {}, [this] { UpdateSharedTimer(); });
}

void PopupOneLink::StartSharedTimer() {
  GameRoot::Instance().UserData.SharedTimeProperty.Subscribe(Showing(), [this] { UpdateSharedTimer(); });
}

void PopupOneLink::UpdateSharedTimer() const {
  share_.ShowReward(PopupShared::IsRewardAvailable());
}

}  // namespace cellworks
