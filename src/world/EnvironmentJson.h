#pragma once
// How environment data reads from JSON: a sky as an object of PascalCase fields
// ({"TopColor": "#5BA8F5", "HorizonColor": ..., "SunSize": 3}), a template reference as its
// registered name ("Environment/Suburb").

#include "platform/assets/JsonFields.h"
#include "platform/core/PrefabRegistry.h"
#include "platform/render/RenderSettings.h"

namespace zr {

template <>
struct JsonValue<SkyMaterial> {
    static const char* Name() { return "a sky object"; }
    static bool Read(const Json& json, SkyMaterial& sky, const std::string& path,
                     JsonReport& report);
};

template <>
struct JsonValue<Prefab> {
    static const char* Name() { return "a template name"; }
    static bool Read(const Json& json, Prefab& prefab, const std::string&, JsonReport&) {
        if (!json.is_string()) return false;
        prefab.name = json.get<std::string>();
        return true;
    }
};

}  // namespace zr
