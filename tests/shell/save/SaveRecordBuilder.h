#pragma once
// Writes save files by hand from the documented byte layout, independent of the codec, so
// tests can make records with fields missing, reordered, retyped or of another record type.

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "shell/SaveCodec.h"
#include "shell/SaveData.h"

namespace zr::test {

struct StoredField {
    std::string name;
    std::uint8_t type;  // 1 bool, 2 int32, 3 float32
    std::vector<std::uint8_t> value;
};

inline void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::vector<std::uint8_t> Int32Bytes(std::int32_t v) {
    std::vector<std::uint8_t> out;
    PutLe32(out, static_cast<std::uint32_t>(v));
    return out;
}

// The fields of `record` as the file stores them, in declaration order.
inline std::vector<StoredField> FieldsOf(const SaveData& record) {
    std::vector<StoredField> fields;
    auto visit = [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        StoredField f{name, 0, {}};
        if constexpr (std::is_same_v<T, bool>) {
            f.type = 1;
            f.value = {static_cast<std::uint8_t>(value ? 1 : 0)};
        } else {
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            f.type = std::is_same_v<T, float> ? 3 : 2;
            PutLe32(f.value, bits);
        }
        fields.push_back(f);
    };
    record.Reflect(visit);
    return fields;
}

inline std::vector<std::uint8_t> BuildRecord(const std::string& type,
                                             const std::vector<StoredField>& fields,
                                             std::uint32_t version = 1) {
    std::vector<std::uint8_t> body;
    body.push_back(static_cast<std::uint8_t>(type.size()));
    body.insert(body.end(), type.begin(), type.end());
    body.push_back(static_cast<std::uint8_t>(fields.size() & 0xff));
    body.push_back(static_cast<std::uint8_t>(fields.size() >> 8));
    for (const auto& f : fields) {
        body.push_back(static_cast<std::uint8_t>(f.name.size()));
        body.insert(body.end(), f.name.begin(), f.name.end());
        body.push_back(f.type);
    }
    for (const auto& f : fields)
        body.insert(body.end(), f.value.begin(), f.value.end());
    std::vector<std::uint8_t> out = {'Z', 'R', 'S', 'V'};
    PutLe32(out, version);
    PutLe32(out, static_cast<std::uint32_t>(body.size()));
    PutLe32(out, SaveCodec::Checksum(body));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A record whose every field differs from its new value and from every other field.
inline SaveData DistinctRecord(int seed = 0) {
    SaveData record;
    int i = 0;
    auto visit = [&](const char*, auto& value) {
        using T = std::decay_t<decltype(value)>;
        ++i;
        if constexpr (std::is_same_v<T, bool>)
            value = !value;
        else if constexpr (std::is_same_v<T, float>)
            value = static_cast<float>(seed * 100 + i) + 0.25f;
        else
            value = seed * 100 + i + 1000;
    };
    record.Reflect(visit);
    return record;
}

}  // namespace zr::test
