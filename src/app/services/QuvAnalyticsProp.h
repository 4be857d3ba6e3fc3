#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsLog.h"

namespace cellworks {

enum class IngameEventType { None };

// Names and texts, in the order in which they are sent: {{"ref", "jackpot"}}.
using AnalyticsArgs = std::vector<platform::AnalyticsParameter>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void Event(IngameEventType eventType, std::string_view eventName, const AnalyticsArgs& args) = 0;
};

// Hands events to the product-analytics backend, and to the attribution backend, which takes names only.
class QuvAnalyticsProp {
 public:
  enum class Analytics { Product, Attribution };

  QuvAnalyticsProp();

  void AllEvent(IngameEventType eventType, std::string_view eventName, const AnalyticsArgs& args = {});
  void TargetEvent(Analytics analytics, IngameEventType eventType, std::string_view eventName,
                   const AnalyticsArgs& args = {});

 private:
  std::vector<std::unique_ptr<IAnalytics>> analyticsList;
};

// The running game's events in short.
namespace analytics {

// To the product backend.
void Send(std::string_view eventName, const AnalyticsArgs& args = {});
// To the product backend, with "stage" and "season" before `args`.
void SendWithStage(std::string_view eventName, const AnalyticsArgs& args = {});
void SendToAll(std::string_view eventName);

// The common parameters, of three digits each. The season is 0 outside event mode.
platform::AnalyticsParameter Stage();
platform::AnalyticsParameter Season();

}  // namespace analytics
}  // namespace cellworks
