/*
 * Plays a box being opened card by card and hands the cards over when the popup has hidden. Set or
 * ShowGranted begins a new content, and MoreOpenGacha adds further draws to it. The box goes from
 * Show to Idle, to Open on each tap and to End, with taps and finished animations driving it.
 * RandomGroupDatas holds all that this opening gave, merged by card, while RandomGroupIdxQueue
 * holds the copies still to be revealed. Cards stay owed until Grant settles them.
 */
#include "cards/draws/PopupGacha.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/services/PluginSystem.h"
#include "app/sound/SoundPlayer.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "cards/PopupNewCard.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "progress/quests/QuestSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Set knows this index and the event one below by value, and lets the cards of such a box fly off
// when it closes.
constexpr int kRewardBox = 60000;
constexpr int kEventRewardBox = 69000;
constexpr size_t kLargeDraw = 10;
constexpr float kSecondsBetweenFlights = 0.1f;

const Sprite* BoxPicture(std::string_view boxName, std::string_view state) {
  const Sprite* own = FindSprite(FormatText("Box_{0}_{1}", boxName, state));
  // A box without a picture for a state borrows the Ad one: Box_Random_Idle falls back to
  // Box_Ad_Idle.
  return own ? own : FindSprite(FormatText("Box_Ad_{0}", state));
}

}  // namespace

CELLWORKS_COMPONENT(PopupGacha);

// Keeps one entry for each card, in the order first drawn: 2 copies added to an entry of 4 make it
// 6, and a new card goes to the end.
void PopupGacha::Merge(Cards& cards, GachaData drawn) {
  const auto same = std::ranges::find(cards, drawn.ItemIdx, &GachaData::ItemIdx);
  if (same == cards.end()) return cards.push_back(drawn);
  same->ItemCnt = Saturate32(int64_t{same->ItemCnt} + drawn.ItemCnt);
}

OwedGrant PopupGacha::Owe(const Cards& cards) {
  std::vector<OwedGoods> goods;
  goods.reserve(cards.size());
  for (const GachaData& card : cards) goods.push_back({Config::Card, card.ItemIdx, card.ItemCnt});
  return GameRoot::Instance().UserData.Owe(std::move(goods));
}

int PopupGacha::RewardBox() {
  return GameRoot::isEventMode ? kEventRewardBox : kRewardBox;
}

void PopupGacha::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, boxView, Box, pushBtn, skipBtn, CardTweenAni, cardPrefab, gachaCnt, descText, Result,
                 ResultScrollRect, resultTile_, retryADBtn, retryCashBtn, retryVipBtn, retryGoodsImage,
                 retryGoodsText, oneMoreText_ad, oneMoreText_vip, adNoti);
}

void PopupGacha::OnCreate() {
  UIBase::OnCreate();
  pushBtn->Clicked.Connect(this, [this] { OnClickTab(); });
  skipBtn->Clicked.Connect(this, [this] { OnClickSkip(); });
  retryADBtn->Clicked.Connect(this, [this] { OnClickAD(); });
  retryCashBtn->Clicked.Connect(this, [this] { OnClickCash(); });
  retryVipBtn->Clicked.Connect(this, [this] { OnClickVip(); });
  boxView->Finished.Connect(this, [this](const std::string& /*state*/) { EndEvent(); });
}

void PopupGacha::Set(int chestIdx, const Cards& GachaDatas, Action MoreGacha) {
  // Settles and clears what an earlier content left. It must come before MoreAction is assigned,
  // as Grant resets that.
  Grant();
  throwGoodsEffect = chestIdx == kRewardBox || chestIdx == kEventRewardBox;
  MoreAction = std::move(MoreGacha);
  const Quv::ShopChestData* chest = Quv::Tables::GetTable<Quv::ShopChest>().Find(chestIdx);
  boxName = chest ? chest->ani : "Random";
  MoreOpenGacha(GachaDatas);

  // Read after MoreOpenGacha has filled the queue. Copies count here, not entries: cards of 4, 4
  // and 2 copies reach the limit of 10.
  const std::string caption =
      Localized(RandomGroupIdxQueue.size() >= kLargeDraw ? "str_btn_quest_reward2" : "str_one_more_chance");
  oneMoreText_ad->SetText(caption);
  oneMoreText_vip->SetText(caption);
}

void PopupGacha::MoreOpenGacha(const Cards& GachaDatas) {
  // Owed before anything is shown, so the cards do not depend on the player watching to the end.
  owed_.push_back(Owe(GachaDatas));
  RandomGroupIdxQueue.clear();
  for (const GachaData& card : GachaDatas) {
    const size_t known = RandomGroupDatas.size();
    Merge(RandomGroupDatas, card);
    // A card is new if this opening had not listed it and the player has no record of it. The
    // first test is needed because cards are settled late: card 7 drawn again in a retry still has
    // no record, but the list does not grow, so it is not announced twice.
    if (RandomGroupDatas.size() > known && !GameRoot::Instance().UserData.GetManagerData(card.ItemIdx)) {
      newCardIdx.push_back(card.ItemIdx);
    }
    // One queue entry for each copy, as every tap reveals one. A negative count would turn into a
    // huge unsigned number, hence the floor of 0.
    RandomGroupIdxQueue.insert(RandomGroupIdxQueue.end(), std::max(card.ItemCnt, 0), card.ItemIdx);
  }
  ShowTiles();

  skipBtn->SetActive(true);
  descText->SetActive(true);
  Result->SetActive(false);
  CardTweenAni->SetActive(false);
  ChangeAni(BoxState::Show);
  QuestSystem::CheckQuestNoti(Config::QuestNotiType::Gacha);
}

