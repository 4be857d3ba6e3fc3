#pragma once

#include <gmock/gmock.h>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {

// For the offers that take an ad, VIP or gems. No room is automatic, so the wallet moves only by what is
// taken.
class BonusJourney : public Journey {
 protected:
  // How the player deals with an offer.
  enum class Way { AdWatched, AdClosedEarly, NoAds, Vip };
  static constexpr Way kWays[] = {Way::AdWatched, Way::AdClosedEarly, Way::NoAds, Way::Vip};
  static constexpr int kGems = 100;

  static bool Succeeds(Way way) { return way == Way::AdWatched || way == Way::Vip; }

  // A new game on stage 4, with `kGems`.
  void LaunchFor(Way way, const Action& edit = {}) {
    Kill();
    options.dataDir = scratch.File("run" + std::to_string(++runs_));
    UseSettings(way == Way::NoAds ? R"({"ads": false})" : "{}");
    LaunchAtStage(4, [&] {
      User().Cash.Set(kGems);
      if (way == Way::Vip) User().BuyInappIds.Add("vip");
      cellworks::Run(edit);
    });
  }

  void TakeOffer(Way way, std::string_view adButton, std::string_view vipButton) {
    Press(way == Way::Vip ? vipButton : adButton);
    if (way == Way::AdWatched) WatchAd();
    if (way == Way::AdClosedEarly) SkipAd();
    EXPECT_EQ(IsOpen("ToastMessagePopup"), way == Way::NoAds);
    Wait(0.5);
  }

  void ExpectAdReport(Way way, std::string_view ref) const {
    const auto reports = [&](char skip) {
      return CountEvents(
          "m_ad_reward",
          fmt::format(R"({{"stage":"004","season":"000","ref":"{}","skip":"{}"}})", ref, skip));
    };
    EXPECT_EQ(reports('N'), way == Way::AdWatched);
    EXPECT_EQ(reports('Y'), way == Way::NoAds);
  }

 private:
  int runs_ = 0;
};

}  // namespace cellworks
