#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Image;
class Label;

// A currency or an item in a list of rewards.
class GoodsItem : public Component {
 public:
  void SetData(int itemType, int itemIdx, int itemCnt) const;

  void Bind(Fields& fields) override;

 private:
  Ref<Image> iconImage;
  Ref<Label> itemName, cntText;
};

}  // namespace cellworks
