/*
 * Does the chores beside the line: seats and levels cards, claims quests, opens chests, tends the
 * book and spins the wheels. Decisions read the game's state directly, while the acting goes
 * through taps of the Player. The chores in popups repeat a button up to a fixed limit while a
 * condition, read afresh each turn, still holds, and GetThrough clears the screen between them.
 * Seating rests on WantedCards, which weighs a room's need against what CanSpare lets the other
 * rooms give up.
 */
#include "bot/Chores.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "driver/Sight.h"
#include "engine/core/Text.h"
#include "engine/widgets/Button.h"
#include "events/EventRules.h"
#include "progress/hud/HUDQuestComponent.h"
#include "progress/quests/QuestSystem.h"
#include "progress/stages/Worlds.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "world/book/BookEntries.h"
#include "world/yard/StakeOutJailer.h"

namespace cellworks::bot {
namespace {

using Quv::Tables;

// Gems beyond these go into chests without a quest asking for it.
constexpr int kGemReserve = 150;

const Quv::CardData& CardRow(int idx) {
  return Tables::GetTable<Quv::Card>().GetData(idx);
}
Node& TopPopup() {
  return Screens().GetOpenPopupLastUI()->GetNode();
}

bool IsFulfilled(int order) {
  // A quest without a record counts as unfulfilled. The order must have a row, which IsAskedFor
  // tests before it calls this.
  const auto record = QuestSystem::RecordOf(order);
  return record && record->QvProperty.Get() >= QuestSystem::RowOf(order)->quest_value;
}

bool HasBadge(NotificationCategory category) {
  return User().CurGameNotifications().Find([=](const auto& badge) { return badge.Category == category; }) !=
         nullptr;
}

// The open rooms, and in an event its roulette.
std::vector<int> StaffedPlaces() {
  std::vector<int> places;
  for (const auto& [idx, room] : User().CurRooms()) {
    if (room.IsOpend) places.push_back(idx);
  }
  if (GameRoot::isEventMode) places.push_back(User().EvtRouletteData.RouletteIdx);
  return places;
}

std::vector<int> CardsIn(int roomIdx) {
  std::vector<int> cards;
  // Empty seats are dropped, so a position in the result is not a seat number, though the order of
  // the seats stays.
  std::ranges::copy_if(StaffOf(User(), roomIdx)->Seats(), std::back_inserter(cards),
                       [](int card) { return card > 0; });
  return cards;
}

// 0 for a card that is not seated.
int RoomOf(int cardIdx) {
  for (const int room : StaffedPlaces()) {
    if (std::ranges::count(CardsIn(room), cardIdx) > 0) return room;
  }
  return 0;
}

AutomationNeed NeedOf(int roomIdx) {
  return AutomationNeedOf(roomIdx, StaffOf(User(), roomIdx)->Level).value_or(AutomationNeed{});
}

// Only its last card, and only when the others keep it running.
bool CanSpare(int roomIdx, int cardIdx) {
  // The card must be seated in the room, so that the list is not empty. With cards 4 and 7 seated
  // in that order, only 7 can go, and only if 4 alone meets the need.
  const std::vector<int> cards = CardsIn(roomIdx);
  return cards.back() == cardIdx && NeedOf(roomIdx).IsMetBy(User(), std::span(cards).first(cards.size() - 1));
}

// The best cards that the room can have. While any room lacks its automation, none takes more than it needs.
std::vector<int> WantedCards(int roomIdx) {
  const int stage = GameRoot::CurStageIdx();
  // Each comparison adds 0 or 1, so a stage that has opened the second slot but not the third
  // gives 2 seats.
  const size_t seats = 1 + (stage >= OpenStage("jailer_2nd_slot")) + (stage >= OpenStage("jailer_3rd_slot"));
  const bool allRun =
      std::ranges::all_of(User().CurRooms(), [](const auto& room) { return User().isRoomAuto(room.first); });
  const bool askedToFill = IsAskedFor(QuestSystem::SeatedCards) || IsAskedFor(QuestSystem::SeatedCardsInRoom);
  const bool inNeed = !User().isRoomAuto(roomIdx);
  const int neededLevel = NeedOf(roomIdx).cardLevel;

  std::vector<int> cards;
  for (const ManagerData& card : User().CurManagerData()) {
    const int idx = card.ManagerIdx;
    if (CardRow(idx).type != Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).card_type) continue;
    const int home = RoomOf(idx);
    // A card seated elsewhere is a candidate only for a room in need, and only if it reaches the
    // needed level and its own room can spare it.
    if (home == 0 || home == roomIdx || (inNeed && card.ManagerLv >= neededLevel && CanSpare(home, idx))) {
      cards.push_back(idx);
    }
  }
  // Sorts the best first. Reaching the needed level counts most; then a running room prefers its
  // own cards, so with level 3 needed it keeps its level 3 card over a free one of level 7, while
  // a room in need takes the 7. Cards from other rooms come after free ones, and the last entry
  // settles ties for the card already here, which avoids pointless swaps.
  std::ranges::stable_sort(cards, std::greater(), [=](int idx) {
    const ManagerData& card = *User().GetManagerData(idx);
    return std::tuple(card.ManagerLv >= neededLevel, RoomOf(idx) == roomIdx && !inNeed,
                      RoomOf(idx) == 0 || RoomOf(idx) == roomIdx, card.ManagerLv, RoomOf(idx) == roomIdx);
  });
  // A running room keeps at least as many cards as it has: with 1 needed and 2 seated, the count
  // is 2. A room in need gets just the number it needs.
  const size_t count = allRun || askedToFill ? seats
                                             : std::max<size_t>(NeedOf(roomIdx).cardCount,
                                                                inNeed ? 0 : CardsIn(roomIdx).size());
  // The number of candidates is among the limits, so this only ever shortens the list.
  cards.resize(std::min({cards.size(), seats, count}));
  return cards;
}

Ref<ItemCard> TileOf(int cardIdx, const Node& list) {
  for (const Ref<ItemCard>& tile : list.GetAllInChildren<ItemCard>()) {
    // Null when no running tile shows the card, which callers have to test.
    if (tile->IsRunning() && tile->Idx() == cardIdx) return tile;
  }
  return nullptr;
}

void Seat(Player& player, int roomIdx) {
  const std::vector<int> wanted = WantedCards(roomIdx);
  // The order of the cards does not matter here, so a room that already has the right ones is left
  // alone without opening the popup.
  if (std::ranges::is_permutation(wanted, CardsIn(roomIdx))) return;
  if (!player.TryOpen(FormatText("Panel{0}/ManagerBtn", roomIdx), "PopupEquipCard")) return;
  // Empties the seats first, so the cards go in again in the order of WantedCards, the least
  // wanted last. CanSpare looks at just that last one.
  player.TryTap("UnEquipAllBtn");
  for (const int card : wanted) {
    // Something may have come up since the last tap, so this gets back to the popup before each
    // card. If that fails, the method returns without tapping ApplyBtn.
    if (!player.GetThrough("PopupEquipCard")) return;
    const Ref<ItemCard> tile = TileOf(card, *TopPopup().Find("listObj"));
    if (tile && player.TryTap(tile->GetNode())) player.TryTap("EquipBtn", &TopPopup());
  }
  if (player.GetThrough("PopupEquipCard")) player.TryTap("ApplyBtn");
  player.GetThrough();
}

// Of those that can be paid for: one that a room waits for, else the cheapest, unless hotdogs are being
// saved.
int NextCardToLevel() {
  std::optional<std::pair<bool, int>> bestRank;
  int best = 0;
  for (const ManagerData& card : User().CurManagerData()) {
    const auto [copies, hotdogs] = Quv::CardExtension::GetUpgradeData(card.ManagerIdx, card.ManagerLv);
    if (card.ManagerLv >= Config::MAX_MANAGER_LEVEL || card.ManagerCount < copies) continue;
    const int room = RoomOf(card.ManagerIdx);
    // The smaller pair wins and false sorts before true, so a card whose room still waits for
    // automation beats any other, and the price decides among equals.
    const std::pair rank{room == 0 || User().isRoomAuto(room), hotdogs};
    if (bestRank && rank >= *bestRank) continue;
    bestRank = rank;
    // The best rank counts even when it cannot be paid. With 30 hotdogs, a card at 50 that a room
    // waits for outranks a free one at 10, so the result is 0 and the hotdogs are saved.
    best = hotdogs <= User().Hotdog.Get() ? card.ManagerIdx : 0;
  }
  return best;
}

void LevelCards(Player& player) {
  // The next card is chosen afresh each turn, as a level changes the copies, the hotdogs and the
  // ranking. The limit of 20 ends the loop if taps succeed without changing anything.
  for (int card = 0, turns = 0; (card = NextCardToLevel()) != 0 && turns < 20; ++turns) {
    if (!player.GetThrough("PopupCardInventory") && !player.TryOpen("InvenBtn", "PopupCardInventory")) break;
    const Ref<ItemCard> tile = TileOf(card, TopPopup());
    if (!tile || !player.TryOpen(tile->GetNode(), "PopupCardUpgrade") || !player.TryTap("upgradeBtn")) break;
    player.Wait(1);
  }
  player.GetThrough();
}

// Presses a button of the popup for as long as `wanted` holds and it answers, and deals with what that opens.
void Repeat(Player& player, std::string_view popup, std::string_view button,
            const std::function<bool()>& wanted) {
  // GetThrough comes before TopPopup, so the button is looked for in the named popup and not in
  // one that covers it. The limit matters where `wanted` is constantly true.
  for (int turns = 0;
       turns < 12 && player.GetThrough(popup) && wanted() && player.TryTap(button, &TopPopup()); ++turns) {
    player.Wait(0.5);
  }
}

void OpenChests(Player& player, std::string_view button, const std::function<bool(const Node&)>& wanted) {
  if (!player.GetThrough("PopupShop")) return;
  auto buttons = sight::Locate(button, &TopPopup());
  for (int turns = 0; turns < 12 && !buttons.empty(); ++turns) {
    // The gems pick the chest, which varies the choice yet repeats in an identical run: 154 gems
    // and 3 buttons give 154 % 3 = 1, the second button. If that chest is not wanted or does not
    // open, the others are not tried.
    const Ref<Node> chest = buttons[User().Cash.Get() % buttons.size()];
    if (!chest || !wanted(*chest) || !player.TryOpen(chest, "PopupChest")) return;
    if (!player.TryTap("OneTryBtn")) return;
    player.Wait(0.5);
    if (!player.GetThrough("PopupShop")) return;
    // Located again because opening a chest can change the shop's buttons.
    buttons = sight::Locate(button, &TopPopup());
  }
}

void VisitShop(Player& player) {
  const auto wantsChest = [](const Node& /*chest*/) {
    const bool asked = IsAskedFor(QuestSystem::OpenChests) || IsAskedFor(QuestSystem::CardCopies);
    // Asked before each chest, so the lower limit of 90 ends as soon as the quest is fulfilled.
    return User().Cash.Get() >= (asked ? 90 : kGemReserve);
  };
  if (!player.TryOpen("ShopBtn", "PopupShop") || !player.TryTap("ChestTab")) return;
  Repeat(player, "PopupShop", "ADBtn", [] { return HasBadge(NotificationCategory::FreeADCardBox); });
  OpenChests(player, "KeyBtn", [](const Node& /*chest*/) { return true; });
  OpenChests(player, "CashBtn", wantsChest);
}

void VisitBook(Player& player) {
  if (!HasBadge(NotificationCategory::EarnRoomRewardPossible) || !player.TryOpen("BookObject", "PopupBook")) {
    return;
  }
  while (player.TryTap("PopupBook/PrevBtn")) player.Wait(0.4);
  // The book has been turned back to its first page, so the page and `world` advance together from
  // 1.
  for (int world = 1; world <= worlds::WorldOf(User().StageIdx.Get()); ++world) {
    for (int idx = 1; idx <= book::kCat; ++idx) {
      const auto isDue = [=] {
        const auto entry = User().GetBookData(world, idx);
        // An existing entry is due if it was not received yet or its time has run out; a missing
        // one is due if it can be installed.
        return entry ? entry->isReceive == 0 || entry->RemainTimeProperty.Get() <= 0
                     : book::CanInstall(world, idx);
      };
      // A second tap follows only if the entry is still due after the first, as one may be that
      // was just installed.
      for (int taps = 0; taps < 2 && isDue() && player.GetThrough("PopupBook"); ++taps) {
        player.TryTap(FormatText("Room_{0}/{1:D2}/Btn", world, idx));
      }
    }
    if (!player.GetThrough("PopupBook") || !player.TryTap("PopupBook/NextBtn")) return;
    player.Wait(0.4);
  }
}

void Spin(Player& player, std::string_view popup, const std::function<bool()>& affordable) {
  for (int spins = 0; spins < 6 && affordable() && player.GetThrough(popup) && player.TryTap("runBtn");
       ++spins) {
    player.TryTap("skipBtn");
    player.Wait(2);
  }
}

}  // namespace

