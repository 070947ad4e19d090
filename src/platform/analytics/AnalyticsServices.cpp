/*
 * Looks the analytics system up in the world and adds one with a file sink when none is there.
 */
#include "platform/analytics/AnalyticsServices.h"

#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/core/World.h"

namespace zr {

AnalyticsServices& AnalyticsServices::Of(World& world) {
    if (auto* installed = world.FindSystem<AnalyticsServices>()) return *installed;
    return world.AddSystem<AnalyticsServices>(
        std::make_shared<JsonLinesAnalytics>(world.dataFolder / "analytics.jsonl"));
}

void AnalyticsServices::Use(std::shared_ptr<AnalyticsSink> sink) {
    // A null sink is ignored and the current one stays.
    if (sink) sink_ = std::move(sink);
}

}  // namespace zr
