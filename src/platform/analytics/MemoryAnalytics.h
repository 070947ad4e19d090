#pragma once
// MemoryAnalytics: keeps every analytics record in memory (tests, benchmarks).

#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace zr {

class MemoryAnalytics final : public AnalyticsSink {
  public:
    std::vector<AnalyticsRecord> records;
    // Records of one kind, in the order they arrived.
    std::vector<AnalyticsRecord> OfKind(AnalyticsKind kind) const;

  protected:
    void Record(const AnalyticsRecord& record) override { records.push_back(record); }
};

}  // namespace zr
