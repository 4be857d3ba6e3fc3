#pragma once

#include <vector>

#include "app/ui/UIBase.h"

namespace cellworks {

class ShopComponentPackage;

// A decoration for the packages whose description key holds `key_IdValue`.
class CatDecoData : public Component {
 public:
  int key_IdValue = 0;

  void Bind(Fields& fields) override;
};

// Offers one package, and closes when that is no longer to be had.
class PopupPackage : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Package"};

  void Set(int idx);

  void Bind(Fields& fields) override;

 private:
  void CatDecoSelect(int idx) const;

  Ref<ShopComponentPackage> package;
  std::vector<Ref<CatDecoData>> catDecos;
};

}  // namespace cellworks
