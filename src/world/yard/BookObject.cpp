/*
 * Opens the book on a tap and watches the cool-downs until one runs out, then has the alerts
 * rechecked.
 */
#include "world/yard/BookObject.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/book/BookEntries.h"
#include "world/book/PopupBook.h"

namespace cellworks {

CELLWORKS_COMPONENT(BookObject);

void BookObject::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Reddot);
}

void BookObject::OnCreate() {
  GetNode().Get<Button>()->Clicked.Connect(this, [] { OnClickOpenBook(); });
}

void BookObject::OnClickOpenBook() {
  Screens().OpenUI<PopupBook>();
}

void BookObject::StartReddotTimer() {
  // Dropped first, so that a repeated call does not subscribe twice to the same entry.
  disposables.Clear();
  for (BookData& entry : GameRoot::Instance().UserData.BookData) {
    // After a load the count-downs have not been ticked yet.
    entry.RefreshRemainTime(TimeSystem::GetCurTime());
    if (entry.RemainTimeProperty.Get() > 0) {
      entry.RemainTimeProperty.Subscribe(disposables, [this](int time) { UpdateRemainTime(time); });
    }
  }
}

void BookObject::UpdateRemainTime(int time) {
  // 0 does not count yet: only a value below it triggers the recheck, and none is made while the
  // badge is on.
  if (time >= 0 || Reddot->IsActive()) return;
  book::RecheckAlerts();
  // Ends the watch on every entry until StartReddotTimer is called again.
  disposables.Clear();
}

}  // namespace cellworks