// Goes straight to the result for cards the player already has. Nothing is owed here, or they
// would be given twice.
void PopupGacha::ShowGranted(const Cards& GachaDatas) {
  Grant();
  throwGoodsEffect = false;
  boxName = "Random";
  RandomGroupDatas = GachaDatas;
  RandomGroupIdxQueue.clear();
  // The copies were counted in already, so each tile tells how many the draw gave.
  const auto tiles = ShowTiles();
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetGachaStyle(RandomGroupDatas[i].ItemCnt);
  ChangeAni(BoxState::End);
  ShowResult();
  SetRetryType(false, -1);
}

std::span<const Ref<ItemCard>> PopupGacha::ShowTiles() {
  const auto tiles = cachedItemCards.Show(RandomGroupDatas.size(), resultTile_, ResultScrollRect->Content());
  // Tile i belongs to RandomGroupDatas[i]; the count-up and the flights on closing rely on that
  // order.
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->Init(RandomGroupDatas[i].ItemIdx, false);
  return tiles;
}

// The box takes no taps until the new state has played out.
void PopupGacha::ChangeAni(BoxState state) {
  // Indexed by the state's number, so the names must keep the order of BoxState.
  constexpr std::string_view kNames[] = {"Show", "Idle", "Open", "End"};
  const std::string_view name = kNames[static_cast<int>(state)];
  // Set before the animation plays, because EndEvent goes by boxState to tell what has finished.
  boxState = state;
  ClickAble = state == BoxState::Idle;
  gachaCnt->SetText(std::to_string(RandomGroupIdxQueue.size()));
  Box->sprite = BoxPicture(boxName, name);
  boxView->Play(name);
}

// Show moves on to Idle by itself. Open stays as it is and just accepts the next tap; the other
// states need nothing.
void PopupGacha::EndEvent() {
  if (boxState == BoxState::Show) ChangeAni(BoxState::Idle);
  if (boxState == BoxState::Open) ClickAble = true;
}

void PopupGacha::OnClickTab() {
  if (ClickAble) OpenCard();
}

void PopupGacha::OpenCard() {
  // With three copies, three taps reveal them and the fourth leads to the result.
  if (RandomGroupIdxQueue.empty()) return OnClickSkip();
  SoundPlayer::PlaySound("get_card");
  CardTweenAni->SetActive(true);
  CardTweenAni->Play("Reveal");
  cardPrefab->Init(RandomGroupIdxQueue.front(), false);
  cardPrefab->SetGachaStyle(1);
  // Removed before ChangeAni, so the counter shows what is left: 2 after the first of three.
  RandomGroupIdxQueue.pop_front();
  ChangeAni(BoxState::Open);
}

void PopupGacha::OnClickSkip() {
  RandomGroupIdxQueue.clear();
  ChangeAni(BoxState::End);
  ShowResult();
  if (newCardIdx.empty()) return CountUpCopies();
  // New cards are introduced first, and the tiles count up after that popup closes. The exchange
  // empties the list, so a retry does not introduce the same cards again.
  Screens().OpenUI<PopupNewCard>(
      this, [cards = std::exchange(newCardIdx, {})](PopupNewCard& popup) { popup.Show(cards); },
      Guard(opening_, [this] { CountUpCopies(); }));
}

void PopupGacha::ShowResult() const {
  skipBtn->SetActive(false);
  descText->SetActive(false);
  CardTweenAni->SetActive(false);
  Result->SetActive(true);

  // A short list stands in the middle of its area rather than at the top.
  Node& view = ResultScrollRect->GetNode();
  Node& list = ResultScrollRect->Content();
  // The list's height is current only after arranging. A list 300 high in an area of 500 makes the
  // view 300; one of 800 is cut to 500 and scrolls.
  list.Get<Layout>()->Arrange();
  view.SetSize({view.Size().x, std::min(list.Size().y, view.Parent()->Size().y)});
  ResultScrollRect->SetNormalizedPosition(1);
}

void PopupGacha::CountUpCopies() const {
  const auto tiles = cachedItemCards.Shown();
  for (size_t i = 0; i < RandomGroupDatas.size(); ++i) tiles[i]->StartGachaAni(RandomGroupDatas[i].ItemCnt);
}

// Runs while tiles and list still stand, as OnHideAfter clears the list. Flights start 0.1 seconds
// apart, the third at 0.2, and are for show: the cards themselves come from Grant.
void PopupGacha::OnHideBefore() {
  opening_.Clear();
  if (adNoti->IsActive()) GameRoot::Instance().PluginSystem.ADProp.ShowInterstitialAD();
  if (!throwGoodsEffect) return;
  const auto tiles = cachedItemCards.Shown();
  float delay = 0;
  for (size_t i = 0; i < RandomGroupDatas.size(); ++i, delay += kSecondsBetweenFlights) {
    const auto [cardIdx, copies] = RandomGroupDatas[i];
    // With an end action, the flight grants nothing.
    UtilityVellory::PlayGoodsEffect(
        tiles[i]->GetNode().WorldPosition(), Config::Card, cardIdx, copies, [] {}, delay);
  }
}

void PopupGacha::OnHideAfter() {
  Grant();
  UIBase::OnHideAfter();
}

// Ends one content, whether another follows or the popup has hidden. The exchange empties owed_
// before settling, so a second call finds nothing left to hand over.
void PopupGacha::Grant() {
  opening_.Clear();
  RandomGroupDatas.clear();
  newCardIdx.clear();
  MoreAction = nullptr;
  for (const OwedGrant& cards : std::exchange(owed_, {})) cards.Settle();
}

}  // namespace cellworks
