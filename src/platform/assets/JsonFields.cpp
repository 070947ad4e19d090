/*
 * Converts parsed JSON into integers, groups of floats and colours, and renders a value as short
 * text. The readers log nothing and return false on a wrong type, count or range. ReadJsonFloats
 * checks every element before it writes the first, so a failure leaves its output untouched, and
 * the Color reader relies on it for arrays and objects.
 */
#include "platform/assets/JsonFields.h"

#include <cstdlib>

namespace zr {

std::string DescribeJson(const Json& json) {
    if (json.is_structured()) return json.type_name();
    // The replace handler matters: by default dump throws on invalid UTF-8.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(json.type_name()) + " " + text;
}

bool ReadJsonInteger(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (j.is_number_unsigned()) {
        const std::uint64_t value = j.get<std::uint64_t>();
        // Compared as unsigned, because a value above the int64 maximum would turn negative in the
        // cast. A negative max is ruled out first, since -1 cast to unsigned would let every value
        // through.
        if (max < 0 || value > static_cast<std::uint64_t>(max)) return false;
        out = static_cast<std::int64_t>(value);
    } else if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
    } else {
        return false;
    }
    // On a range failure here, out has already been overwritten.
    return out >= min && out <= max;
}

bool ReadJsonFloats(const Json& j, float* out, int count, const char* const* names) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count) return false;
        for (int i = 0; i < count; ++i) {
            if (!j[i].is_number() || !IsSaneNumber(j[i].get<double>())) return false;
        }
        for (int i = 0; i < count; ++i)
            out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            const auto it = j.find(names[i]);
            if (it != j.end() && (!it->is_number() || !IsSaneNumber(it->get<double>())))
                return false;
        }
        for (int i = 0; i < count; ++i) {
            const auto it = j.find(names[i]);
            // An absent name keeps the caller's value: {"g": 0.5} changes only the second float.
            if (it != j.end()) out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

bool JsonValue<Color>::Read(const Json& j, Color& v, const std::string&, JsonReport&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
        if (*end != '\0') return false;
        if (text.size() == 7) {
            v = Color::Hex(static_cast<unsigned>(value));
        } else {
            // The last two digits are alpha: "#11223380" gives colour 0x112233 and alpha 128/255,
            // about 0.5.
            v = Color::Hex(static_cast<unsigned>(value >> 8),
                           static_cast<float>(value & 0xFF) / 255.0f);
        }
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float values[4] = {v.r, v.g, v.b, v.a};
    // Three elements make the colour opaque, whereas an object without "a" keeps the alpha v
    // already had.
    if (j.is_array() && j.size() == 3) {
        if (!ReadJsonFloats(j, values, 3, names)) return false;
        values[3] = 1.0f;
    } else if (!ReadJsonFloats(j, values, 4, names)) {
        return false;
    }
    v = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace zr
