#pragma once
// Reading settings structs from JSON, field by field.
//
// A settings struct lists its fields once:
//     struct CarSettings {
//         float NormalMoveSpeed = 16.0f;
//         template <class V> void Reflect(V& v) { v("NormalMoveSpeed", NormalMoveSpeed); }
//     };
// Missing fields keep their defaults; a field of the wrong type, or a number outside what its
// type can hold (4294967297 for an int, 1e39 for a float, an enumeration value past the last
// one), keeps its default and yields an error naming the file, the field, what was expected and
// what was found; an unknown field yields a warning.
// Other types join by specialising JsonValue<T> with Read (and Name for messages).

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"

namespace zr {

using Json = nlohmann::ordered_json;

// Largest magnitude of a number in settings: well past any designer value, and small enough
// that sums and products of a few of them stay finite in float arithmetic.
inline constexpr double kJsonNumberLimit = 1e9;

// True for a finite number within kJsonNumberLimit.
inline bool IsSaneNumber(double value) {
    return std::isfinite(value) && std::fabs(value) <= kJsonNumberLimit;
}

// How a JSON value shows in a message: scalars with their text, containers by kind.
std::string DescribeJson(const Json& json);

// Game enumerations publish their value names through EnumInfo (tools/EnumInfo.h, next to each
// enumeration); when that table is visible the enumeration's range is checked.
template <class E>
struct EnumInfo;

struct JsonReport {
    std::string file;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

template <class T, class Enable = void>
struct JsonValue;

// Collects the field names a struct declares.
struct FieldNameProbe {
    std::vector<std::string> names;
    template <class F>
    void operator()(const char* name, F&) {
        names.emplace_back(name);
    }
};

template <class T>
concept Reflectable = requires(T& t, FieldNameProbe& probe) {
    t.Reflect(probe);
};

template <class T>
bool ReadJsonValue(const Json& json, T& value, const std::string& path, JsonReport& report);

// Visits a struct's fields against one JSON object.
class JsonFieldVisitor {
  public:
    JsonFieldVisitor(const Json& object, std::string path, JsonReport& report)
        : object_(object), path_(std::move(path)), report_(report) {}
    template <class F>
    void operator()(const char* name, F& field) {
        const auto it = object_.find(name);
        if (it == object_.end()) return;
        ReadJsonValue(*it, field, path_.empty() ? name : path_ + "." + name, report_);
    }

  private:
    const Json& object_;
    std::string path_;
    JsonReport& report_;
};

template <class T>
bool ReadJsonValue(const Json& json, T& value, const std::string& path, JsonReport& report) {
    T parsed = value;
    if (JsonValue<T>::Read(json, parsed, path, report)) {
        value = std::move(parsed);
        return true;
    }
    report.errors.push_back(report.file + ": field \"" + path + "\" should be " +
                            std::string(JsonValue<T>::Name()) + ", found " + DescribeJson(json) +
                            "; the default is kept");
    return false;
}

template <Reflectable T>
struct JsonValue<T> {
    static const char* Name() { return "an object"; }
    static bool Read(const Json& json, T& value, const std::string& path, JsonReport& report) {
        if (!json.is_object()) return false;
        FieldNameProbe probe;
        value.Reflect(probe);
        for (const auto& [key, unused] : json.items()) {
            if (key.empty() || key[0] == '$') continue;  // "$type" and notes for designers
            bool known = false;
            for (const auto& n : probe.names)
                known = known || n == key;
            if (!known) {
                report.warnings.push_back(report.file + ": unknown field \"" +
                                          (path.empty() ? key : path + "." + key) + "\"");
            }
        }
        JsonFieldVisitor visitor(json, path, report);
        value.Reflect(visitor);
        return true;
    }
};

template <>
struct JsonValue<bool> {
    static const char* Name() { return "a boolean"; }
    static bool Read(const Json& j, bool& v, const std::string&, JsonReport&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
};

// A whole number of the JSON value when it lies in [min, max]; false for anything else
// (fractions, floats, numbers past the range) so that nothing narrows silently.
bool ReadJsonInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out);

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() {
        return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        static_assert(sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>,
                      "64-bit unsigned fields are not read from JSON");
        std::int64_t value = 0;
        if (!ReadJsonInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                             value)) {
            return false;
        }
        v = static_cast<T>(value);
        return true;
    }
};

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() {
        return "a number from -" + std::to_string(static_cast<long long>(kJsonNumberLimit)) +
               " to " + std::to_string(static_cast<long long>(kJsonNumberLimit));
    }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        if (!j.is_number() || !IsSaneNumber(j.get<double>())) return false;
        v = static_cast<T>(j.get<double>());
        return true;
    }
};

// Enumerations are stored as their number.
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kNamed = requires { EnumInfo<T>::names.size(); };
    static std::string Name() {
        if constexpr (kNamed) {
            return "an enumeration value from 0 to " +
                   std::to_string(EnumInfo<T>::names.size() - 1);
        } else {
            return "an integer (enumeration value)";
        }
    }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        using U = std::underlying_type_t<T>;
        std::int64_t min = std::numeric_limits<U>::min();
        std::int64_t max = std::numeric_limits<U>::max();
        if constexpr (kNamed) {
            min = 0;
            max = static_cast<std::int64_t>(EnumInfo<T>::names.size()) - 1;
        }
        std::int64_t value = 0;
        if (!ReadJsonInteger(j, min, max, value)) return false;
        v = static_cast<T>(value);
        return true;
    }
};

template <>
struct JsonValue<std::string> {
    static const char* Name() { return "a string"; }
    static bool Read(const Json& j, std::string& v, const std::string&, JsonReport&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};

template <class T>
struct JsonValue<std::vector<T>> {
    static const char* Name() { return "an array"; }
    static bool Read(const Json& j, std::vector<T>& v, const std::string& path,
                     JsonReport& report) {
        if (!j.is_array()) return false;
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadJsonValue(j[i], items[i], path + "[" + std::to_string(i) + "]", report);
        }
        v = std::move(items);
        return true;
    }
};

// Numbers of an array, or of an object's named members.
bool ReadJsonFloats(const Json& j, float* out, int count, const char* const* names);

template <>
struct JsonValue<Color> {
    static const char* Name() { return "a colour ([r, g, b, a], {\"r\":..} or \"#RRGGBB\")"; }
    static bool Read(const Json& j, Color& v, const std::string& path, JsonReport& report);
};

template <int N>
struct JsonValue<glm::vec<N, float, glm::defaultp>> {
    static const char* Name() { return "a vector of numbers"; }
    static bool Read(const Json& j, glm::vec<N, float, glm::defaultp>& v, const std::string&,
                     JsonReport&) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float values[4] = {v[0], N > 1 ? v[1] : 0.0f, N > 2 ? v[2] : 0.0f, N > 3 ? v[3] : 0.0f};
        if (!ReadJsonFloats(j, values, N, names)) return false;
        for (int i = 0; i < N; ++i)
            v[i] = values[i];
        return true;
    }
};

}  // namespace zr
