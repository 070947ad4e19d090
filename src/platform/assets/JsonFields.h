#pragma once
// Reading settings structs from JSON, field by field.
//
// A settings struct lists its fields once:
//     struct CarSettings {
//         float NormalMoveSpeed = 16.0f;
//         template <class V> void Reflect(V& v) { v("NormalMoveSpeed", NormalMoveSpeed); }
//     };
// Missing fields keep their defaults; a field of the wrong type keeps its default and yields an
// error naming the file, the field and the expected type; an unknown field yields a warning.
// Other types join by specialising JsonValue<T> with Read (and Name for messages).

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"

namespace zr {

using Json = nlohmann::ordered_json;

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
                            JsonValue<T>::Name() + ", found " + json.type_name());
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

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Name() { return "an integer"; }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        if (!j.is_number_integer()) return false;
        v = j.get<T>();
        return true;
    }
};

template <class T>
struct JsonValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Name() { return "a number"; }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        if (!j.is_number()) return false;
        v = j.get<T>();
        return true;
    }
};

// Enumerations are stored as their number.
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* Name() { return "an integer (enumeration value)"; }
    static bool Read(const Json& j, T& v, const std::string&, JsonReport&) {
        if (!j.is_number_integer()) return false;
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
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
