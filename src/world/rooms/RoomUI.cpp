/*
 * Shows the level, price and value of a room or the roulette and turns presses into level-ups. Set
 * comes first, since the room type it stores decides where the level is read, which icon appears
 * and what the top level is. SetLevel then stores the target that a later press buys. A press
 * passes through OnClickUpgrade, then beforeUpgradeCb if there is one, and then Purchase, which
 * reports back through upgradeCb. The panel does not refresh its own figures after that; its owner
 * has to feed them in again.
 */
#include "world/rooms/RoomUI.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/sound/SoundPlayer.h"
#include "app/widgets/ButtonPressed.h"
#include "data/LocalizeExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"
#include "world/rooms/Jailer.h"

namespace cellworks {

using Quv::Tables;

CELLWORKS_COMPONENT(RoomUI);

void RoomUI::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, ObjectValueTxt, UpgradePriceTxt, SpeedTxt, LevelTxt, NextLevelTxt, AutoTooltipText,
                 BG, MoneyIcon, PriceMoneyIcon, SpeedMax, UpgradeMax, doubleObj, AutoTooltip, LevelSlider,
                 NextLevelSlider, UgradeBtn, AutoBtn, ManagerBtn, pressedBtn);
}

void RoomUI::OnCreate() {
  pressedBtn->OnPressed = [this] { OnClickUpgrade(); };
  AutoBtn->Clicked.Connect(this, [this] { onClickAutoTooltip(); });
  ManagerBtn->Clicked.Connect(this, [this] { OnClickManager(); });
}

bool RoomUI::IsRoulette() const {
  return roomType == Config::E_ROULETTE_ROOM;
}

int RoomUI::CurrentLevel() const {
  return IsRoulette() ? GameRoot::Instance().UserData.EvtRouletteData.Level
                      : GameRoot::RoomData(roomIdx)->Level;
}

void RoomUI::Set(int _roomIdx) {
  roomIdx = _roomIdx;
  roomType = Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type;
  GetNode().name = FormatText("Panel{0}", roomIdx);

  const bool inEvent = GameRoot::isEventMode;
  const std::string theme = FormatText("{0:D2}", GameRoot::EnteredEventTheme());
  BG->color = Config::GetColor(inEvent ? "Event_RoomUI_" + theme : "Default_White");
  std::string icon = inEvent ? Config::EventOriginMoneyIconName : Config::OriginMoneyIconName;
  if (roomType == Config::E_END_ROOM) {
    icon = inEvent ? Config::EventBusMoneyIconName : Config::BusMoneyIconName;
  }
  // Checked last, so the coin icon overrides whatever was chosen above.
  if (IsRoulette()) icon = "Dynamic_Icon_Event_RouletteCoin_VauleUp_" + theme;
  MoneyIcon->sprite = Config::GetDynamicIcon(icon);
  PriceMoneyIcon->sprite = Config::GetRewardIcon(
      Config::Currency, inEvent ? Config::EVENT_MONEY_ITEM_IDX : Config::MONEY_ITEM_IDX);
}

void RoomUI::SetObjectValue(const std::string& text) const {
  // The roulette never shows the boost mark, and its label keeps the colour it already has.
  doubleObj->SetActive(!IsRoulette() && GameRoot::Instance().UserData.isInBoost());
  if (!IsRoulette()) ObjectValueTxt->color = Config::GetColor("Default_Gray");
  ObjectValueTxt->SetText('+' + text);
}

void RoomUI::SetUpgradePrice(const std::string& text) const {
  UpgradePriceTxt->SetText(text);
}

void RoomUI::SetSpeed(const std::string& text, bool isMax) const {
  SpeedTxt->SetText(text);
  SpeedMax->SetActive(isMax);
}

void RoomUI::SetLevel(int curLevel, int nextLevel, int minLevel, int maxLevel) {
  targetLevel = nextLevel;
  // At least 1, so that equal bounds do not lead to a division by zero.
  const int band = std::max(maxLevel - minLevel, 1);
  // For a band from 25 to 50, level 25 and target 30, this bar shows 1/25 instead of nothing and
  // the next one shows 5/25. From maxLevel on, the next bar is simply full.
  LevelSlider->SetValue(Fraction(std::max(curLevel - minLevel, 1), band));
  NextLevelSlider->SetValue(curLevel < maxLevel ? Fraction(nextLevel - minLevel, band) : 1);

  // The roulette has one table row for each level, so the number of rows is its top level.
  const auto topLevel = IsRoulette() ? std::ssize(Tables::GetTable<Quv::RouletteUpgrade>().DataList())
                                     : Quv::StageUpgradeExtension::GetMaxLevel();
  const bool atTop = curLevel >= topLevel;
  LevelTxt->SetText(atTop ? "MAX" : FormatText("Lv.{0}", curLevel));
  NextLevelTxt->SetText(atTop ? "" : FormatText("+{0}", nextLevel - curLevel));
  // The level after the top does not exist, so neither does its price: the button says why it is grey.
  UpgradePriceTxt->GetNode().SetActive(!atTop);
  PriceMoneyIcon->GetNode().SetActive(!atTop);
  UpgradeMax->SetActive(atTop);
}

void RoomUI::ChangeBtnState(bool disable) const {
  UgradeBtn->SetInteractable(!disable);
}
void RoomUI::SetUnAuto(bool value) const {
  AutoBtn->SetActive(value);
}
void RoomUI::ButtonPressedCancel() const {
  pressedBtn->OnCancel();
}

void RoomUI::OnClickUpgrade() {
  // Presses come from pressedBtn and not from UgradeBtn, so the grey state has to be checked here.
  if (roomIdx == 0 || !UgradeBtn->IsInteractable()) return;
  // The target is that of the tap: buy-max may aim higher by the time a question has been answered.
  const Action purchase = Guard(this, [this, target = targetLevel] { Purchase(target); });
  beforeUpgradeCb ? Run(beforeUpgradeCb, targetLevel, purchase) : purchase();
}

void RoomUI::Purchase(int target) {
  SoundPlayer::PlaySound("btn");
  const int before = CurrentLevel();
  if (IsRoulette()) {
    // The roulette rises through its own data and takes no target.
    GameRoot::Instance().UserData.EvtRouletteData.IncreaseLevel();
  } else {
    GameRoot::RoomData(roomIdx)->IncreaseLevel(target);
  }
  // Success is read from the level itself, so a call that changes nothing does not run upgradeCb.
  if (CurrentLevel() > before) Run(upgradeCb);
}

void RoomUI::onClickAutoTooltip() {
  const auto need = AutomationNeedOf(roomIdx, CurrentLevel());
  if (!need) return;
  AutoTooltipText->SetText(Localized("str_automate_condition_desc", need->cardLevel, need->cardCount));
  // Centred at x 0 with its height kept, wherever the panel stands.
  AutoTooltip->SetWorldPosition({0, AutoTooltip->WorldPosition().y});
  AutoTooltip->SetActive(true);
  After(this, 5, [this] { AutoTooltip->SetActive(false); });
}

void RoomUI::OnClickManager() const {
  if (roomIdx == 0) return;
  SoundPlayer::PlaySound("btn");
  OpenEquipPopup(roomIdx);
}

}  // namespace cellworks
