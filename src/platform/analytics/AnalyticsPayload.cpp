/*
 * Keeps an event's parameters in a vector that is searched from the front for a key. The
 * constructor adds its entries through Set, so a key listed twice ends up as one entry with the
 * later value.
 */
#include "platform/analytics/AnalyticsPayload.h"

#include <algorithm>

namespace zr {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

AnalyticsPayload::AnalyticsPayload(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries)
        Set(key, value);
}

AnalyticsPayload& AnalyticsPayload::Set(const std::string& key, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace_back(key, std::move(value));
    }
    return *this;
}

const AnalyticsValue* AnalyticsPayload::Find(const std::string& key) const {
    // The pointer returned aims into the vector, so a Set that adds another key can leave it
    // dangling.
    for (const auto& [k, v] : entries_) {
        if (k == key) return &v;
    }
    return nullptr;
}

}  // namespace zr
