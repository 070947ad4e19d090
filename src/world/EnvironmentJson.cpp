/*
 * Reads a sky through SkyFields, whose Reflect ties the asset's field names to the material's
 * members, so the reader for reflected types does the parsing and this code only supplies the
 * names.
 */
#include "world/EnvironmentJson.h"

namespace zr {

namespace {

// The sky's fields under their asset names.
struct SkyFields {
    // Not owned; it points at the caller's sky, so values read land there directly.
    SkyMaterial* sky;
    template <class V>
    void Reflect(V& v) {
        v("TopColor", sky->topColor);
        v("HorizonColor", sky->horizonColor);
        v("GroundColor", sky->groundColor);
        v("TopHeight", sky->topHeight);
        v("Exponent", sky->exponent);
        v("SunColor", sky->sunColor);
        v("SunSize", sky->sunSize);
        v("SunGlow", sky->sunGlow);
        v("SunDirection", sky->sunDirection);
    }
};

}  // namespace

bool JsonValue<SkyMaterial>::Read(const Json& json, SkyMaterial& sky, const std::string& path,
                                  JsonReport& report) {
    SkyFields fields{&sky};
    return JsonValue<SkyFields>::Read(json, fields, path, report);
}

}  // namespace zr
