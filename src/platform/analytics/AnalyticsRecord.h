#pragma once
// AnalyticsRecord: one event as the sinks keep it, whichever SDK it was sent to.

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsPayload.h"
#include "platform/analytics/ProgressionAnalytics.h"

namespace zr {

enum class AnalyticsKind {
    Progression,    // progression SDK: status and progression name
    Design,         // progression SDK: design event with custom fields
    AppEvent,       // app-events SDK: named event with parameters
    PublisherLevel  // publisher SDK: level progression; name "level", parameter "level_number"
};

// "progression", "design", "app_event", "publisher_level".
const char* AnalyticsKindName(AnalyticsKind kind);

struct AnalyticsRecord {
    AnalyticsKind kind = AnalyticsKind::AppEvent;
    std::string name;
    std::optional<ProgressionStatus> status;  // progression and publisher events
    AnalyticsPayload parameters;
    std::optional<float> valueToSum;  // app events
    bool mergeFields = false;         // design events
};

}  // namespace zr
