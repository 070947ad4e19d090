#pragma once
// AppEventsAnalytics: the social-network app-events SDK. Named app events with an optional
// value to sum and a parameter dictionary.

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsPayload.h"

namespace zr {

class AppEventsAnalytics {
  public:
    virtual ~AppEventsAnalytics() = default;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsPayload& parameters) = 0;
};

}  // namespace zr
