#pragma once

#include <array>
#include <vector>

#include "app/ui/CopyList.h"
#include "app/ui/UIBase.h"
#include "engine/core/Task.h"

namespace cellworks {

class ExchangeData;
class Image;
class ItemCard;
class Label;
class Pager;
class RandomCardPanel;
class ScrollView;
class Slider;
class Toggle;

namespace Quv {
struct CardExchangeData;
}

// Trades spare copies for hotdogs (tab 0) or for a drawn card (tab 1), which arrive after a wait. Each tab of
// each mode is choosing, running or done.
class PopupCardExchange : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCardExchange"};

  // The first card that has spare copies, or none.
  Ref<ItemCard> GetInventoryCardFirst() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  // The tab's running or finished exchange.
  Ref<ExchangeData> Record() const;
  // What the tab is offering; null when the tables have nothing.
  const Quv::CardExchangeData* Offer() const;

  void DrawInfo();
  void SetTap(int tapIdx);
  void SetInfo();
  Task RefreshEverySecond();

  void DrawSpareCards();
  void DrawOffer();
  void SetProgress() const;
  int PickedPoints() const;
  bool HasEnoughPoints() const;
  void ClearPicks() const;
  // Another card offer has come into view.
  void ChangeTarget();
  void OnClickItem(ItemCard& tile) const;
  // The tile has already put the copy back.
  void OnClickDeselectItem(int /*cardIdx*/) const { SetProgress(); }
  void OnClickAutoSelect() const;
  void OnClickExchange();

  void DrawExchange(ExchangeData& record, int remainTime) const;
  void CutTime();
  void OnClickExchangeComplete();
  void OnCopiesChanged();

  Template itemCardPref, prefItem;
  std::array<Ref<Toggle>, 2> tapToggles;
  std::array<Ref<Node>, 2> TapPage, SelectObjs, CompleteObjs;
  Ref<Button> autoSelectBtn, exchangeBtn, adsBtn, vipBtn, ClaimBtn;
  Ref<Slider> fillSlider;
  Ref<Label> descText, curPointText, maxPointText, remainTimeText, hotdotCnt, targetHotdogCnt;
  Ref<Node> remainTimeObj, CompleteText, LockObj;
  Ref<ScrollView> listScroll;
  Ref<Pager> snapScroll;
  Ref<RandomCardPanel> taregetItem;
  Ref<ItemCard> rewardCardItem;
  Ref<Image> hotdogIcon, hotdogIcon2, hotdogIcon3;

  int curTap = 0;
  // The cards that have spare copies, the cheapest first.
  CopyList<ItemCard> cardList;
  CopyList<RandomCardPanel> randomCardList;
};

}  // namespace cellworks
