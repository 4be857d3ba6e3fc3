#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ScrollView;
class ShopComponentPackage;
class ShopComponentRandomCard;

// A page of the shop window.
class IShopContents : public Component {
 public:
  // Each time the page's tab is chosen.
  virtual void Init() {}
};

// The packages that are running, then the mode's permanent ones.
class ShopContentsPackage : public IShopContents {
 public:
  void Init() override;
  void Bind(Fields& fields) override;

 protected:
  void OnDisable() override;

 private:
  ShopComponentPackage& GetCachedObject();

  Ref<ScrollView> scroll;
  Template ComponentTemplate;
  std::vector<Ref<ShopComponentPackage>> cachedComponets;
};

class ShopContentsChest : public IShopContents {
 public:
  void Init() override;
  void Bind(Fields& fields) override;

 private:
  Ref<ShopComponentRandomCard> randomCard;
};

class ShopContentsCurrency : public IShopContents {
 public:
  // Brings the packs of a currency into view and points at them.
  void ScrollToContent(int idx) const;
  void Bind(Fields& fields) override;

 private:
  Ref<ScrollView> scroll;
  Ref<Node> Hotdog, Cash, TimeWarp;
};

class ShopContentsVip : public IShopContents {};

}  // namespace cellworks
