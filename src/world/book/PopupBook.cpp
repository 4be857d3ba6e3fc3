/*
 * Shows the collection book, pays out what its entries have earned and opens the popup that
 * installs new ones. Pages load one after another from `OnCreate` on; each showing waits for them,
 * draws them all and jumps to the chosen world. `selectWorld`, counted from 1, is shared by the
 * title, progress, arrows, red dots and clicks, and `SetCurWorld` redraws the book for it. A new
 * entry in the book data leads back to `SetCurWorld`, so the popup need not tell the book.
 */
#include "world/book/PopupBook.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Pager.h"
#include "engine/widgets/Slider.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/User.h"
#include "world/book/ItemBookRoom.h"
#include "world/book/PopupCollectionInfo.h"

namespace cellworks {
namespace {

bool IsEntryPopupOpen() {
  const auto popup = Screens().GetUI<PopupCollectionInfo>();
  return popup && popup->IsActive();
}

}  // namespace

CELLWORKS_COMPONENT(PopupBook);

void PopupBook::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, snapScroll, Progress, RoomTitle, ProgressValue, ToolTipText, PrevBtn, NextBtn,
                 CatImg, PrevReddot, NextReddot, EmptyImg, ToolTipObj, ToolTipImg);
}

void PopupBook::OnCreate() {
  UIBase::OnCreate();
  PrevBtn->Clicked.Connect(this, [this] { OnClickPrev(); });
  NextBtn->Clicked.Connect(this, [this] { OnClickNext(); });
  snapScroll->PageChanged.Connect(this, [this](int page) { ChangeRoom(page); });
  LoadRooms(1);
}

void PopupBook::OnShowBefore() {
  UIBase::OnShowBefore();
  // The player's world may lie beyond the last page; `ShowPages` clamps it once the number of
  // pages is known.
  selectWorld = GameRoot::Instance().TutorialSystem.IsActive() ? 1 : worlds::WorldOf(User().StageIdx.Get());
  User().BookData.Added.Connect(Showing(), [this](const BookData* /*entry*/) { AddRoomObj(); });
  analytics::Send("m_furniture_open", {analytics::Stage()});
  StartTask(Showing(), ShowPages());
}

Task PopupBook::ShowPages() {
  // The book can be shown before its last page has arrived.
  co_await Until([this] { return pagesLoaded_; });
  // With no pages the clamp below would have an upper bound under its lower one, and `CurPage`
  // would throw.
  if (RoomLst.empty()) co_return;
  selectWorld = std::clamp(selectWorld, 1, static_cast<int>(RoomLst.size()));
  // A swipe shows the next page before it is chosen.
  for (int page = 0; page < std::ssize(RoomLst); ++page) RoomLst[page]->Set(page + 1);
  snapScroll->JumpToPage(selectWorld - 1);
  // Called directly, so the header is drawn even if the jump reports no page change.
  SetCurWorld();
}

void PopupBook::LoadRooms(int worldIdx) {
  // The first world without a row ends the chain, so worlds have to be numbered from 1 without
  // gaps.
  if (!Quv::Tables::GetTable<Quv::WorldInfo>().Find(worldIdx)) {
    pagesLoaded_ = true;
    return;
  }
  LoadTemplate(this, FormatText("BookItem/Room{0:D2}", worldIdx), [this, worldIdx](Template room) {
    auto& page = room.Instantiate<ItemBookRoom>(snapScroll->Content());
    page.GetNode().name = FormatText("Room_{0}", worldIdx);
    page.FurnitureClicked.Connect(this, [this, worldIdx](int idx) {
      // During a swipe a neighbouring page can be touched while `selectWorld` still names the old
      // one. Such clicks are dropped, since the handler would apply them to the wrong world.
      if (pagesLoaded_ && worldIdx == selectWorld) OnClickFurniture(idx);
    });
    RoomLst.emplace_back(page);
    // The next load starts only after this page is stored. That keeps world n at index n - 1,
    // which `CurPage` relies on, however long each load takes.
    LoadRooms(worldIdx + 1);
  });
}

void PopupBook::OnUpdate() {
  if (Input::WasReleased() && !Input::Selected()) ToolTipObj->SetActive(false);
}

void PopupBook::OnClickPrev() const {
  snapScroll->GoToPage(snapScroll->Page() - 1);
}

void PopupBook::OnClickNext() const {
  snapScroll->GoToPage(snapScroll->Page() + 1);
}

void PopupBook::ChangeRoom(int page) {
  selectWorld = page + 1;
  SetCurWorld();
}