bool IsAskedFor(int questType) {
  return std::ranges::any_of(User().CurQuestActiveOrders(), [=](int order) {
    const auto* row = QuestSystem::RowOf(order);
    // A fulfilled quest that waits to be claimed no longer asks for anything, so the bot stops
    // spending on it.
    return row && row->quest_type == questType && !IsFulfilled(order);
  });
}

bool ClaimQuests(Player& player) {
  bool claimed = false;
  for (const auto& card : Screens().HUDUIRootT().GetAllInChildren<HUDQuestComponent>()) {
    // The list is made once, but a claim can remove cards from the HUD, so each is tested again
    // before its tap.
    if (!card || !card->IsRunning() || !card->IsClaimable() || !player.TryTap(card->GetNode())) continue;
    player.Wait(0.4);
    player.GetThrough();
    claimed = true;
  }
  if (!player.TryTap("HUDQuest/nextStageBtn")) return claimed;
  player.Wait(0.4);
  player.GetThrough();
  return true;
}

void TendWardens(Player& player) {
  // Seats without staff data are passed over. This runs both before and after the levelling, since
  // new levels can change which cards a room wants or can spare.
  const auto seatAll = [&player] {
    for (const int room : StaffedPlaces()) {
      if (StaffOf(User(), room)) Seat(player, room);
    }
  };
  seatAll();
  LevelCards(player);
  seatAll();
}

