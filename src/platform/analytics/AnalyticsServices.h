#pragma once
// AnalyticsServices: the world's three analytics SDKs, kept as a world system. Unless told
// otherwise it sends everything to the shipped JsonLinesAnalytics sink in the data folder.

#include <memory>

#include "platform/analytics/AnalyticsSink.h"
#include "platform/core/WorldSystem.h"

namespace zr {

class World;

class AnalyticsServices final : public WorldSystem {
  public:
    // The world's analytics; added on first use, writing to <dataFolder>/analytics.jsonl.
    static AnalyticsServices& Of(World& world);
    explicit AnalyticsServices(std::shared_ptr<AnalyticsSink> sink) { Use(std::move(sink)); }

    // Sends all three SDKs' calls to `sink` from now on.
    void Use(std::shared_ptr<AnalyticsSink> sink);
    ProgressionAnalytics& Progression() const { return *sink_; }
    AppEventsAnalytics& AppEvents() const { return *sink_; }
    PublisherAnalytics& Publisher() const { return *sink_; }

  private:
    std::shared_ptr<AnalyticsSink> sink_;
};

}  // namespace zr
