/*
 * Flies a reward's picture to its counter in two world-space legs with a pause between them, then
 * bursts. Set places and dresses the node and builds one tween sequence; its last step hands the
 * caller's callback to Arrive, which hides the pictures and has the node destroyed.
 */
#include "app/rewards/GoodsEffect.h"

#include "app/GameRoot.h"
#include "app/rewards/RewardIcons.h"
#include "app/sound/SoundPlayer.h"
#include "data/Config.h"
#include "data/GradeColors.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"

namespace cellworks {

CELLWORKS_COMPONENT(GoodsEffect);

void GoodsEffect::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, icon, animator, itemCnt, titleText, hitEffect, firstMoveTime, secondMoveTime,
                 firstEffectTime, iconIdleScale);
  CELLWORKS_BIND_OPTIONAL(fields, Bg, Frame);
}

void GoodsEffect::Set(Flight flight) {
  Node& node = GetNode();
  node.SetWorldPosition(flight.start);
  Dress(flight);
  animator->Play("Show");

  // With the default times, no delay and no text, the first leg ends at 0.5 s, the pause at 1.0 s
  // and the second leg at 2.3 s. A text adds 1.5 s to the pause.
  Sequence steps(this);
  steps.AppendInterval(flight.delay)
      .Append(MoveWorld(node, flight.middle, firstMoveTime).SetEase(Ease::InQuart))
      .AppendCallback([this] { icon->GetNode().scale = iconIdleScale; })
      .AppendInterval(firstEffectTime);
  if (!flight.viewText.empty()) {
    steps.AppendCallback([this] { animator->SetTrigger("isEvent"); }).AppendInterval(1.5f);
  }
  steps.AppendCallback([this] { animator->Play("Hide"); })
      .Append(MoveWorld(node, flight.end, secondMoveTime).SetEase(Ease::InQuart));
  // Join runs the shrinking alongside the second leg, not after it. Arrive sets the scale back to
  // 1, or a card's hit effect would play on a shrunken node.
  if (flight.goodsType == Config::Card) steps.Join(ScaleTo(node, {}, secondMoveTime).SetEase(Ease::InQuart));
  steps.AppendCallback([this, onEnd = std::move(flight.OnEnd)] { Arrive(onEnd); });
}

void GoodsEffect::Dress(const Flight& flight) const {
  hitEffect->SetActive(false);
  icon->sprite = IconOfReward(flight.goodsType, flight.goodsIdx);
  titleText->SetActive(!flight.viewText.empty());
  titleText->SetText(flight.viewText);
  itemCnt->SetText(flight.goodsCnt);
  if (flight.goodsType != Config::Card) return;
  const GradeColors colors = GradeColors::OfCard(flight.goodsIdx);
  Frame->color = colors.frame;
  Bg->color = colors.backdrop;
}

void GoodsEffect::Arrive(const Action& onEnd) const {
  Attempt([&] { Run(onEnd); });
  GetNode().SetScale(1);
  hitEffect->SetActive(true);
  hitEffect->Play();
  SoundPlayer::PlaySound("collect");
  for (const Ref<Image>& picture : {icon, Bg, Frame}) {
    if (picture) picture->SetActive(false);
  }
  // The pictures are hidden by now; the extra second leaves the hit effect time to play.
  GetNode().DestroyAfter(1);
}

}  // namespace cellworks
