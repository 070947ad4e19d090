#pragma once
// AnalyticsSink: stands in for all three analytics SDKs at once and turns every call into one
// AnalyticsRecord. Subclasses decide where records go.

#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/AppEventsAnalytics.h"
#include "platform/analytics/ProgressionAnalytics.h"
#include "platform/analytics/PublisherAnalytics.h"

namespace zr {

class AnalyticsSink : public ProgressionAnalytics,
                      public AppEventsAnalytics,
                      public PublisherAnalytics {
  public:
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void DesignEvent(const std::string& name, const AnalyticsPayload& customFields,
                     bool mergeFields) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsPayload& parameters) override;
    void LevelProgression(int levelNumber, ProgressionStatus status) override;

  protected:
    virtual void Record(const AnalyticsRecord& record) = 0;
};

}  // namespace zr
