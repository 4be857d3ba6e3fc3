/*
 * Presents one book entry and installs it if it is new. `Set` drives everything: it draws the
 * entry, adds it to the book data where needed, and then shows either the gem button or the
 * count-down. `isReceive` marks the gem as taken, and taking it moves the view from the button to
 * the timer. The other methods work on the `WorldIdx` and `Idx` that `Set` stores.
 */
#include "world/book/PopupCollectionInfo.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/StageInfoExtension.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"
#include "world/book/BookEntries.h"
#include "world/book/PopupBook.h"

namespace cellworks {
namespace {

const Sprite* FinishedFurniture(int stage) {
  int picture = 0;
  for (const Quv::StageInfoData* room : Quv::StageInfoExtension::GetRooms(stage)) {
    // The last room with furniture wins: 4, -1, 7 gives 7. A stage without any falls back to
    // picture 0.
    if (room->furiture_idx != -1) picture = room->furiture_idx;
  }
  return Config::GEtBigFurnitureImg(FormatText("furniture_{0:D3}", picture));
}

}  // namespace

CELLWORKS_COMPONENT(PopupCollectionInfo);

void PopupCollectionInfo::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, NameText, TimeText, RewardText, RemainTimeText, GemRewardText, NewFurnitureTxt,
                 FurnitureImg, RewardIcon, GemRewardBtn, NewFurnitureAni, Particle);
}

void PopupCollectionInfo::OnCreate() {
  UIBase::OnCreate();
  GemRewardBtn->Clicked.Connect(this, [this] { OnClickGetGem(); });
}

void PopupCollectionInfo::Set(int worldIdx, int idx) {
  WorldIdx = worldIdx;
  Idx = idx;
  ShowPicture();

  const Quv::CollectionData& row = book::Row(worldIdx, idx);
  NameText->SetText(Localized(row.name));
  TimeText->SetText(Quv::Utility::GetTimeStringFormattingShort(row.cooltime));
  RewardIcon->sprite = Config::GetRewardIcon(Config::Currency, book::CoinOf(row));
  RewardText->SetText(std::to_string(row.count));

  // Asked before `Install`, which changes the answer; the steps below still need the old one.
  // Whether the entry has been earned is not tested here, so the caller must have done that.
  const bool isNew = !book::IsInstalled(worldIdx, idx);
  if (isNew) Install();
  NewFurnitureTxt->SetActive(isNew);
  Particle->SetActive(isNew);
  NewFurnitureAni->Play(isNew ? "Show" : "Init");
  // Reads the saved entry without a null test, so it must come after `Install`.
  ShowGemOrTimer();
}

void PopupCollectionInfo::ShowPicture() const {
  FurnitureImg->sprite = Idx == book::kCat ? FindSprite(book::CatPicture(WorldIdx))
                                           : FinishedFurniture(book::StageOf(WorldIdx, Idx));
  FurnitureImg->SetNativeSize();
  // Lays the picture over its counterpart on the page, which must be the page of `WorldIdx`.
  // Without a book it keeps its own place and scale. Inside this block `book` is the popup and
  // hides the namespace.
  if (const auto book = Screens().GetUI<PopupBook>()) {
    const Node& onPage = book->GetFurnitureInCurPage(Idx);
    FurnitureImg->GetNode().scale = onPage.scale;
    // Measured from the root, because the window between is still springing in.
    NewFurnitureAni->GetNode().SetLocalPosition(GetNode().ToLocal(onPage.WorldPosition()));
  }
}

void PopupCollectionInfo::Install() const {
  NewFurnitureTxt->SetText(
      Localized(Idx == book::kCat ? "str_collection_newcat" : "str_collection_newfurniture"));
  UserDataSystem& user = GameRoot::Instance().UserData;
  user.AddBookData(WorldIdx, Idx);
  user.Save(SaveDataType::BookData);
  analytics::Send("m_furniutre_complete",
                  {analytics::Stage(), {"group", std::to_string(WorldIdx)}, {"idx", std::to_string(Idx)}});
}

void PopupCollectionInfo::ShowGemOrTimer() {
  const auto entry = GameRoot::Instance().UserData.GetBookData(WorldIdx, Idx);
  const bool taken = entry->isReceive != 0;
  GemRewardBtn->SetActive(!taken);
  GemRewardText->SetText(std::to_string(GemReward()));
  RemainTimeText->SetActive(taken);
  // The count-down is followed only once the gem is taken; `OnClickGetGem` calls this method again
  // to start it.
  if (!taken) return;
  entry->RemainTimeProperty.Subscribe(Showing(), [this](int remainTime) {
    // The remaining time goes below zero when the coins are ready, which is shown as zero seconds.
    RemainTimeText->SetText(remainTime < 0 ? "0s" : Quv::Utility::GetTimeStringFormattingShort(remainTime));
  });
}

int PopupCollectionInfo::GemReward() const {
  return DefineValue(Idx == book::kCat ? "collection_group_complete_gem"
                                       : "collection_furniture_install_gem");
}

void PopupCollectionInfo::OnClickGetGem() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const auto entry = user.GetBookData(WorldIdx, Idx);
  // A second click on the button finds the mark set and pays nothing.
  if (entry->isReceive != 0) return;
  // The mark and the user data go into one transaction, so the gem cannot be stored as taken
  // without the balance saved beside it.
  user.SaveTogether([&] {
    entry->isReceive = 1;
    UtilityVellory::PlayGoodsEffect(GemRewardBtn->GetNode().WorldPosition(), Config::Currency,
                                    Config::CASH_ITEM_IDX, GemReward());
    user.Save(SaveDataType::BookData);
    user.Save(SaveDataType::UserData);
  });
  ShowGemOrTimer();
  // This gem may have been the last thing to take, so the badge and the arrow are worked out
  // again.
  book::RecheckAlerts();
}

}  // namespace cellworks
