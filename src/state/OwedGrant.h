#pragma once

#include <memory>

#include "engine/core/BigInt.h"
#include "engine/core/Object.h"

namespace cellworks {

// One part of what a debt grants: a reward by its type, index and amount, or the mark of a quest whose reward
// has been handed out, by its order.
struct OwedGoods {
  static constexpr int kQuestMark = 0;

  int type = 0;
  int idx = 0;
  BigInt count;
};

// A claim on goods that are paid for but granted later, typically when a popup closes. It comes from
// `UserDataSystem::Owe`, which saves it with the payment. The goods are granted exactly once: by whoever
// holds a copy of the claim, by the orderly quit, or else at the next start.
class OwedGrant {
 public:
  OwedGrant() = default;

  bool Pending() const { return debt_ && debt_->grant; }
  // Grants now, unless that has happened.
  void Settle() const {
    if (const auto debt = debt_) RunOnce(debt->grant);
  }
  // Takes the debt over. True at most once, and then the caller must grant the goods itself, inside the same
  // `SaveTogether`, so that a kill keeps either the debt or the goods.
  bool Claim() const {
    if (!Pending()) return false;
    debt_->grant = nullptr;
    RunOnce(debt_->release);
    return true;
  }

 private:
  friend class UserDataSystem;
  struct Debt {
    Action grant;
    // Forgets the saved debt.
    Action release;
  };
  OwedGrant(Action grant, Action release)
      : debt_(std::make_shared<Debt>(Debt{std::move(grant), std::move(release)})) {}

  std::shared_ptr<Debt> debt_;
};

}  // namespace cellworks
