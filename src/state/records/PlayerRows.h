/*
 * Holds the single-row tables as plain structs, whose initial values are those of a player without
 * a save. The column rules in Domains.cpp list the same names, so a field added or renamed here
 * needs its entry there.
 */
#pragma once

#include <string>

#include "engine/core/DateTime.h"

// The one-row tables of the save file. Amounts are decimal text, lists are joined with ";".
namespace cellworks {

struct UserData {
  std::string ID = "Guest";
  std::string Money = "0";
  std::string StoreMoney = "0";
  int Cash = 0;
  int Hotdog = 0;
  int MiniCoin = 0;
  std::string RouletteCoin = "0";
  bool isMaxUpgrade = false;
  int language = 1;
  // `StageOf` reads 0 as stage 1.
  int StageIdx = 0;
  // Three quest orders, such as "4;5;-1", where -1 is a slot left over once the list runs out.
  std::string QuestActiveOrder;
  std::string BuyInappIDs;
  std::string GameNotifications;
  std::string Tutorial;
  int IAPPoint = 0;
  int TowerStep = 0;
  DateTime LastLoginTime;
  DateTime BoostEndTime;
  DateTime LastSharedTime;
  bool isGetMinigamepenalty = false;
  bool isGoGorLink = false;
  bool isGoTamLink = false;
  bool isGoWispLink = false;
  bool isGoFenLink = false;
};

struct EventUserData {
  std::string Money = "0";
  std::string StoreMoney = "0";
  int Hotdog = 0;
  std::string RouletteCoin = "0";
  std::string MainEventQuestValue = "0";
  int MainEventQuestLv = 0;
  // Neither received level may pass `MainEventQuestLv`, or the save's check reports it.
  int ReceiveMainEventQuestLv = 0;
  int ReceiveEventPassLv = 0;
  int RemainJackPotRetry = 0;
  int EventIdx = 0;
  std::string QuestActiveOrder;
  std::string GameNotifications;
  DateTime LastLoginTime;
  DateTime BoostEndTime;
  // When the premium pass next pays its daily tickets.
  DateTime TicketEarnTime;
  DateTime ResetRetryCntTime;
};

struct OptionData {
  bool BGM = true;
  bool Effect = true;
  bool Notifi = true;
  bool SlowGraphic = false;
};

}  // namespace cellworks
