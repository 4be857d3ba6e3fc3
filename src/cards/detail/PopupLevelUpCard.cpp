/*
 * Replays a level-up that has already happened. Show works out the card's progress one level
 * lower, draws that, and starts Celebrate. Celebrate fills the bar, moves the texts on to the
 * present level and swaps the bonus value. Closing is barred from the start of Show until the last
 * step of Celebrate, so that task has to run to its end.
 */
#include "cards/detail/PopupLevelUpCard.h"

#include "app/GameRoot.h"
#include "cards/CardLook.h"
#include "cards/CardProgress.h"
#include "data/Tables.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "progress/quests/QuestSystem.h"

namespace cellworks {
namespace {

// The node is captured by reference and must live as long as the tween runs.
Tween Zoom(const Owner& owner, Node& node, float from, float to, float seconds) {
  return Animate(owner, seconds, [&node, from, to](float t) { node.SetScale(Lerp(from, to, t)); });
}

}  // namespace

CELLWORKS_COMPONENT(PopupLevelUpCard);

void PopupLevelUpCard::Bind(Fields& fields) {
  UIBase::Bind(fields);
  face_.Bind(fields);
  bar_.Bind(fields);
  CELLWORKS_BIND(fields, BuffValue, buffName_, BuffIcon, TouchTab);
}

void PopupLevelUpCard::Show(int cardIdx) {
  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  const CardProgress now = CardProgress::Of(cardIdx);
  // The level has risen by now, so the starting picture is computed back: a card now at level 5 is
  // first drawn at 4, with the same number of copies.
  const CardProgress before = CardProgress::At(cardIdx, now.level - 1, now.copies);

  AllowClosing(false);
  face_.Draw(card);
  bar_.SetTexts(before.level, before.Collected(), before.Needed());
  bar_.EnableUpgradeObj->SetActive(true);
  bar_.EnableUpgradeObj->SetScale(1);
  // Slider, hue and scales are put back because an earlier celebration leaves them at their end
  // values.
  bar_.CardExpSlider->SetValue(0);
  bar_.fillHSV->hue = 0;
  buffName_->SetText(CardLook::BonusName(card));
  BuffIcon->sprite = CardLook::BonusIcon(card);
  BuffValue->SetText(CardLook::BonusValue(card, before.level));
  BuffValue->GetNode().SetScale(1);

  StartTask(Showing(), Celebrate(&card));
  GameRoot::Instance().QuestSystem.CheckQuestNoti(Config::QuestNotiType::CardLevelup);
}

Task PopupLevelUpCard::Celebrate(const Quv::CardData* card) {
  const Owner showing = Showing();
  co_await Animate(showing, 1, [this](float t) { bar_.CardExpSlider->SetValue(t); });

  const CardProgress now = CardProgress::Of(card->idx);
  bar_.SetTexts(now.level, now.Collected(), now.Needed());
  // Not awaited, so the hue shift and the mark's pulse, half a second each, run alongside the
  // shrinking value.
  Animate(showing, 0.5f, [this](float t) { bar_.fillHSV->hue = CopyBar::originHueShift * t; });
  Node& mark = *bar_.EnableUpgradeObj;
  Sequence(showing).Append(Zoom(showing, mark, 1, 1.2f, 0.3f)).Append(Zoom(showing, mark, 1.2f, 1, 0.2f));

  Node& value = BuffValue->GetNode();
  co_await Zoom(showing, value, 1, 0, 0.5f);
  // The text changes while its scale is 0, so the switch itself is not seen.
  BuffValue->SetText(CardLook::BonusValue(*card, now.level));
  co_await Zoom(showing, value, 0, 1.5f, 0.5f);
  co_await Zoom(showing, value, 1.5f, 1, 0.25f);
  // With 1 second for the bar and 0.5, 0.5 and 0.25 for the value, closing opens up after about
  // 2.25 seconds.
  AllowClosing(true);
}

void PopupLevelUpCard::AllowClosing(bool allowed) const {
  TouchTab->SetActive(allowed);
  closeBtn->SetInteractable(allowed);
}

}  // namespace cellworks
