#pragma once
// ProgressionAnalytics: the progression-analytics SDK. Progression events (a status and one
// progression name) and design events (a name with custom fields).

#include <cstdint>
#include <string>

#include "platform/analytics/AnalyticsPayload.h"

namespace zr {

// Numbered as in the SDK.
enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// "Start", "Complete", "Fail" (or "Undefined").
const char* ProgressionStatusName(ProgressionStatus status);

class ProgressionAnalytics {
  public:
    virtual ~ProgressionAnalytics() = default;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    // `mergeFields`: whether the SDK should merge these fields with its global ones.
    virtual void DesignEvent(const std::string& name, const AnalyticsPayload& customFields,
                             bool mergeFields) = 0;
};

}  // namespace zr
