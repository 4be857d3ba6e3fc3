#pragma once

#include <deque>
#include <vector>

#include "app/ui/UIBase.h"
#include "cards/CardFace.h"

namespace cellworks {

// Announces cards that the player has obtained for the first time, one at a time. The opener hands them over
// in its load action.
class PopupNewCard : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupNewCard"};

  void Show(const std::vector<int>& cardList);
  // Leaves the queue alone.
  void Show(int cardIdx) const;
  void addNextCard(int idx) { viewList.push_back(idx); }
  // Goes on to the next card, and closes only after the last.
  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  using UIBase::Show;
  void OnShowBefore() override;

 private:
  void ShowNext();

  CardFace face_;
  Ref<Label> CardGrade, CardType, spBuffValue, BuffValue, buffName_;
  Ref<Image> CardTypeImg, spBuffRoomIcon, spBuffIcon, BuffIcon;
  Ref<Node> spBuffObj;
  Ref<Animator> reveal_;
  std::deque<int> viewList;
};

}  // namespace cellworks
