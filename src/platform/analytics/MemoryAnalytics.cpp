/*
 * Filters the kept records by kind into copies, which later changes to `records` do not touch.
 */
#include "platform/analytics/MemoryAnalytics.h"

namespace zr {

std::vector<AnalyticsRecord> MemoryAnalytics::OfKind(AnalyticsKind kind) const {
    std::vector<AnalyticsRecord> found;
    for (const auto& r : records) {
        if (r.kind == kind) found.push_back(r);
    }
    return found;
}

}  // namespace zr
