/*
 * Shows queued cards one after another in the same popup. Show with a list appends to viewList and
 * draws the first entry; each Hide then draws the next, and reaches the base class only when the
 * queue is empty.
 */
#include "cards/PopupNewCard.h"

#include "app/sound/SoundPlayer.h"
#include "cards/CardLook.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "world/BuffManager.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupNewCard);

void PopupNewCard::Bind(Fields& fields) {
  UIBase::Bind(fields);
  face_.Bind(fields);
  CELLWORKS_BIND(fields, CardGrade, CardType, CardTypeImg, spBuffObj, spBuffRoomIcon, spBuffIcon, spBuffValue,
                 BuffIcon, BuffValue, buffName_, reveal_);
}

void PopupNewCard::OnShowBefore() {
  UIBase::OnShowBefore();
  // Discards what an earlier showing left; cards queued before this point are lost.
  viewList.clear();
}

void PopupNewCard::Show(const std::vector<int>& cardList) {
  viewList.insert(viewList.end(), cardList.begin(), cardList.end());
  if (!viewList.empty()) ShowNext();
}

void PopupNewCard::Hide() {
  // With three cards, Show draws the first, two calls of Hide draw the others and the third call
  // closes the popup.
  if (viewList.empty()) return UIBase::Hide();
  ShowNext();
}

void PopupNewCard::ShowNext() {
  const int next = viewList.front();
  // The card leaves the queue before it is drawn, so an empty queue means that the last one is on
  // screen.
  viewList.pop_front();
  Show(next);
}

void PopupNewCard::Show(int cardIdx) const {
  SoundPlayer::PlaySound("new_card");
  reveal_->Play("Reveal");

  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  face_.Draw(card);
  CardGrade->SetText(CardLook::GradeName(card.grade));
  CardType->SetText(Localized(fmt::format("str_card_type_0{}", card.type)));
  CardTypeImg->sprite = CardLook::TypeIcon(card.type);

  spBuffObj->SetActive(card.buff_object >= 0);
  spBuffRoomIcon->sprite = CardLook::RoomIcon(card.buff_object);
  spBuffIcon->sprite = CardLook::BuffIcon(card.buff_type);
  spBuffValue->SetText(CardLook::Multiplier(card.buff_value));

  buffName_->SetText(CardLook::BonusName(card));
  BuffIcon->sprite = CardLook::BonusIcon(card);
  // A stake-out card shows an amount, taken at level 1 because the card is new; the others show a
  // percentage as a factor.
  BuffValue->SetText(card.type == Config::StakeOut
                         ? CardLook::BonusValue(card, 1)
                         : CardLook::Multiplier(BuffManager::GetCardBuff(cardIdx, -1).buffValue));
}

}  // namespace cellworks