void DoTheRounds(Player& player) {
  const auto boostFits = [] {
    // The whole boost of one more ad has to fit: if an ad gave 30 and the limit were 100, then 70
    // left would pass and 71 would not.
    return User().RemainBoostTimeProperty.Get() + DefineValue("2x_boost_time_per_ads") <=
           DefineValue("2x_boost_time_max");
  };
  if (boostFits() && player.TryOpen("BoostBtn", "PopupAdsTime")) {
    Repeat(player, "PopupAdsTime", "adsButton", boostFits);
  }
  player.GetThrough();
  VisitShop(player);
  player.GetThrough();
  // During an event the round ends with the boost and the shop.
  if (GameRoot::isEventMode) return;

  if (player.TryOpen("DailyPackageBtn", "PopupDailyPackage")) {
    // Nothing tells here whether an ad is left, so this goes on until the button no longer answers
    // or Repeat reaches its limit.
    Repeat(player, "PopupDailyPackage", "AdsBtn", [] { return true; });
  }
  player.GetThrough();
  VisitBook(player);
  player.GetThrough();

  const auto canSpin = [] { return HasBadge(NotificationCategory::RoulettePossible); };
  if (canSpin() && player.TryOpen("RouletteObject", "PopupRoulette")) Spin(player, "PopupRoulette", canSpin);
  player.GetThrough();

  for (const Ref<Node>& seat : sight::Locate("StakeOutJailer")) {
    const auto jailer = seat ? seat->Get<StakeOutJailer>() : nullptr;
    const auto card = jailer ? User().GetManagerData(jailer->JailerIdx()) : nullptr;
    // Taps only a jailer whose card the player has.
    if (card && player.TryTap(jailer->btnJailer->GetNode())) player.GetThrough();
  }

  const auto canLearn = [] { return HasBadge(NotificationCategory::AbilityLevelPossible); };
  if (canLearn() && player.TryOpen("SharedBtn", "PopupAbility")) {
    Repeat(player, "PopupAbility", "lvUpBtn", canLearn);
  }
  player.GetThrough();
}

void SpinEventWheel(Player& player) {
  const auto canSpin = [] {
    // The price depends on the spins already made, so Spin asks this again before each one.
    return User().EvtRouletteCoin.Get() >=
           event::SpinPrice(event::RouletteLevel(), User().EvtRouletteData.RouletteCnt);
  };
  if (canSpin() && player.TryOpen("RouletteBtn", "PopupEventRoulette")) {
    Spin(player, "PopupEventRoulette", canSpin);
  }
  player.GetThrough();
}

}  // namespace cellworks::bot
