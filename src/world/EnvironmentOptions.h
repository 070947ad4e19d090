#pragma once
// EnvironmentOptions: one environment of the EnvironmentSettings asset: its scenery template,
// sky, light and fog, how the light turns when a run starts, and which level path to drive.
// `name`, `StartLightRotation` and `PathStart` are for designers and are not read.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/PrefabRegistry.h"
#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"
#include "world/EnvironmentJson.h"

namespace zr {

struct EnvironmentOptions {
    std::string name;
    Prefab Environment;  // scenery, placed under the environment's holder
    SkyMaterial SkyBox;
    Color LightColor = Color(1.0f, 0.96f, 0.88f);
    bool ActiveFog = true;
    Color FogColor = Color::Hex(0xCFE9FF);
    bool ActiveLightChange = false;
    glm::vec3 StartLightRotation{0.0f};  // Euler degrees
    glm::vec3 LevelLightRotation{0.0f};  // Euler degrees, local to the light's parent
    int PathIndex = 0;                   // into the environment's path list
    float PathStart = 0.0f;
    // The rest of the look.
    Color GroundColor = Color::Hex(0x7CC15A);
    Color AmbientColor = Color(0.48f, 0.5f, 0.56f);
    float FogStartDistance = 35.0f;  // world units from the camera
    float FogEndDistance = 130.0f;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("Environment", Environment);
        v("SkyBox", SkyBox);
        v("LightColor", LightColor);
        v("ActiveFog", ActiveFog);
        v("FogColor", FogColor);
        v("ActiveLightChange", ActiveLightChange);
        v("StartLightRotation", StartLightRotation);
        v("LevelLightRotation", LevelLightRotation);
        v("PathIndex", PathIndex);
        v("PathStart", PathStart);
        v("GroundColor", GroundColor);
        v("AmbientColor", AmbientColor);
        v("FogStartDistance", FogStartDistance);
        v("FogEndDistance", FogEndDistance);
    }
};

}  // namespace zr
