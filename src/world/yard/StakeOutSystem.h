#pragma once

#include <array>
#include <vector>

#include "engine/core/Observable.h"
#include "engine/core/Task.h"
#include "engine/templates/Template.h"

namespace cellworks {

class StakeOutJailer;

// Builds the yard's seats of the stake-out cards, one for each in table order, and keeps their timers. It
// works in the normal game only. A card without a seat is passed over.
class StakeOutSystem : public Object {
 public:
  // After the stage has been built; the seats arrive in a later frame.
  void Init();
  // Before the stage is torn down.
  void SetReloadReady();
  void Update() const;

  // Redraws the seat of a card, or every seat for -1.
  void RefreshManagers(int idx = -1) const;
  // Takes the player to the seats and pops in these newly obtained cards.
  void ShowStackOutJailerAni(std::vector<int> jailers);
  // The anchors of the level-up balloon and of its toast; none when the card has no seat.
  std::array<Ref<Node>, 2> GetJailerEffectTrans(int jaler) const;
  // The first seat whose card is owned, or none.
  Ref<Node> GetOwnManager() const;

 private:
  void LoadCompJailer(Template seat);
  Ref<StakeOutJailer> SeatOf(int cardIdx) const;
  Task Introduce(std::vector<int> jailers) const;

  std::vector<Ref<StakeOutJailer>> JailerObjs;
  Subscriptions load_;
};

}  // namespace cellworks
