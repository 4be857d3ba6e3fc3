/*
 * Routes analytics events to a list of backends, each of which writes to the device's analytics
 * log under its own label. The free functions are shortcuts that find the running game's
 * QuvAnalyticsProp through GameRoot, so they need a GameRoot to exist.
 */
#include "app/services/QuvAnalyticsProp.h"

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "engine/core/Text.h"
#include "platform/Device.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

class QuvProductAnalyticsProp : public IAnalytics {
 public:
  void Event(IngameEventType /*eventType*/, std::string_view eventName, const AnalyticsArgs& args) override {
    platform::Device::Instance().analytics.Record("product", eventName, args);
  }
};

class QuvAttributionProp : public IAnalytics {
 public:
  // The parameters are dropped here, so what AllEvent is given in `args` reaches the product log
  // alone.
  void Event(IngameEventType /*eventType*/, std::string_view eventName,
             const AnalyticsArgs& /*args*/) override {
    platform::Device::Instance().analytics.Record("attribution", eventName);
  }
};

}  // namespace

// The order must follow the Analytics enum, because TargetEvent uses its value as an index:
// Product is 0, Attribution is 1. Swapping the two lines would send events to the wrong backend.
QuvAnalyticsProp::QuvAnalyticsProp() {
  analyticsList.push_back(std::make_unique<QuvProductAnalyticsProp>());
  analyticsList.push_back(std::make_unique<QuvAttributionProp>());
}

void QuvAnalyticsProp::AllEvent(IngameEventType eventType, std::string_view eventName,
                                const AnalyticsArgs& args) {
  for (const auto& backend : analyticsList) backend->Event(eventType, eventName, args);
}

void QuvAnalyticsProp::TargetEvent(Analytics analytics, IngameEventType eventType, std::string_view eventName,
                                   const AnalyticsArgs& args) {
  // An enum value without a backend makes at() throw std::out_of_range.
  analyticsList.at(static_cast<size_t>(analytics))->Event(eventType, eventName, args);
}

namespace analytics {

void Send(std::string_view eventName, const AnalyticsArgs& args) {
  GameRoot::Instance().PluginSystem.AnalyticsProp.TargetEvent(QuvAnalyticsProp::Analytics::Product,
                                                              IngameEventType::None, eventName, args);
}

void SendWithStage(std::string_view eventName, const AnalyticsArgs& args) {
  // The common pair is put first and the caller's follow in their order: {"ref", "jackpot"} is
  // sent as stage, season, ref.
  AnalyticsArgs all{Stage(), Season()};
  all.insert(all.end(), args.begin(), args.end());
  Send(eventName, all);
}

void SendToAll(std::string_view eventName) {
  GameRoot::Instance().PluginSystem.AnalyticsProp.AllEvent(IngameEventType::None, eventName);
}

platform::AnalyticsParameter Stage() {
  // Zeros pad the number, so stage 7 is sent as "007".
  return {"stage", FormatText("{0:D3}", GameRoot::CurStageIdx())};
}

platform::AnalyticsParameter Season() {
  const int season = GameRoot::isEventMode ? GameRoot::Instance().UserData.EventIdx.Get() : 0;
  return {"season", FormatText("{0:D3}", season)};
}

}  // namespace analytics
}  // namespace cellworks
