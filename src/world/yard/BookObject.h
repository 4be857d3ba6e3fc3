#pragma once

#include "engine/core/Observable.h"
#include "engine/scene/Node.h"

namespace cellworks {

// The collection book in the yard. It opens the book, and raises its badge and the arrow when coins are
// ready.
class BookObject : public Component {
 public:
  // Watches the entries that are cooling down; to be called whenever one has begun to.
  void StartReddotTimer();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnStart() override { StartReddotTimer(); }

 private:
  static void OnClickOpenBook();
  void UpdateRemainTime(int time);

  Ref<Node> Reddot;
  Subscriptions disposables;
};

}  // namespace cellworks
