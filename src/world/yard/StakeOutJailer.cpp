/*
 * Draws the seat of a card, owned or not, and pays out what the card has produced. Set stores the
 * card, and SetData rebuilds the seat from the player's data, including the subscription that
 * drives the ring. The value it listens to counts the seconds elapsed, in spite of its name, so
 * the ring grows with it. A tap goes by the ring's fill, which UpdateCoolTime keeps between 0 and
 * 1.
 */
#include "world/yard/StakeOutJailer.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/animation/SpriteAnimatorComponent.h"
#include "cards/detail/PopupCardUpgrade.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "guidance/badges/GameNotificationComponent.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr float kReadyHue = 180;

const Quv::CardUpgrade_ProduceData& ProductionOf(int cardIdx) {
  return Quv::Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(cardIdx);
}

}  // namespace

CELLWORKS_COMPONENT(StakeOutJailer);

void StakeOutJailer::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, btnJailer, JailerAnim, emptyJailer, coolTime, RewardIcon, RewardValue, coolTimeObj,
                 effect, effectTrans, scrollTrans);
}

void StakeOutJailer::OnCreate() {
  btnJailer->Clicked.Connect(this, [this] { OnClick_Jailer(); });
}

void StakeOutJailer::Set(int idx) {
  jailerIdx = idx;
  SetData();
}

void StakeOutJailer::SetData() {
  effect->SetActive(false);
  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(jailerIdx);
  if (card.type != Config::StakeOut) return;

  const auto owned = GameRoot::Instance().UserData.GetManagerData(jailerIdx);
  const bool isOwned = static_cast<bool>(owned);
  // Dropped before the ownership check, so that a redraw neither subscribes twice nor leaves the
  // seat following an earlier card.
  timer_.Clear();
  btnJailer->SetEnabled(isOwned);
  JailerAnim->SetActive(isOwned);
  coolTimeObj->SetActive(isOwned);
  emptyJailer->SetActive(!isOwned);
  if (!isOwned) {
    emptyJailer->sprite = Config::GetDynamicIcon("Dynamic_" + card.img);
    emptyJailer->SetNativeSize();
    return;
  }

  const auto& production = ProductionOf(jailerIdx);
  // UpdateCoolTime divides by this time, so a card with 0 gets no subscription.
  if (production.time > 0) {
    owned->RemainTimeProperty.Subscribe(timer_, [this](int elapsed) { UpdateCoolTime(elapsed); });
  } else {
    log::Warn("Stake-out card {} has no production time", jailerIdx);
  }
  curRewardValue = Quv::CardExtension::GetProduceAmount(jailerIdx, owned->ManagerLv);
  RewardIcon->sprite = Config::GetRewardIcon(production.reward_type, production.reward_idx);
  RewardValue->SetText(std::to_string(curRewardValue));
  JailerAnim->PlayCard(card.img);
  GetNode().GetInChildren<GameNotificationComponent>()->SetRefIndex(
      NotificationCategory::StakeoutCardLevelupPossible, jailerIdx, -1);
}

void StakeOutJailer::UpdateCoolTime(int elapsedSeconds) const {
  // With a production time of 600, 150 seconds give 0.25; 900 give 1.5, which changes the hue and
  // is cut to a fill of 1.
  const float ratio = static_cast<float>(elapsedSeconds) / static_cast<float>(ProductionOf(jailerIdx).time);
  coolTime->hue = ratio >= 1 ? kReadyHue : 0;
  coolTime->fill = std::clamp(ratio, 0.0f, 1.0f);
}

void StakeOutJailer::OnClick_Jailer() {
  if (coolTime->fill < 1) return PopupCardUpgrade::Open(jailerIdx, this, {});
  GameRoot::Instance().UserData.EarnStackOutReward(jailerIdx, [this] {
    // Empties the ring at once instead of at the next tick, so that another tap opens the card.
    UpdateCoolTime(0);
    const auto& production = ProductionOf(jailerIdx);
    UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), production.reward_type, production.reward_idx,
                                    curRewardValue,
                                    [] { GameRoot::Instance().UserData.RefreshUICurrency(); });
  });
}

void StakeOutJailer::PlayAni(int order) {
  Node& holder = *JailerAnim->GetNode().Parent();
  // Flattened now and not within the sequence, so the figure stays unseen while it waits its turn.
  // Order 2 waits 1 second, grows for 0.5, holds for 1 and shrinks the effect for 0.3, which makes
  // 2.8 in all.
  holder.scale = {1, 0};
  effect->SetActive(true);
  Sequence(this)
      .AppendInterval(static_cast<float>(order) * 0.5f)
      .Append(ScaleTo(holder, {1, 1}, 0.5f).SetEase(Ease::OutBounce))
      .AppendInterval(1)
      .Append(ScaleTo(effect, {0, 0}, 0.3f))
      .AppendCallback([this] {
        effect->SetActive(false);
        // The shrink left the scale at 0; without this the next call would show no effect.
        effect->SetScale(1);
      });
}

}  // namespace cellworks
