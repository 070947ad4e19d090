#pragma once
// AnalyticsPayload: the parameters of an analytics event. String keys with 32-bit integer or
// string values, enumerated in the order the keys were first added.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zr {

using AnalyticsValue = std::variant<std::int32_t, std::string>;

// The value as text: integers in plain decimal, strings as they are.
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsPayload {
  public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsPayload() = default;
    AnalyticsPayload(std::initializer_list<Entry> entries);

    // Adds the key at the end; a key already present keeps its place and takes the new value.
    AnalyticsPayload& Set(const std::string& key, AnalyticsValue value);
    // The value under `key`, or null.
    const AnalyticsValue* Find(const std::string& key) const;
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const AnalyticsPayload&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace zr
