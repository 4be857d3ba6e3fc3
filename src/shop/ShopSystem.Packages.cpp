/*
 * Starts runs of time-limited packages, by stage or by progress in an event. The public entry
 * points choose the table rows, and StartRun writes each run into the shop data of the mode in
 * play. Saving and redrawing the left HUD follow once all runs are started.
 */
#include "shop/ShopSystem.h"

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "data/Tables.h"
#include "engine/core/Random.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "progress/hud/HUDLeft.h"
#include "shop/packages/Packages.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// A second run never repeats the contents of the first, where there is a choice.
int DrawGroup(const Quv::ShopPackageData& row, const Ref<PackageData>& previous) {
  // A copy, as the erase must not touch the table. Groups 1, 2, 3 after a run with 2 leave 1 and 3
  // to draw from; a lone group 2 leaves none, and FirstGroup decides.
  std::vector<int> groups = row.reward_group;
  if (previous) std::erase(groups, previous->PackagedRewardGroup);
  return groups.empty() ? packages::FirstGroup(row) : groups[Random::Below(std::ssize(groups))];
}

void StartRun(const Quv::ShopPackageData& row) {
  ShopData& shop = GameRoot::Instance().UserData.CurShopData();
  Ref<PackageData> record = packages::FindRecord(shop, row.idx);
  // Drawn before the record is overwritten, because DrawGroup reads the previous group from it.
  const int group = DrawGroup(row, record);
  if (!record) record = shop.packageDatas.AddBound(PackageData());
  record->PackageIdx = row.idx;
  record->PackagedRewardGroup = group;
  record->StartTime = TimeSystem::GetCurTime();
  record->RemainTimeProperty.Set(row.limit_time);
  // The record is reused from run to run, so the purchases of the last one must not count against
  // this one.
  record->BuyCntProperty.Set(0);
}

bool IsOpenAt(const Quv::ShopPackageData& row, int stageIdx) {
  if (GameRoot::isEventMode ? row.idx < packages::kModeBoundary : row.idx > packages::kModeBoundary) {
    return false;
  }
  if (row.open_type == packages::kByStage) return stageIdx >= row.open_value;
  // One purchase on record opens this type; other types that reach this point pass without a
  // further condition.
  return row.open_type != packages::kAfterAnyProduct || !GameRoot::Instance().UserData.BuyInappIds.empty();
}

}  // namespace

void ShopSystem::AssignPackage(int stageIdx) {
  GameRoot& root = GameRoot::Instance();
  for (const auto* row :
       Quv::Tables::GetTable<Quv::ShopPackage>().Where(&Quv::ShopPackageData::type, packages::kTimed)) {
    if (!IsOpenAt(*row, stageIdx)) continue;
    // StartRun does not look at the time left, so a package that is still running starts over.
    StartRun(*row);
    root.NotificationSystem.AddOnceNotification(NotificationCategory::NewPackage);
    analytics::SendWithStage("m_popup_inapp", {{"type", "package"}, {"idx", std::to_string(row->idx)}});
  }
  if (stageIdx >= shop_start_stage) StartRandomCards();
  root.UserData.SaveCur(SaveDataType::PackageData);
  HUDLeft::Redraw();
}

void ShopSystem::CheckEventPackage(int compEvtQuestOrder) {
  StartEventPackages(packages::kByLadderLevel, compEvtQuestOrder);
}

void ShopSystem::CheckEventPackageForRoulette(int RouletteLv) {
  StartEventPackages(packages::kByRouletteLevel, RouletteLv);
}

void ShopSystem::StartEventPackages(int openType, int level) {
  // The runs go into the shop data of the mode in play but the save below names the event's, so
  // the two agree only in event mode.
  if (!GameRoot::isEventMode) return;
  for (const auto* row :
       Quv::Tables::GetTable<Quv::ShopPackage>().Where(&Quv::ShopPackageData::open_type, openType)) {
    // Only an exact match starts a run: level 5 does not start a package set for level 4, so a
    // skipped level starts nothing later.
    if (row->open_value == level) StartRun(*row);
  }
  HUDLeft::Redraw();
  GameRoot::Instance().UserData.Save(SaveDataType::EventPackageData);
}

}  // namespace cellworks
