/*
 * Draws the chest section of the shop and gives out its free chest. `Follow` runs on enable, draws
 * the list and subscribes to the item records, their counts and the free chest's countdown; a
 * change to the set of records runs it again from the start. Each `RandomBox` shows one chest and
 * opens its detail popup. Taking the free chest restarts the wait, draws the prize and records it
 * as owed in one save, and the gacha popup claims that debt when it loads.
 */
#include "shop/sections/ShopComponentRandomBox.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "cards/draws/PopupChest.h"
#include "cards/draws/PopupGacha.h"
#include "data/LocalizeExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "data/rows/ShopRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "progress/quests/QuestSystem.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/Bonus.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(RandomBox);
CELLWORKS_COMPONENT(ShopComponentRandomBox);

namespace {

constexpr int kFirstFreeChest = 60001;
constexpr int kFirstEventFreeChest = 69001;

// A kind of key without a record counts as none held.
int KeysHeld(int keyIdx) {
  const Ref<ItemData> keys = GameRoot::Instance().UserData.GetItemData(keyIdx);
  return keys ? keys->CountProperty.Get() : 0;
}

// Oldest first.
std::vector<int> NewestChests(size_t count) {
  std::vector<std::pair<int, int>> open;
  for (const Quv::ShopChestData& chest : Quv::Tables::GetTable<Quv::ShopChest>().DataList()) {
    if (chest.start_stage <= GameRoot::CurStageIdx()) open.emplace_back(chest.start_stage, chest.idx);
  }
  // Orders by start stage and then by index, so chests that open at the same stage keep a fixed
  // order.
  std::ranges::sort(open);
  std::vector<int> newest;
  // Starts so that the last `count` entries remain: nine open chests for six places start at index
  // 3, four start at 0. Without the `min`, 4 - 6 would wrap round, as `size_t` is unsigned, and
  // the loop would add nothing.
  for (size_t i = open.size() - std::min(count, open.size()); i < open.size(); ++i) {
    newest.push_back(open[i].second);
  }
  return newest;
}

bool IsFreeChestReady() {
  // The countdown has to fall below zero: at exactly 0 seconds the chest is not ready yet.
  // `UpdateADText` draws by the same limit.
  return GameRoot::Instance().ShopSystem.FreeChestSecondsLeft() < 0;
}

}  // namespace

void RandomBox::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, BoxImg, BoxName, CashBtn, CashText, KeyBtn, KeyIcon, KeyText);
  CELLWORKS_BIND_OPTIONAL(fields, ADBtn, ADIcon, TimeText);
}

void RandomBox::OnCreate() {
  const auto openDetail = [this] { OnClickBox(); };
  CashBtn->Clicked.Connect(this, openDetail);
  KeyBtn->Clicked.Connect(this, openDetail);
}

void RandomBox::OnClickBox() {
  Screens().OpenUI<PopupChest>(this, [this](PopupChest& popup) { popup.Set(TableIdx); });
}

void RandomBox::Set(int chestIdx) {
  TableIdx = chestIdx;
  const Quv::ShopChestData& chest = Quv::Tables::GetTable<Quv::ShopChest>().GetData(chestIdx);
  BoxName->SetText(Localized(chest.name));
  BoxImg->sprite = Config::GetShopIcon(chest.img);

  // A `price_idx` of 0 means a chest without a price, which shows neither the gem nor the key
  // button and leaves their texts alone.
  const bool isPriced = chest.price_idx != 0;
  const int keys = KeysHeld(chest.price_idx);
  CashBtn->SetActive(isPriced && keys <= 0);
  KeyBtn->SetActive(isPriced && keys > 0);
  if (!isPriced) return;
  CashText->SetText(std::to_string(chest.gem_price));
  KeyIcon->sprite = Config::GetRewardIcon(Config::Item, chest.price_idx);
  // With 1 key held and a price of 10 this reads 1/10, the slash and the price in white.
  KeyText->SetText(fmt::format("{}<color=#ffffff>/{}", keys, chest.price_value));
}

void ShopComponentRandomBox::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, boxList, NormalKeyText, GoldKeyText, TypeKeyText, VipBtn);
}

void ShopComponentRandomBox::OnCreate() {
  // Reads the first place's chest at the press and not here, because `DrawChestList` fills it in
  // later and may change it.
  const auto takeFree = [this] { OnClickBoxAD(boxList[0]->TableIdx); };
  boxList[0]->ADBtn->Clicked.Connect(this, takeFree);
  VipBtn->Clicked.Connect(this, takeFree);
}

