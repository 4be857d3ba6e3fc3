/*
 * Lets the player pick a list order from a menu that unfolds and folds by scaling. SetSorting is
 * the one place that stores the order and updates the caption and marks, for both a player's
 * choice and Reset; listeners of Changed then read it through Order.
 */
#include "cards/equip/SortMenu.h"

#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

namespace cellworks {
namespace {

constexpr float kUnfoldSeconds = 0.2f;

// Two neighbouring orders share one text: orders 2 and 3 both give 2 / 2 + 1 = 3 / 2 + 1 = 2, so
// "str_sorting_02".
std::string LabelOf(int order) {
  return Localized(fmt::format("str_sorting_0{}", order / 2 + 1));
}

bool IsAscending(int order) {
  return order % 2 == 1;
}

}  // namespace

CELLWORKS_COMPONENT(SortMenu);

void SortMenu::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, sortingDropdown, sortingText, sortingArrow, sortingList, sortingObj);
}

// The entries are built once, but their texts are looked up again at each reset. The silent switch
// sends no Changed, so SetSorting is called by hand.
void SortMenu::Reset() {
  if (toggles.empty()) InitToggle();
  for (int order = 0; order < CardChoice::Max; ++order) {
    toggles[order]->GetNode().GetInChildren<Label>()->SetText(LabelOf(order));
  }
  toggles.front()->SetOnSilently(true);
  // ShowToggle disables the drop-down until its tween completes; cutting the tween short means
  // restoring the button and list here.
  unfolding_.Kill();
  sortingArrow[0]->scale.y = 1;
  sortingList->SetActive(false);
  sortingDropdown->SetInteractable(true);
  SetSorting(CardChoice::E_Grade_Des);
}

void SortMenu::InitToggle() {
  sortingDropdown->Clicked.Connect(this, [this] { ShowToggle(!sortingList->IsActive()); });
  for (int order = 0; order < CardChoice::Max; ++order) {
    auto& entry = sortingObj.Instantiate<Toggle>(*sortingList);
    entry.GetNode().Find(IsAscending(order) ? "Arrow_Down" : "Arrow_Up")->SetActive(true);
    entry.Changed.Connect(this, [this, order](bool isOn) {
      // A toggle going off reports too and must not set its own order.
      if (!isOn) return;
      // Stored before Changed is emitted, so a listener that asks for Order gets the new one.
      SetSorting(order);
      Changed.Emit();
      ShowToggle(false);
    });
    toggles.emplace_back(entry);
  }
}

void SortMenu::SetSorting(int idx) {
  curSorting = static_cast<CardChoice::E_SORTING>(idx);
  sortingText->SetText(LabelOf(idx));
  sortingArrow[1]->SetActive(IsAscending(idx));
  sortingArrow[2]->SetActive(!IsAscending(idx));
}

void SortMenu::ShowToggle(bool isView) {
  if (!isView && !sortingList->IsActive()) return;
  sortingArrow[0]->scale.y = isView ? -1 : 1;
  // The list stays active while folding too, or the shrinking would not be seen; the completion
  // handler hides it.
  sortingList->SetActive(true);
  sortingList->scale.y = isView ? 0 : 1;
  sortingDropdown->SetInteractable(false);
  unfolding_.Kill();
  unfolding_ =
      ScaleTo(sortingList, {1, isView ? 1.0f : 0.0f}, kUnfoldSeconds).OnComplete(this, [this, isView] {
        sortingList->SetActive(isView);
        sortingDropdown->SetInteractable(true);
      });
}

}  // namespace cellworks
