#pragma once

#include "data/rows/ShopRows.h"
#include "events/roulette/WheelPopup.h"

namespace cellworks {

class Image;
class ItemGoodsReward;
class Label;

// The second wheel. Landing on the prize that the first has just paid makes it five of them; a miss may be
// retried for a ticket or for gems.
class PopupEventJackpot : public WheelPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventJackpot"};

  // The `reward_idx` of the prize at stake.
  void Set(int curRouletteReward);
  // The tutorial's sure win.
  void RunRouletteSameReward();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override;
  void OnHideBefore() override;

 private:
  enum class Stage { Offered, Missed, Won };

  // Starts the jackpot's tutorial, which plays once for a player.
  static void ShowAfter();
  bool CanSpin(Stage from) const;
  void OnClickRouletteRun();
  void OnClickRetry();
  // `fixingReward` replaces the draw, unless it is negative.
  void RunRoulette(int fixingReward);
  void ShowResult();
  BigInt AmountWon() const;
  void SetFailedButton();
  void DrawResetTime();

  Ref<Button> AdsBtn, VipBtn, RetryTicketBtn, RetryCashBtn, ClaimBtn;
  Ref<Animator> ResultObj;
  Ref<Image> RetryTicketImg, host_;
  Ref<Label> RetryTicketText, RetryCashText, RetryCashCntText, DescText, JackPotResultText, CharacterText;
  Ref<ItemGoodsReward> rouletteReward, currentReward, rewardReward;

  Quv::RandomGroupData stake_;
  Stage stage_ = Stage::Offered;
  // How the spin was paid: 0 for the first, 1 by ticket, 2 by gems.
  int retryType = 0;
  Subscriptions disposables;
};

}  // namespace cellworks
