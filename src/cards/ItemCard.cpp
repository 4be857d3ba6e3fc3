/*
 * Draws a card tile from a face and a copy bar, and handles selecting copies and counting up drawn
 * ones. Init comes first: it sets mInfo, which gives Idx and with it every lookup of progress.
 * Changes to selectCnt are followed by SetInfo, which redraws numbers, marks and the selection
 * badge. SetGachaStyle has to come after that, because SetInfo hides GachaCnt again.
 */
#include "cards/ItemCard.h"

#include "cards/CardProgress.h"
#include "data/Tables.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace cellworks {
namespace {

constexpr float kCountSeconds = 1;

float BarValue(const CardProgress& progress, int shownCopies) {
  // A complete card keeps a full bar even while selected copies lower the number shown; otherwise
  // 3 of 4 gives 0.75.
  return progress.IsComplete() ? 1 : Fraction(shownCopies, progress.Needed());
}

}  // namespace

CELLWORKS_COMPONENT(ItemCard);

void ItemCard::Bind(Fields& fields) {
  face_.Bind(fields);
  bar_.Bind(fields);
  CELLWORKS_BIND_OPTIONAL(fields, GachaCnt, DimObj, selectCntText, deselectBtn);
  button_ = GetNode().Get<Button>();
}

void ItemCard::OnCreate() {
  if (button_) button_->Clicked.Connect(this, [this] { onClickItem(); });
}

void ItemCard::Init(int idx, bool btnEnabled) {
  // Stops a count-up begun for the previous card, which would go on writing over the new numbers.
  counting_.Clear();
  isEnableBtn = btnEnabled;
  selectCnt = 0;
  mInfo = &Quv::Tables::GetTable<Quv::Card>().GetData(idx);
  GetNode().SetContent(idx);
  DrawInfo();
  SetInfo();
}

int ItemCard::Idx() const {
  return mInfo ? mInfo->idx : 0;
}

void ItemCard::DrawInfo() const {
  if (mInfo) face_.Draw(*mInfo);
}

void ItemCard::SetInfo() const {
  const CardProgress progress = CardProgress::Of(Idx());
  const bool owned = progress.level != 0;
  // The name follows a change of language.
  if (mInfo) face_.DrawName(*mInfo);
  SetDimEnabled(!owned);
  // isEnableBtn is remembered so that a redraw can turn the button on once the card is owned.
  if (button_) button_->SetEnabled(owned && isEnableBtn);

  // Selected copies come off the displayed number only: with 5 collected and 2 selected it reads
  // 3, and the record stays as it is.
  const int shown = progress.Collected() - selectCnt;
  bar_.SetTexts(progress.level, shown, progress.Needed());
  bar_.CardExpSlider->SetValue(BarValue(progress, shown));
  bar_.EnableUpgradeObj->SetActive(progress.IsComplete());
  bar_.fillHSV->hue = progress.IsComplete() ? CopyBar::originHueShift : 0;

  if (GachaCnt) GachaCnt->SetActive(false);
  if (!selectCntText) return;
  selectCntText->SetText(std::to_string(selectCnt));
  selectCntText->GetNode().Parent()->SetActive(selectCnt > 0);
  deselectBtn->SetActive(selectCnt > 0);
}

void ItemCard::SetDimEnabled(bool dimmed) const {
  if (DimObj) DimObj->SetActive(dimmed);
}

bool ItemCard::CountingSelect() {
  // With 5 copies and a start of 2, three calls succeed and the fourth returns false.
  if (selectCnt >= CardProgress::Of(Idx()).Collected()) return false;
  ++selectCnt;
  SetInfo();
  return true;
}

void ItemCard::DeSelect() {
  if (selectCnt <= 0) return;
  --selectCnt;
  SetInfo();
}

void ItemCard::CancelAllSelect() {
  selectCnt = 0;
  SetInfo();
}

void ItemCard::SetDeselectListener(Listener listener) {
  deselectBtn->Clicked.Connect(this, [this, listener = std::move(listener)] {
    // The count drops first, so the listener already sees the new SelectCnt.
    DeSelect();
    Run(listener, Idx());
  });
}

void ItemCard::SetGachaStyle(int cnt) const {
  bar_.SetVisible(false);
  HideMarks();
  if (!GachaCnt) return;
  GachaCnt->SetActive(true);
  GachaCnt->SetText("x" + std::to_string(cnt));
}

void ItemCard::StartGachaAni(int cnt) {
  const CardProgress progress = CardProgress::Of(Idx());
  const bool owned = progress.level != 0;
  // The first copy becomes the card itself.
  const int drawn = owned ? cnt : cnt - 1;
  const int first = progress.Collected() - selectCnt;
  bar_.SetTexts(owned ? progress.level : 1, first, progress.Needed());
  bar_.SetVisible(true);
  HideMarks();

  const float from = bar_.CardExpSlider->Value();
  const float to = BarValue(progress, first + drawn);
  counting_.Clear();
  // The lambda holds copies of these numbers, so granting the cards meanwhile does not count them
  // twice.
  Animate(counting_, kCountSeconds, [=, this](float t) {
    const int count = first + Saturate32(static_cast<float>(drawn) * t);
    bar_.CardExpSlider->SetValue(Lerp(from, to, t));
    bar_.CardExp->SetText(std::to_string(count));
    bar_.fillHSV->hue = count < progress.Needed() ? 0 : CopyBar::originHueShift;
  });
}

// Both marks stay off until the next SetInfo sets them from the record.
void ItemCard::HideMarks() const {
  SetDimEnabled(false);
  bar_.EnableUpgradeObj->SetActive(false);
}

}  // namespace cellworks
