#pragma once

#include "cards/CardFace.h"
#include "cards/CopyBar.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Button;

// The tile that shows a manager card, wherever one is shown (template "UI/Component/ItemCard"). It keeps no
// player state: every redraw reads the card's record of the mode in play.
class ItemCard : public Component {
 public:
  using Listener = std::function<void(int cardIdx)>;

  // Shows another card, with nothing selected. Only an owned card can take taps.
  void Init(int idx, bool btnEnabled);
  int Idx() const;
  void DrawInfo() const;
  // After the player's record has changed.
  void SetInfo() const;
  void CardBGtoFrameColor() const { face_.CardBGtoFrameColor(); }
  bool DimEnabled() const { return DimObj && DimObj->IsActive(); }
  void SetDimEnabled(bool dimmed) const;

  void SetItemListener(Listener listener) { clickListener = std::move(listener); }
  void onClickItem() const { Run(clickListener, Idx()); }

  // For the exchange. Copies that the card's level rests on cannot be selected.
  int SelectCnt() const { return selectCnt; }
  // False when no copy is left.
  bool CountingSelect();
  void DeSelect();
  void CancelAllSelect();
  // Adds a listener to the button that takes one selected copy back.
  void SetDeselectListener(Listener listener);

  // For a box: the number drawn in place of level and bar.
  void SetGachaStyle(int cnt) const;
  // Counts up by `cnt` copies that have been drawn but not yet granted.
  void StartGachaAni(int cnt);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void HideMarks() const;

  CardFace face_;
  CopyBar bar_;
  Ref<Label> GachaCnt;
  Ref<Node> DimObj;
  // Its parent is the selection badge.
  Ref<Label> selectCntText;
  Ref<Button> deselectBtn;
  Ref<Button> button_;

  Listener clickListener;
  const Quv::CardData* mInfo = nullptr;
  bool isEnableBtn = false;
  int selectCnt = 0;
  Subscriptions counting_;
};

}  // namespace cellworks
