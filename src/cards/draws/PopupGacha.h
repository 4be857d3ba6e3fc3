#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "app/ui/CopyList.h"
#include "app/ui/UIBase.h"
#include "state/OwedGrant.h"

namespace cellworks {

class Image;
class ItemCard;
class Label;
class ScrollView;

// Reveals drawn cards out of a box, one copy a tap, and may offer to draw again. The cards are owed from the
// moment it gets them, and granted when it closes.
class PopupGacha : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupGacha"};

  struct GachaData {
    int ItemIdx = 0;
    int ItemCnt = 0;
  };
  // Holds each card once.
  using Cards = std::vector<GachaData>;
  static void Merge(Cards& cards, GachaData drawn);
  // Owes cards that are paid for until the popup can take them over; claim the debt before `Set`.
  static OwedGrant Owe(const Cards& cards);
  // The box of quest and gacha rewards in the mode in play. Its cards fly to the HUD.
  static int RewardBox();

  // Starts an opening; the cards of an earlier one are granted first. `MoreGacha` draws again and hands the
  // cards to `MoreOpenGacha`. `SetRetryType` must follow.
  void Set(int chestIdx, const Cards& GachaDatas, Action MoreGacha = {});
  // `ad` offers another draw for an ad or to a VIP; a `chestIdx` above 0 offers more at that chest's price.
  void SetRetryType(bool ad, int chestIdx);
  void MoreOpenGacha(const Cards& GachaDatas);
  // Shows the result of an opening that was cut short, whose cards the player has been granted already: each
  // card with its copies, nothing owed and no retry.
  void ShowGranted(const Cards& GachaDatas);

  // Everything drawn since `Set`.
  Cards RandomGroupDatas;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnHideBefore() override;
  void OnHideAfter() override;

 private:
  enum class BoxState { Show, Idle, Open, End };

  void ChangeAni(BoxState state);
  void EndEvent();
  void OnClickTab();
  void OpenCard();
  void OnClickSkip();
  std::span<const Ref<ItemCard>> ShowTiles();
  void ShowResult() const;
  void CountUpCopies() const;
  void Grant();

  void refreshRetryBtn() const;
  void OnClickCash();
  void OnClickAD();
  void OnClickVip();
  void RetryForFree();

  Ref<Animator> boxView;
  Ref<Image> Box;
  Ref<Button> pushBtn, skipBtn;
  Ref<Animator> CardTweenAni;
  Ref<ItemCard> cardPrefab;
  Ref<Label> gachaCnt;
  Ref<Node> descText;
  Ref<Node> Result;
  Ref<ScrollView> ResultScrollRect;
  Template resultTile_;
  Ref<Button> retryADBtn, retryCashBtn, retryVipBtn;
  Ref<Image> retryGoodsImage;
  Ref<Label> retryGoodsText, oneMoreText_ad, oneMoreText_vip;
  // While it is shown, closing plays an interstitial.
  Ref<Node> adNoti;

  CopyList<ItemCard> cachedItemCards;
  // One entry for each copy still in the box.
  std::deque<int> RandomGroupIdxQueue;
  std::vector<int> newCardIdx;
  std::vector<OwedGrant> owed_;
  std::string boxName;
  BoxState boxState = BoxState::End;
  bool ClickAble = false;
  bool throwGoodsEffect = false;
  Action MoreAction;
  int retryChestIdx = 0;
  // Owns the answers that this opening waits for.
  Subscriptions opening_;
};

}  // namespace cellworks
