#pragma once
// ParseJsonText: asset text into JSON (comments allowed). Never throws: every failure the
// parser can meet (bad syntax, a number too large for a double such as 1e400, broken UTF-8)
// comes back as one message naming the source, the line and column, and the
// field being read ("SwerveSpeed", "Spawns[2].Count").

#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/JsonFields.h"

namespace zr {

struct JsonParseResult {
    std::optional<Json> json;  // set on success
    std::string error;         // set on failure
};

JsonParseResult ParseJsonText(std::string_view text, const std::string& source);

}  // namespace zr