void PopupBook::SetCurWorld() {
  // A page change can be reported while pages are still loading; `ShowPages` makes up for it
  // later.
  if (!pagesLoaded_) return;
  ToolTipObj->SetActive(false);
  PrevBtn->SetActive(selectWorld > 1);
  NextBtn->SetActive(selectWorld < std::ssize(RoomLst));
  RoomTitle->SetText(Localized(FormatText("str_name_collection_room{0}", selectWorld)));
  // This switches off the page's red dots, so `RefreshReddot` has to come afterwards.
  CurPage().Set(selectWorld);

  const int installed = book::InstalledPieces(selectWorld);
  Progress->SetValue(static_cast<float>(installed) / book::kPieces);
  ProgressValue->SetText(FormatText("{0}/{1}", installed, book::kPieces));
  CatImg->sprite = FindSprite(book::CatPicture(selectWorld));
  CatImg->SetNativeSize();
  // The cat's picture replaces the empty one once all pieces are in, even before the cat itself is
  // installed.
  CatImg->SetActive(installed == book::kPieces);
  EmptyImg->SetActive(installed < book::kPieces);
  RefreshReddot();
}

// On the page in view a dot marks a gem not yet taken. Entries of other worlds light an arrow
// instead, for a gem or for ready coins: with world 3 in view, coins waiting in world 1 light
// `PrevReddot`.
void PopupBook::RefreshReddot() const {
  bool before = false;
  bool after = false;
  for (const BookData& entry : User().BookData) {
    if (entry.WorldIdx == selectWorld) {
      CurPage().ReddotOnOff(entry.Idx, entry.isReceive == 0);
    } else if (entry.isReceive == 0 || entry.RemainTimeProperty.Get() < 0) {
      (entry.WorldIdx < selectWorld ? before : after) = true;
    }
  }
  PrevReddot->SetActive(before);
  NextReddot->SetActive(after);
}

Node& PopupBook::GetFurnitureInCurPage(int idx) const {
  return CurPage().getFurnitureTrans(idx);
}

// A locked entry explains its condition, an installed one whose time is up pays at once, and the
// rest open the popup, which also installs an entry that is new.
void PopupBook::OnClickFurniture(int idx) {
  const auto entry = User().GetBookData(selectWorld, idx);
  if (!entry && !book::CanInstall(selectWorld, idx)) return ShowToolTip(idx);
  ToolTipObj->SetActive(false);
  if (entry && entry->RemainTimeProperty.Get() <= 0) return Collect(idx);
  if (!IsEntryPopupOpen()) OpenEntry(idx);
}

void PopupBook::Collect(int idx) const {
  const Quv::CollectionData& row = book::Row(selectWorld, idx);
  const int coin = book::CoinOf(row);
  // The entry's change and the coins are saved together, so neither is stored without the other.
  User().SaveTogether([&] {
    User().EarnBookReward(selectWorld, idx);
    User().SetReward(Config::Currency, coin, row.count, false);
  });
  UtilityVellory::GoodsGetEffect(GetFurnitureInCurPage(idx).WorldPosition(), {},
                                 closeBtn->GetNode().WorldPosition(), Config::Currency, coin,
                                 std::to_string(row.count), [] { User().RefreshUICurrency(); });
  RefreshReddot();
}

void PopupBook::OpenEntry(int idx) {
  Screens().OpenUI<PopupCollectionInfo>(
      this, [world = selectWorld, idx](PopupCollectionInfo& popup) { popup.Set(world, idx); },
      [this] {
        RefreshReddot();
        // The popup just closed may have installed the world's last missing piece, which makes the
        // cat available. Once the cat is installed the test fails, so closing its popup does not
        // invite it again.
        if (book::CanInstall(selectWorld, book::kCat) && !book::IsInstalled(selectWorld, book::kCat)) {
          StartTask(Showing(), InviteCat());
        }
      });
}

Task PopupBook::InviteCat() {
  const int world = selectWorld;
  // The close callback can run while the popup is still active, and the cat needs the same popup.
  // By the time it is gone the player may have turned the page or left the book, hence the test
  // that follows.
  co_await Until([] { return !IsEntryPopupOpen(); });
  if (IsShown() && selectWorld == world) OpenEntry(book::kCat);
}

void PopupBook::ShowToolTip(int idx) const {
  ToolTipText->SetText(
      idx == book::kCat ? Localized("str_collection_cat_condition")
                        : Localized("str_collection_furniture_condition", book::StageOf(selectWorld, idx)));
  // The bubble opens toward the middle of the page.
  const Node& piece = GetFurnitureInCurPage(idx);
  ToolTipImg->scale.x = ToolTipText->GetNode().scale.x = piece.LocalPosition().x < 0 ? -1.0f : 1.0f;
  ToolTipObj->SetWorldPosition(piece.WorldPosition());
  ToolTipObj->SetActive(true);
}

}  // namespace cellworks
