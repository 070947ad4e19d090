/*
 * Fills a new settings object with the default environments. Look builds one entry from its name,
 * scenery template and colours, and leaves the other fields at the defaults of EnvironmentOptions;
 * the constructor then adjusts light turn and fog range by index.
 */
#include "world/EnvironmentSettings.h"

namespace zr {

namespace {

EnvironmentOptions Look(const char* name, const char* scenery, unsigned skyTop, unsigned horizon,
                        unsigned fog, Color light, unsigned ground, Color ambient) {
    EnvironmentOptions option;
    option.name = name;
    option.Environment = Prefab{scenery};
    option.SkyBox.topColor = Color::Hex(skyTop);
    option.SkyBox.horizonColor = Color::Hex(horizon);
    // The fog colour doubles as the sky's lower colour, so distant fogged ground blends into it.
    option.SkyBox.groundColor = Color::Hex(fog);
    option.LightColor = light;
    option.FogColor = Color::Hex(fog);
    option.GroundColor = Color::Hex(ground);
    option.AmbientColor = ambient;
    return option;
}

}  // namespace

EnvironmentSettings::EnvironmentSettings() {
    EnvironmentOptions.push_back(Look("Suburb day", "Environment/Suburb", 0x5BA8F5, 0xCFE9FF,
                                      0xCFE9FF, Color(1.0f, 0.96f, 0.88f), 0x7CC15A,
                                      Color(0.48f, 0.5f, 0.56f)));
    EnvironmentOptions.push_back(Look("Desert sunset", "Environment/Desert", 0xF0834A, 0xFFD08A,
                                      0xF6C28B, Color(1.0f, 0.80f, 0.60f), 0xE8C27A,
                                      Color(0.56f, 0.46f, 0.42f)));
    EnvironmentOptions.push_back(Look("Frozen night", "Environment/Frozen", 0x1B2A4A, 0x5C7AA8,
                                      0x52648A, Color(0.70f, 0.80f, 1.0f), 0xE6EEF5,
                                      Color(0.34f, 0.40f, 0.56f)));
    // These indexes follow the push order above, so inserting an environment earlier would move
    // the settings to another one. Entry 0 keeps its light still.
    EnvironmentOptions[1].ActiveLightChange = true;
    EnvironmentOptions[1].LevelLightRotation = {18.0f, -60.0f, 0.0f};
    EnvironmentOptions[2].ActiveLightChange = true;
    EnvironmentOptions[2].LevelLightRotation = {55.0f, 30.0f, 0.0f};
    EnvironmentOptions[2].FogStartDistance = 25.0f;
    EnvironmentOptions[2].FogEndDistance = 110.0f;
}

}  // namespace zr
