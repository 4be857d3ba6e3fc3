#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Label;

// Celebrates the stage just entered, with the income bonus that it brings.
class PopupLevelUp : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupLevelUp"};

  void Init() const;
  void Bind(Fields& fields) override;

 private:
  Ref<Label> prevLevelText, nextLevelText, nextBuffInfo, nextBuffDesc;
};

}  // namespace cellworks
