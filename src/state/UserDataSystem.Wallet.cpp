/*
 * Applies gains and costs to the observable balances, mirrors spending to the HUD's copies and
 * saves the result. Each change goes through an `Add`, whose `Set` comes before the save. Money,
 * store money and hotdogs go through `SaveWallet`, which picks the normal or event twin by
 * `walletIsEvent_`, while the other currencies name their save type themselves.
 */
#include "state/UserDataSystem.h"
#include "state/Effects.h"

namespace cellworks {
namespace {

void Add(Observable<BigInt>& balance, const BigInt& change) {
  balance.Set(balance.Get() + change);
}

// The change is 64 bits wide so that a negated int always fits: a cost of -2147483648 becomes
// +2147483648, which an int cannot hold.
void Add(Observable<int>& balance, int64_t change) {
  balance.Set(state::SaturatedSum(balance.Get(), change));
}

}  // namespace

void UserDataSystem::EarnMoney(const BigInt& value) {
  // The argument may be the balance itself.
  const BigInt gain = value;  // NOLINT(performance-unnecessary-copy-initialization)
  Add(Money, gain);
  // In the event wallet a gain also counts towards the main quest, which spending does not lower.
  // The copy matters here: if a balance of 100 is passed as its own gain, the quest gets 100, not
  // the 200 that `Money` holds by now.
  if (walletIsEvent_) Add(EventMainQuestValue, gain);
  SaveWallet();
}

void UserDataSystem::ConsumMoney(const BigInt& value) {
  Add(Money, -value);
  // Copies the whole balance, so gains not shown yet appear too: with 100 shown, 50 earned since
  // and 30 spent, the HUD goes to 120.
  UIMoney.Set(Money.Get());
  SaveWallet();
}

void UserDataSystem::EarnStoreMoney(const BigInt& value) {
  Add(StoreMoney, value);
  SaveWallet();
}

void UserDataSystem::ConsumStoreMoney(const BigInt& value) {
  EarnStoreMoney(-value);
}

void UserDataSystem::EarnHotDog(int value) {
  Add(Hotdog, value);
  state::CheckBadge(NotificationCategory::EquipCardLevelupPossible);
  SaveWallet();
}

void UserDataSystem::ConsumHotDog(int value) {
  Add(Hotdog, -int64_t{value});
  UIHotdog.Set(Hotdog.Get());
  SaveWallet();
}

void UserDataSystem::EarnCash(int value) {
  Add(Cash, value);
  Save(SaveDataType::UserData);
}

void UserDataSystem::ConsumCash(int value) {
  Add(Cash, -int64_t{value});
  UICash.Set(Cash.Get());
  Save(SaveDataType::UserData);
}

void UserDataSystem::EarnMiniCoin(int value) {
  Add(MiniCoin, value);
  state::CheckBadge(NotificationCategory::AbilityLevelPossible);
  Save(SaveDataType::UserData);
}

void UserDataSystem::ConsumMiniCoin(int value) {
  // Negated in 64 bits and then narrowed, since negating the lowest int would overflow. The detour
  // through earning also checks the badge again.
  EarnMiniCoin(Saturate32(-int64_t{value}));
}

void UserDataSystem::EernRouletteCoin(const BigInt& value) {
  Add(RouletteCoin, value);
  state::CheckBadge(NotificationCategory::RoulettePossible);
  Save(SaveDataType::UserData);
}

void UserDataSystem::ConsumInGameRouletteCoin(const BigInt& value) {
  EernRouletteCoin(-value);
}

void UserDataSystem::EarnRouletteCoin(const BigInt& value) {
  Add(EvtRouletteCoin, value);
  // Event coins go to the event record whichever mode the wallet is in.
  Save(SaveDataType::EventUserData);
}

void UserDataSystem::ConsumeRouletteCoin(const BigInt& value) {
  EarnRouletteCoin(-value);
}

void UserDataSystem::RefreshUICurrency() {
  UIMoney.Set(Money.Get());
  UIHotdog.Set(Hotdog.Get());
  UICash.Set(Cash.Get());
}

void UserDataSystem::RefreshStoreMoney() {
  // A subscriber may save, and must not store the passing zero.
  SaveTogether([this] {
    const BigInt stored = StoreMoney.Get();
    StoreMoney.Set(0);
    StoreMoney.Set(stored);
  });
}

void UserDataSystem::RemoveInBusMoney() {
  // The load is emptied before it is delivered, so a subscriber that comes back here during the
  // delivery finds 0 and cannot pay it twice.
  DeliverStoreMoney(std::exchange(InBusMoney, 0));
  RefreshUICurrency();
}

void UserDataSystem::DeliverStoreMoney(const BigInt& value) {
  // Captured by value, so both steps move the same amount even if the caller passes `StoreMoney`
  // or `Money` itself.
  SaveTogether([this, value] {
    EarnMoney(value);
    ConsumStoreMoney(value);
  });
}

void UserDataSystem::SyncEventCurrencyData() {
  SyncWallet(true);
}

void UserDataSystem::SyncNormalCurrencyData() {
  SyncWallet(false);
  // `UICash` needs no update, because both modes share `Cash`.
  UIMoney.Set(Money.Get());
  UIHotdog.Set(Hotdog.Get());
}

}  // namespace cellworks