void ShopComponentRandomBox::OnDisable() {
  // Both groups go, so neither a redraw nor the callback of a pending ad reaches a disabled
  // section; `OnEnable` rebuilds the first group.
  disposables.Clear();
  pendingAd_.Clear();
}

// Records come and go with the mode, a restore or the first key of a kind, so nothing is bound for good.
void ShopComponentRandomBox::Follow() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // Cleared first, so that running again replaces the subscriptions instead of adding a second set
  // that would draw twice.
  disposables.Clear();
  DrawChestList();
  user.CurItemData().Changed.Connect(disposables, [this] { Follow(); });
  for (const ItemData& item : user.CurItemData()) {
    item.CountProperty.OnChange(disposables, [this] { DrawChestList(); });
  }
  user.CurShopData().randomCardData->FBRemainTimeProperty.Subscribe(disposables,
                                                                    [this](int left) { UpdateADText(left); });
}

void ShopComponentRandomBox::SetKeyCntView(int keyIdx, Label& keyValueText) {
  keyValueText.SetText(std::to_string(KeysHeld(keyIdx)));
}

void ShopComponentRandomBox::DrawChestList() const {
  SetKeyCntView(Config::NORMAL_KEY_ITEM_IDX, *NormalKeyText);
  SetKeyCntView(Config::GOLD_KEY_ITEM_IDX, *GoldKeyText);
  SetKeyCntView(Config::TYPE_KEY_ITEM_IDX, *TypeKeyText);
  const std::vector<int> chests = NewestChests(boxList.size());
  for (size_t i = 0; i < boxList.size(); ++i) {
    // With fewer open chests than places, the places left over are hidden and not filled.
    boxList[i]->SetActive(i < chests.size());
    if (i < chests.size()) boxList[i]->Set(chests[i]);
  }
}

// While the wait runs, the time shows and the ad button cannot be pressed. Once it is over, the ad
// icon shows and the button works, except that a VIP gets `VipBtn` in its place.
void ShopComponentRandomBox::UpdateADText(int remainTime) const {
  const RandomBox& box = *boxList[0];
  const bool isReady = remainTime < 0;
  const bool skipsAd = isReady && GameRoot::Instance().ShopSystem.VIP;
  box.TimeText->SetActive(!isReady);
  if (!isReady) box.TimeText->SetText(Quv::Utility::GetTimeStringFormattingShort(remainTime));
  box.ADIcon->SetActive(isReady);
  box.ADBtn->SetInteractable(isReady);
  box.ADBtn->SetActive(!skipsAd);
  VipBtn->SetActive(skipsAd);
}

void ShopComponentRandomBox::OnClickBoxAD(int boxIdx) {
  // Tested before the ad, so that nobody watches one for a chest that is not ready.
  if (IsFreeChestReady()) bonus::WatchAd(pendingAd_, "chest_4h", [this, boxIdx] { TakeFreeChest(boxIdx); });
}

void ShopComponentRandomBox::OnClickVip() {
  TakeFreeChest(GameRoot::isEventMode ? kFirstEventFreeChest : kFirstFreeChest);
}

void ShopComponentRandomBox::TakeFreeChest(int boxIdx) {
  // Tested again, because `OnClickVip` comes here directly and the chest may have been taken while
  // an ad ran.
  if (!IsFreeChestReady()) return;
  GameRoot& root = GameRoot::Instance();
  PopupGacha::GachaData card;
  OwedGrant owed;
  root.UserData.SaveTogether([&] {
    root.UserData.CurShopData().randomCardData->freeBoxTime = TimeSystem::GetCurTime();
    root.UserData.SaveCur(SaveDataType::RandomCardData);
    root.ShopSystem.RefreshCountDowns();

    // The prize is drawn and owed before the popup loads, in the save that restarts the wait, so
    // quitting in between neither loses it nor allows a second draw.
    const auto prize = Quv::RandomGroupExtension::DrawPrize(
        Quv::Tables::GetTable<Quv::ShopChest>().GetData(boxIdx).random_group);
    card = {prize.reward_idx, Saturate32(prize.reward_value)};
    QuestSystem::AddActiveQuestValue(QuestSystem::OpenChests, 1, false);
    // The box takes the debt over once it has loaded.
    owed = PopupGacha::Owe({card});
  });
  Screens().OpenUI<PopupGacha>(root, [=](PopupGacha& popup) {
    GameRoot::Instance().UserData.SaveTogether([&] {
      if (!owed.Claim()) return;
      popup.Set(boxIdx, {card}, {});
      popup.SetRetryType(false, -1);
    });
  });
}

}  // namespace cellworks
