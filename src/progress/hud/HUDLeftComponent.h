#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Image;
class Label;
class PackageData;

// An icon of the side columns.
class HUDLeftComponent : public Component {
 public:
  // Hangs a column under the quest panel, as soon as that has loaded.
  static void AttachColumn(Component& column);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  virtual void OnClickBtn() = 0;

 private:
  Ref<Button> GotoBtn;
};

// Opens a package, and hides itself when that has run out or is sold out.
class HUDPackageComponent : public HUDLeftComponent {
 public:
  void Set(const PackageData& data);
  void Withdraw();

  void Bind(Fields& fields) override;

 private:
  void OnClickBtn() override;
  void UpdateTime(int remainTime);
  void UpdateBuyCnt(int buyCnt);

  Ref<Label> TimeText;
  Ref<Node> bg;
  Ref<Image> Icon;
  int packageIdx = 0;
  Subscriptions disposables;
};

// Opens the VIP offer, the event's passes or the tower.
class HUDVIPComponent : public HUDLeftComponent {
 public:
  enum class E_MAINICON { E_VIP, E_PASS, E_TOWER };

  // Shows or hides the pass or the tower icon; the VIP icon is the left column's to drive.
  void Set() const;

  void Bind(Fields& fields) override;

 private:
  void OnClickBtn() override;

  E_MAINICON type = E_MAINICON::E_VIP;
};

}  // namespace cellworks
