#pragma once

#include <array>
#include <deque>
#include <vector>

#include "app/ui/CopyList.h"
#include "app/ui/UIBase.h"
#include "cards/equip/CardChoice.h"
#include "engine/input/PointerHandler.h"
#include "engine/templates/Template.h"

namespace cellworks {

class EquipPreview;
class ItemEquipCard;
class Label;
class ScrollView;
class SortMenu;

// Where the player chooses the cards for the seats of a room or of the event roulette. It edits a selection
// of its own: the seats change only when that is applied, and the back key drops it.
class PopupEquipCard : public Quv::UIBase, public PointerHandler {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEquipCard"};

  // At every opening.
  void Init(int roomIdx);

  bool isEquipManager(int idx) const;
  // False when the selection is full.
  bool EquipManager(int idx);
  void UnEquipManager(int idx);
  void RefreshList();
  // Puts away the buttons of every seat, and of every listed card but this one.
  void TurnoffBtns(int idx) const;

  // By place in the list, and by seat; none past the end.
  Ref<ItemEquipCard> GetLoadCardItem(int idx) const;
  Ref<ItemEquipCard> GetEquipCardItem(int idx) const;

  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent& /*event*/) override { TurnoffBtns(-1); }
  bool IsTappable() const override { return false; }

 protected:
  void OnCreate() override;

 private:
  void OpenSeats();
  void ListCandidates();
  CardChoice::Candidate CandidateOf(int cardIdx) const;
  void SetEquipManagerInfo() const;
  void onClickUnEquipAll();
  void onClickAutoEquip();
  void OfferLevelUpLesson() const;

  void onClickCheckChange();
  void onClickApply();
  // Asks about the next card that would leave another room, or applies when none is left.
  void StartEquipCheck();
  bool IsRoulette() const;
  void SeatSelection() const;
  // The places in the selection of the cards that were not seated here before.
  std::vector<int> Newcomers() const;
  void ReportAutomation() const;

  Template itemPref;
  CopyList<ItemEquipCard> rows_;
  Ref<ScrollView> listObj;
  Ref<Node> LockObj;
  Ref<EquipPreview> preview_;
  Ref<SortMenu> sortMenu_;
  std::array<Ref<ItemEquipCard>, Config::MAX_JAILER_COUNT> equipCard;
  // Of the second and third seat: the stage that opens it. The parent is the lock.
  std::array<Ref<Label>, Config::MAX_JAILER_COUNT - 1> seatStage_;
  Ref<Button> AutoEquipBtn, ApplyBtn, UnEquipAllBtn;

  int mRoomIdx = 0;
  int MaxJailerCnt = 1;
  // The rows of this opening, in display order.
  std::vector<Ref<ItemEquipCard>> suitableItems;
  // The selection, and the seats at the opening, in seat order and without gaps.
  std::vector<int> curEquipManager, beforeEquipManager;
  bool beforeAuto = false;
  std::deque<int> checkCard;
};

}  // namespace cellworks
