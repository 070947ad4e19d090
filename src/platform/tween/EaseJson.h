/*
 * Reads an Ease from a JSON string through EaseFromName, or from an integer in the enumeration's
 * range; on failure v keeps its old value.
 */
#pragma once
// Eases in JSON: by name ("OutQuad") or by number.

#include "platform/assets/JsonFields.h"
#include "platform/tween/Easing.h"

namespace zr {

template <>
struct JsonValue<Ease> {
    static const char* Name() { return "an ease name (\"OutQuad\") or number"; }
    static bool Read(const Json& j, Ease& v, const std::string&, JsonReport&) {
        if (j.is_string()) {
            const auto ease = EaseFromName(j.get<std::string>());
            if (!ease) return false;
            v = *ease;
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto number = j.get<std::int64_t>();
        // Checked in 64 bits before the cast narrows it: 35 passes, 36 fails.
        if (number < 0 || number > static_cast<std::int64_t>(Ease::InOutFlash)) return false;
        v = static_cast<Ease>(number);
        return true;
    }
};

}  // namespace zr
