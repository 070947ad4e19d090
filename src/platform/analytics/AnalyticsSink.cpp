/*
 * Funnels the calls of three SDK interfaces into the one virtual Record, filling only the fields
 * that kind of event has and leaving the others at their defaults.
 */
#include "platform/analytics/AnalyticsSink.h"

namespace zr {

void AnalyticsSink::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Record({.kind = AnalyticsKind::Progression, .name = progression, .status = status});
}

void AnalyticsSink::DesignEvent(const std::string& name, const AnalyticsPayload& customFields,
                                bool mergeFields) {
    // Designated initializers must follow the order in which AnalyticsRecord declares its members.
    Record({.kind = AnalyticsKind::Design,
            .name = name,
            .parameters = customFields,
            .mergeFields = mergeFields});
}

void AnalyticsSink::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                const AnalyticsPayload& parameters) {
    Record({.kind = AnalyticsKind::AppEvent,
            .name = name,
            .parameters = parameters,
            .valueToSum = valueToSum});
}

void AnalyticsSink::LevelProgression(int levelNumber, ProgressionStatus status) {
    // Starting level 7 gives name "level", status Start and the parameter level_number = 7.
    Record({.kind = AnalyticsKind::PublisherLevel,
            .name = "level",
            .status = status,
            .parameters = AnalyticsPayload{{"level_number", levelNumber}}});
}

}  // namespace zr
