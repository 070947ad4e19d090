/*
 * Gives the text for a progression status; Undefined and numbers outside the enum both end at the
 * last return.
 */
#include "platform/analytics/ProgressionAnalytics.h"

namespace zr {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace zr
