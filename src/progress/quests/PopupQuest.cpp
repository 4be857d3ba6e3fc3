/*
 * Shows one quest with its live progress and hands out its reward. `Set` keeps the order and the
 * callback, and the clear button leads to `SetReward`, which hides the popup and settles the
 * reward by type within one save. The popup does not mark the quest itself: it records the mark as
 * a debt and passes it on through the callback.
 */
#include "progress/quests/PopupQuest.h"

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/ui/UISystem.h"
#include "cards/PopupCardInventory.h"
#include "cards/draws/PopupGacha.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "progress/quests/QuestLook.h"
#include "progress/quests/QuestSystem.h"
#include "shop/rewards/OwedReward.h"
#include "shop/window/PopupShop.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// The `shortcut` column of the StageQuest table.
enum Shortcut : int { kNoShortcut, kToRoom, kToChests, kToCards };

// The card is saved as a debt before the box opens, and the box claims it in the same save that
// fills it. The debt and the draw are captured by value, so they outlast this call.
void OpenCardBox(const Quv::StageQuestData& row) {
  GameRoot& game = GameRoot::Instance();
  const OwedGrant owed = game.UserData.OweReward(row.reward_type, row.reward_idx, row.reward_value);
  const std::vector<PopupGacha::GachaData> draw{{row.reward_idx, row.reward_value}};
  const auto fill = [owed, draw](PopupGacha& box) {
    GameRoot::Instance().UserData.SaveTogether([&] {
      // A failed claim closes the box before anything is drawn.
      if (!owed.Claim()) return box.Close();
      box.Set(PopupGacha::RewardBox(), draw, [&box, draw] { box.MoreOpenGacha(draw); });
      box.SetRetryType(true, -1);
    });
  };
  // The first card that the player can seat.
  const bool teachesSeating = row.stage == 2 && row.order == 1;
  Screens().OpenUI<PopupGacha>(game, fill, [&game, teachesSeating] {
    if (teachesSeating) game.TutorialSystem.StartTutorial("Five");
  });
}

}  // namespace

CELLWORKS_COMPONENT(PopupQuest);

void PopupQuest::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, icon, baseIcon, desc, progressText, progress, clearBtn, shortCutBtn, rewardIcon_,
                 rewardCount_);
}

void PopupQuest::OnCreate() {
  UIBase::OnCreate();
  clearBtn->Clicked.Connect(this, [this] { OnClickClear(); });
  shortCutBtn->Clicked.Connect(this, [this] { OnClickShortCut(); });
}

void PopupQuest::Set(int order, Cleared onCleared) {
  questOrder = order;
  clearCallback = std::move(onCleared);
  const Ref<QuestData> record = QuestSystem::RecordOf(order);
  const Quv::StageQuestData* row = QuestSystem::RowOf(order);
  // Without a record or a row there is nothing to show, so the popup closes before it touches its
  // widgets.
  if (!record || !row) return Hide();

  desc->SetText(
      quest_look::Text(Quv::Tables::GetTable<Quv::QuestType>().GetData(row->quest_type).desc, *row));
  quest_look::ShowIcons(*icon, *baseIcon, *row);
  shortCutBtn->SetActive(row->shortcut != kNoShortcut);
  rewardIcon_->sprite = quest_look::RewardIcon(*row);
  rewardCount_->SetText(FormatText("x{0}", row->reward_value));
  // The value can move while the popup is open, so the button turns on at the target without
  // reopening: with a target of 10 it is off at 9 and on at 10, and off again if a recount falls
  // back.
  record->QvProperty.Subscribe(Showing(), [this, record, row](const BigInt& value) {
    progress->SetValue(quest_look::Fill(value, row->quest_value));
    progressText->SetText(quest_look::Progress(value, row->quest_value));
    clearBtn->SetInteractable(value >= row->quest_value && !record->ReceviedReward);
  });
}

void PopupQuest::SetReward() {
  // A second click must not pay the reward twice.
  if (!ActOnce()) return;
  Hide();
  const Quv::StageQuestData* row = QuestSystem::RowOf(questOrder);
  if (!row) return;

  // The card marks the quest when it has slid away. Whatever settles the reward sooner must mark it too, and
  // the mark is saved with the reward.
  GameRoot& game = GameRoot::Instance();
  game.UserData.SaveTogether([&] {
    // The callback is moved out of the member, so this popup cannot hand over the mark a second
    // time.
    Action cleared = [mark = game.UserData.OweQuestMark(questOrder),
                      onCleared = std::exchange(clearCallback, nullptr)] { Run(onCleared, mark); };
    // `OpenCardBox` has already saved the card as a debt, so the mark can be handed over without
    // waiting for the box to be opened.
    if (row->reward_type == Config::Card) {
      OpenCardBox(*row);
      cleared();
    } else if (row->reward_type == Config::Gacha) {
      // Paid straight into the user data, so the mark follows at once.
      game.UserData.SetReward(row->reward_type, row->reward_idx, row->reward_value);
      cleared();
    } else {
      // Any other reward goes through the reward popup, which is given `cleared` to run instead of
      // its being run here.
      const OwedReward reward(row->reward_type, row->reward_idx, row->reward_value);
      Screens().OpenUI<PopupReward>(game, reward.Presenter(PopupReward::REWARD_TYPE::QUEST),
                                    std::move(cleared));
    }
  });
}

void PopupQuest::OnClickShortCut() {
  const Quv::StageQuestData* row = QuestSystem::RowOf(questOrder);
  // Only 1 to 3 lead anywhere. `Set` hides the button for 0, while a table value of 4 would show
  // it and a click would leave the popup open.
  if (!row || row->shortcut < kToRoom || row->shortcut > kToCards) return;
  Hide();
  if (row->shortcut == kToRoom) {
    UtilityVellory::FoucusRoomByIdx(row->quest_object_idx);
  } else if (row->shortcut == kToChests) {
    Screens().OpenUI<PopupShop>(GameRoot::Instance(),
                                [](PopupShop& shop) { shop.defaultOpenTab = PopupShop::ShopTab::Chest; });
  } else {
    Screens().OpenUI<PopupCardInventory>();
  }
}

}  // namespace cellworks
