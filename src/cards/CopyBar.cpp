/*
 * Writes the numbers of the copy bar and switches its parts; the slider's value, the hue and the
 * upgrade mark are set by the owner through the public fields.
 */
#include "cards/CopyBar.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace cellworks {

void CopyBar::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, CardExpSlider, fillHSV, EnableUpgradeObj, CardLevel, CardExp, CardMaxExp);
}

void CopyBar::SetTexts(int level, int collected, int needed) const {
  CardLevel->SetText(std::to_string(level));
  CardExp->SetText(std::to_string(collected));
  CardMaxExp->SetText("/" + std::to_string(needed));
}

void CopyBar::SetVisible(bool visible) const {
  // Switching the parent takes the whole badge away, not just the number.
  CardLevel->GetNode().Parent()->SetActive(visible);
  CardExpSlider->SetActive(visible);
}

}  // namespace cellworks
