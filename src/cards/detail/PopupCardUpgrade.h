#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class ItemCard;
class Label;

namespace Quv {
struct CardData;
}

// Shows one of the player's cards with its present and next level, and sells that level for hotdogs. The
// level takes effect at once; the celebration and the map only show it.
class PopupCardUpgrade : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCardUpgrade"};

  // `onClose` is skipped once `owner` is gone.
  static void Open(int cardIdx, const Owner& owner, Action onClose = {});

  void SetData(const Quv::CardData& card);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnHideBefore() override { disposables.Clear(); }

 private:
  // One level of the card. Only a stake-out card has a cool-down.
  struct LevelBlock {
    Ref<Node> root;
    Ref<Label> levelTxt, buffName, buffValue;
    Ref<Image> buffIcon;
    // Its parent holds the clock.
    Ref<Label> coolTime;

    void Draw(const Quv::CardData& card, int level) const;
  };

  void DrawInfo();
  void SetBuffInfo();
  // Differs only in the value's text, which `CardLook` words by the card's type.
  void SetMinigameBuffInfo() { SetBuffInfo(); }
  void SetStakeOutBuffInfo();
  void DrawLevels(int level) const;
  void UpdateRemainTime(int elapsed) const;
  bool IsTopLevel(int level) const;
  void UpgradeCard();
  void ShowOnMap(int roomIdx, bool setAuto);

  Ref<Label> TitleText, GradeText, TypeText;
  Ref<Image> typeIcon_;
  Ref<ItemCard> CardItem;
  Ref<Node> SkillObj;
  Ref<Image> spBuffTargetImg, spBuffIcon;
  Ref<Label> spBuffValue;
  LevelBlock cur_, next_;
  Ref<Node> arrowObj, RemainTimeObj;
  Ref<Label> remainTimeTxt, PriceText;
  Ref<Button> upgradeBtn;
  Ref<Image> upgradeCurrencyIcon;
  // Of the present level's block: beside the next one, and its width when alone.
  float levelPosX = -155;
  float min_width = 250;
  float max_width = 560;

  const Quv::CardData* mInfo = nullptr;
  Subscriptions disposables;
};

}  // namespace cellworks
