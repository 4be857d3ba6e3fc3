#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;

// Celebrates a room that was just opened, by comparing it with the one before it in the line.
class PopupNewRoom : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupNewRoom"};

  void Show(int roomIdx) const;
  void Bind(Fields& fields) override;

 private:
  using UIBase::Show;

  Ref<Image> beforeFurniture, afterFurniture, roomIcon;
  Ref<Label> beforeValue, afterValue, roomName_;
};

}  // namespace cellworks
