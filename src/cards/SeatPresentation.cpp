/*
 * Presents new or upgraded cards where they work: it scrolls to the place, pops seats in and
 * raises a balloon whose steps show toasts. Rooms and the roulette share Workplace and end in
 * PlayBalloon, while the stake-out yard builds its own balloon. The presenting flag is set at the
 * start and must be cleared on each way out, which the balloon's end callback does, or PlayBalloon
 * itself if the place has gone.
 */
#include "cards/SeatPresentation.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "cards/CardLook.h"
#include "cards/CardProgress.h"
#include "data/CardExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/widgets/Image.h"
#include "events/roulette/Event_Roulette.h"
#include "state/RoomLevels.h"
#include "state/records/RoomRecords.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks::SeatPresentation {
namespace {

using Quv::Tables;

constexpr float kRoomSecondsPerSeat = 0.4f;
constexpr float kRouletteSecondsPerSeat = 0.6f;

// A room or the event roulette, as it stands on the map.
class Workplace {
 public:
  // The type of the row decides which reference is looked up; the other stays empty. Both are
  // empty when the place is not on the map.
  explicit Workplace(int roomIdx) : info(&Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx)) {
    const InGameBase& game = InGameBase::Instance();
    if (IsRoulette()) {
      roulette_ = game.GetRoulette();
    } else {
      room_ = game.GetPrisonRoomByIdx(roomIdx);
    }
  }

  bool IsRoulette() const { return info->type == Config::E_ROULETTE_ROOM; }
  // Delayed callbacks hold copies of a Workplace, so they ask this again before they touch the
  // room or roulette.
  bool IsOnMap() const { return room_ || roulette_; }
  // Needs IsOnMap, as do the seat methods below: they use the reference without a check.
  Node& BalloonAnchor() const { return IsRoulette() ? *roulette_->notiTrans : room_->getNotiTrans(); }
  // The stage may have been rebuilt since the balloon began.
  void ShowToast(const std::string& text) const {
    if (!IsOnMap()) return;
    InGameBase::Instance().ShowSmallToast(text,
                                          IsRoulette() ? *roulette_->scrollTrans : room_->getScrollTrans());
  }

  void ScrollTo() const {
    const InGameBase& game = InGameBase::Instance();
    IsRoulette() ? game.GotoRoulette() : game.GotoRoom(info->idx);
  }
  void RefreshSeats() const { IsRoulette() ? roulette_->EquipJailer() : room_->equipManager(); }
  void EnableSeats(bool enabled) const {
    IsRoulette() ? roulette_->JailerEnabled(enabled) : room_->JailerEnabled(enabled);
  }
  void PopIn(int seat, int order) const {
    IsRoulette() ? roulette_->PlayEquipJailer(seat, order) : room_->PlayEquipJailer(seat, order);
  }

  const Quv::RoomInfoData* info;

 private:
  Ref<PrisonRoom> room_;
  Ref<Event_Roulette> roulette_;
};

struct SeatBuffs {
  std::vector<Config::buffInfo> normal;
  std::vector<Config::buffInfo> special;
};

SeatBuffs BuffsOf(const Workplace& place) {
  SeatBuffs buffs;
  for (const int card : StaffOf(GameRoot::Instance().UserData, place.info->idx)->Seats()) {
    // A seat with 0 or less has no card and adds no buff.
    if (card <= 0) continue;
    buffs.normal.push_back(BuffManager::GetCardBuff(card, -1));
    // The special list stays empty for the roulette, so PlayBalloon adds no second entry for it.
    if (!place.IsRoulette()) {
      buffs.special.push_back(BuffManager::GetEquipCardSpecialBuff(place.info->idx, card));
    }
  }
  return buffs;
}

InGameBase::BalloonStep BuffToast(const Workplace& place, std::string_view textKey, Config::buffInfo buff) {
  const std::string name = Localized(Tables::GetTable<Quv::BuffInfo>().GetData(buff.buffType).name);
  const bool isBusLoad = place.info->type == Config::E_END_ROOM && buff.buffType == Config::Increase_Value;
  // The step runs after this function has returned, so it owns its copy of the place and the
  // finished text.
  return [place, isBusLoad,
          text = Localized(textKey, name, CardLook::Factor(buff.buffValue))](const Ref<Image>& icon) {
    if (icon && isBusLoad) icon->sprite = Config::GetDynamicIcon(Config::BusMoneyIconName);
    place.ShowToast(text);
  };
}

void PlayBalloon(const Workplace& place, const SeatBuffs& seats, bool setAuto) {
  InGameBase& game = InGameBase::Instance();
  // After the wait in PresentNewcomers the place may be gone. The flag was set before the wait,
  // and without this line nothing here would clear it.
  if (!place.IsOnMap()) return game.SetPresenting(false);

  // Entries and steps grow in step, so a buff and its toast share an index. The automation toast
  // comes last and has no entry.
  std::vector entries{Combine(seats.normal)};
  std::vector steps{BuffToast(place, "str_officer_hire_text_2", entries.front())};
  if (const Config::buffInfo special = Combine(seats.special); special.buffType != Config::None) {
    entries.push_back(special);
    steps.push_back(BuffToast(place, "str_officer_hire_text_3", special));
  }
  if (setAuto) {
    steps.emplace_back([place](const Ref<Image>& /*icon*/) {
      place.ShowToast(Localized("str_officer_hire_text_1", Localized(place.info->name)));
    });
  }
  game.ShowEffectUpBalloon(place.BalloonAnchor(), setAuto ? Localized("str_automate_short") : "",
                           std::move(entries), std::move(steps), [&game, place] {
                             // The flag is cleared even if the place has gone; only the seats,
                             // which PresentLevelUp disabled, depend on it still being there.
                             game.SetPresenting(false);
                             if (place.IsOnMap()) place.EnableSeats(true);
                           });
}

