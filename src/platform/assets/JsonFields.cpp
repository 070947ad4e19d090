#include "platform/assets/JsonFields.h"

#include <cstdlib>

namespace zr {

bool ReadJsonFloats(const Json& j, float* out, int count, const char* const* names) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count) return false;
        for (int i = 0; i < count; ++i) {
            if (!j[i].is_number()) return false;
        }
        for (int i = 0; i < count; ++i)
            out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            const auto it = j.find(names[i]);
            if (it != j.end() && !it->is_number()) return false;
        }
        for (int i = 0; i < count; ++i) {
            const auto it = j.find(names[i]);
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
            v = Color::Hex(static_cast<unsigned>(value >> 8),
                           static_cast<float>(value & 0xFF) / 255.0f);
        }
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float values[4] = {v.r, v.g, v.b, v.a};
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
