#pragma once

#include <vector>

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;

// The curtain behind which the stage is rebuilt for the other mode. After `SetHide` it opens, and its node
// becomes inactive.
class PageEventSwap : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/PageEventSwap"};

  // The curtain covers the screen.
  bool isStartSwap = false;

  void SetHide();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void Show() override;

 private:
  void SetIdle();

  Ref<Image> Main, BG1, BG2;
  std::vector<Ref<Image>> Deco1, Deco2;
};

}  // namespace cellworks
