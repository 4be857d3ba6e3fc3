#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Button;
class Image;
class Label;

// Says that a currency is short, and offers the way to its section of the shop.
class PopupInsufficient : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupInsufficient"};

  static void Open(int currencyIdx, Action cb = {});
  // `cb` runs when the player chooses the shop.
  void Set(int currencyIdx, Action cb);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnClickGotoShop();

  Ref<Label> Title;
  Ref<Label> Desc;
  Ref<Image> Icon;
  Ref<Button> GotoShopBtn;

  Action okCallback;
  int currency = 0;
};

}  // namespace cellworks
