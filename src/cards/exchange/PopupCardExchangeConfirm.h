#pragma once

#include <vector>

#include "app/ui/CopyList.h"
#include "app/ui/UIBase.h"
#include "state/records/ShopRecords.h"

namespace cellworks {

class Image;
class ItemCard;
class Label;
class RandomCardPanel;
class ScrollView;

// The last step before an exchange: its button takes the copies and starts the wait.
class PopupCardExchangeConfirm : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCardExchangeConfirm"};

  struct Pick {
    int cardIdx = 0;
    int copies = 0;
  };

  // The opener vouches that the copies are spare and worth the offer.
  void Show(std::vector<Pick> cardList, const ExchangeData& edData);

  void Bind(Fields& fields) override;

 protected:
  using UIBase::Show;
  void OnCreate() override;

 private:
  void OnClickExchange();

  Template itemCardPref;
  Ref<ScrollView> selectCardList;
  Ref<Button> ExchangeBtn;
  Ref<Label> TimeText, HotdogCnt;
  Ref<RandomCardPanel> cardObj;
  Ref<Image> HotdogObj;

  CopyList<ItemCard> itemCardList;
  std::vector<Pick> useCardList;
  ExchangeData data;
};

}  // namespace cellworks
