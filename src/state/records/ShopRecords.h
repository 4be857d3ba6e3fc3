#pragma once

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/Observable.h"
#include "state/RecordList.h"

// Running offers and exchanges. The `RemainTime` observables are written by their timers and never stored.
namespace cellworks {

class PackageData : public Object {
 public:
  int PackageIdx = 0;
  int PackagedRewardGroup = 0;
  DateTime StartTime;
  int BuyCount = 0;
  DateTime LastPurchaseTime;

  Observable<int> RemainTimeProperty;
  // A change saves the packages of the mode in play.
  Observable<int> BuyCntProperty;

  // Binds `BuyCntProperty` to its column.
  void Create();
  void BuyPackage();
};

class ExchangeData : public Object {
 public:
  static constexpr int kHotdog = 1;
  static constexpr int kCard = 2;

  int exchangeType = 0;
  int exchangeIdx = 0;
  int exchangeCount = 0;
  int exchangeReward = 0;
  int exchangeRewardType = 0;
  DateTime StartTime;

  Observable<int> RemainTimeProperty;

  // Seconds until it is done; 0 or less once it is.
  int SecondsLeft(DateTime now) const;
};

// The shop's offer of three cards, and its free box.
class RandomCardData : public Object {
 public:
  // When the offer renews.
  DateTime creatTime;
  // When the free box was last taken.
  DateTime freeBoxTime;
  int refreshCnt = 0;
  int itemIdx1 = 0;
  int itemIdx2 = 0;
  int itemIdx3 = 0;

  Observable<int> RCRemainTimeProperty;
  Observable<int> FBRemainTimeProperty;

  // Slots count from 0; any other slot reads -1.
  int GetItemIdx(int idx) const;
  void SetItemIdx(int idx, int value, bool isEvent);
};

class ShopData {
 public:
  RecordList<PackageData> packageDatas;
  // Never empty: a cleared event has a blank record.
  std::unique_ptr<RandomCardData> randomCardData = std::make_unique<RandomCardData>();
};

}  // namespace cellworks
