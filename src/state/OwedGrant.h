#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace cellworks {

// A claim on goods that are paid for but granted later, typically when a popup closes. It comes from
// `UserDataSystem::Owe`. The goods are granted exactly once: by whoever holds a copy of the claim, or else by
// the orderly quit.
class OwedGrant {
 public:
  OwedGrant() = default;

  bool Pending() const { return grant_ && *grant_; }
  // Grants now, unless that has happened.
  void Settle() const {
    if (const auto grant = grant_) RunOnce(*grant);
  }
  // Takes the debt over. True at most once, and then the caller must grant the goods itself.
  bool Claim() const { return grant_ && std::exchange(*grant_, nullptr) != nullptr; }

 private:
  friend class UserDataSystem;
  explicit OwedGrant(Action grant) : grant_(std::make_shared<Action>(std::move(grant))) {}

  std::shared_ptr<Action> grant_;
};

}  // namespace cellworks
