#pragma once

#include <array>
#include <vector>

#include "cards/equip/CardChoice.h"
#include "engine/animation/Tween.h"
#include "engine/core/Signal.h"
#include "engine/templates/Template.h"

namespace cellworks {

class Button;
class Label;
class Toggle;

// The drop-down menu of the equip popup's six list orders.
class SortMenu : public Component {
 public:
  Signal<> Changed;

  CardChoice::E_SORTING Order() const { return curSorting; }
  // Closed and on the first order, without reporting that.
  void Reset();

  void Bind(Fields& fields) override;

 private:
  void InitToggle();
  void SetSorting(int idx);
  void ShowToggle(bool isView);

  Ref<Button> sortingDropdown;
  Ref<Label> sortingText;
  // The menu's own arrow, and the marks of an ascending and a descending order.
  std::array<Ref<Node>, 3> sortingArrow;
  Ref<Node> sortingList;
  Template sortingObj;
  std::vector<Ref<Toggle>> toggles;
  CardChoice::E_SORTING curSorting = CardChoice::E_Grade_Des;
  Tween unfolding_;
};

}  // namespace cellworks