void PresentNewcomers(const Workplace& place, bool setAuto, const std::vector<int>& seats,
                      float secondsPerSeat) {
  // Leaves before the flag is set, so there is nothing to undo.
  if (!place.IsOnMap()) return;
  InGameBase& game = InGameBase::Instance();
  place.ScrollTo();
  game.SetPresenting(true, place.info->idx);

  int order = 0;
  for (const int seat : seats) place.PopIn(seat, order++);
  // Three new seats in a room wait 3 * 0.4 = 1.2 s, so the balloon follows the last seat; at the
  // roulette it is 1.8 s.
  const float wait = static_cast<float>(order) * secondsPerSeat;
  // BuffsOf runs now, not after the wait, so the balloon describes the seats as they are when the
  // presentation starts.
  After(game, wait, [place, buffs = BuffsOf(place), setAuto] { PlayBalloon(place, buffs, setAuto); });
}

// Callers check IsOnMap first, because EnableSeats relies on it. The seats stay disabled until the
// balloon ends.
void PresentLevelUp(const Workplace& place, const SeatBuffs& buffs, bool setAuto) {
  place.EnableSeats(false);
  InGameBase::Instance().SetPresenting(true);
  place.ScrollTo();
  PlayBalloon(place, buffs, setAuto);
}

}  // namespace

Config::buffInfo Combine(std::span<const Config::buffInfo> seats) {
  // Multiplies percentages: 150 and 200 give 100 * 150 * 200 / 10000 = 300, which is x3. Dividing
  // once at the end avoids rounding at every seat, and the result is saturated to 32 bits only
  // then.
  BigInt product = 100;
  BigInt divisor = 1;
  for (const Config::buffInfo& buff : seats) {
    if (buff.buffType == Config::None) continue;
    product *= buff.buffValue;
    divisor *= 100;
  }
  // The first element names the result, so order matters for the type but not for the value. An
  // empty span gives None with 100.
  return {seats.empty() ? Config::None : seats.front().buffType, Saturate32(product / divisor)};
}

void RefreshSeats(int roomIdx) {
  if (const Workplace place(roomIdx); place.IsOnMap()) place.RefreshSeats();
}

void PlayEquipAni(int roomIdx, bool setAuto, const std::vector<int>& aniJailer) {
  PresentNewcomers(Workplace(roomIdx), setAuto, aniJailer, kRoomSecondsPerSeat);
}

void PlayRouletteEquipAni(int roomIdx, bool setAuto, const std::vector<int>& aniJailer) {
  PresentNewcomers(Workplace(roomIdx), setAuto, aniJailer, kRouletteSecondsPerSeat);
}

void PlayLevelUpAni(int roomIdx, bool setAuto) {
  if (const Workplace place(roomIdx); place.IsOnMap()) PresentLevelUp(place, BuffsOf(place), setAuto);
}

void PlayRouletteLevelUpAni(int roomIdx, bool setAuto) {
  const Workplace place(roomIdx);
  if (!place.IsOnMap()) return;
  // Combine takes its type from the front, so the reversal below changes the name in the balloon
  // and leaves the product alone.
  SeatBuffs buffs = BuffsOf(place);
  // Here the entry is named after the last seat.
  std::ranges::reverse(buffs.normal);
  PresentLevelUp(place, buffs, setAuto);
}

void PlayStakeOutLevelUpAni(int cardIdx) {
  const StakeOutSystem& stakeOut = GameRoot::Instance().StakeOutSystem;
  // Comes before the check of the anchors, so the managers are refreshed even when no balloon can
  // be shown.
  stakeOut.RefreshManagers(cardIdx);
  const std::array<Ref<Node>, 2> anchors = stakeOut.GetJailerEffectTrans(cardIdx);
  if (!anchors[0] || !anchors[1]) return;

  const auto cards = Tables::GetTable<Quv::Card>().Where(&Quv::CardData::type, Config::StakeOut);
  // The seat is the card's position among the stake-out cards: if these are 11, 14 and 17, card 14
  // has seat 1.
  const auto seat = std::ranges::find(cards, cardIdx, &Quv::CardData::idx) - cards.begin();
  const auto& produce = Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(cardIdx);
  // The level is read from the player's record, so it must have been raised before this call for
  // the new amount to appear.
  const int reward = Quv::CardExtension::GetProduceAmount(cardIdx, CardProgress::Of(cardIdx).level);

  InGameBase& game = InGameBase::Instance();
  game.SetPresenting(true);
  game.GotoStakeOutJailer(static_cast<int>(seat));
  const auto toast = [&game, anchor = anchors[1], reward](const Ref<Image>& /*icon*/) {
    game.ShowSmallToast(Localized("str_desc_buff_4", reward), *anchor);
  };
  game.ShowEffectUpBalloon(*anchors[0], produce.reward_type, produce.reward_idx, reward, toast,
                           [&game] { game.SetPresenting(false); });
}

}  // namespace cellworks::SeatPresentation
