/*
 * Maps each event kind to the fixed text that stands for it in written records; a value outside
 * the enum gives "unknown".
 */
#include "platform/analytics/AnalyticsRecord.h"

namespace zr {

const char* AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::Progression:
            return "progression";
        case AnalyticsKind::Design:
            return "design";
        case AnalyticsKind::AppEvent:
            return "app_event";
        case AnalyticsKind::PublisherLevel:
            return "publisher_level";
    }
    return "unknown";
}

}  // namespace zr
