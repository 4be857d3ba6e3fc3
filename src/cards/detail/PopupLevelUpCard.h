#pragma once

#include "app/ui/UIBase.h"
#include "cards/CardFace.h"
#include "cards/CopyBar.h"
#include "engine/core/Task.h"

namespace cellworks {

// Celebrates a card that has just gained a level. Taps close it only once the new value stands.
class PopupLevelUpCard : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupLevelUpCard"};

  void Show(int cardIdx);

  void Bind(Fields& fields) override;

 protected:
  using UIBase::Show;

 private:
  Task Celebrate(const Quv::CardData* card);
  void AllowClosing(bool allowed) const;

  CardFace face_;
  CopyBar bar_;
  Ref<Label> BuffValue, buffName_;
  Ref<Image> BuffIcon;
  Ref<Node> TouchTab;
};

}  // namespace cellworks
