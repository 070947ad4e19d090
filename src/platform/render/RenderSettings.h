#pragma once
// RenderSettings: the scene-wide look the environment code sets: ambient light, fog and sky.
// Lives in the world's RenderRegistry (RenderSettings::Of), so headless worlds carry it too.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace zr {

class World;

// The sky: a vertical gradient from the ground colour below the horizon through the horizon
// colour to the top colour, with a sun disc and glow.
struct SkyMaterial {
    Color topColor = Color::Hex(0x5BA8F5);
    Color horizonColor = Color::Hex(0xCFE9FF);
    Color groundColor = Color::Hex(0xCFE9FF);
    float topHeight = 0.3f;  // sine of the elevation where the top colour is reached
    float exponent = 0.6f;   // gradient curve up to there (lower: the top colour comes sooner)
    Color sunColor = Color(1.0f, 0.97f, 0.85f);
    float sunSize = 3.0f;   // disc radius, degrees
    float sunGlow = 0.35f;  // strength of the halo around the disc
    // Direction towards the sun; zero: opposite to the main light's direction.
    glm::vec3 sunDirection{0.0f};
};

struct RenderSettings {
    Color ambientLight = Color(0.48f, 0.5f, 0.56f);
    bool fog = true;
    Color fogColor = Color::Hex(0xCFE9FF);
    float fogStartDistance = 35.0f;  // world units from the camera
    float fogEndDistance = 130.0f;
    SkyMaterial skybox;
    // An opaque floor (the levels' ground): a rectangle at `floorHeight` around `floorCentre`
    // (x, z), `floorHalfSize` each way; zero size: none. With fog, everything past the fog's
    // end is drawn in the fog colour, and so is the floor behind it: there, what stays below
    // the eye line cannot be told from the floor, and is not drawn.
    float floorHeight = 0.0f;
    glm::vec2 floorCentre{0.0f};
    glm::vec2 floorHalfSize{0.0f};

    // The settings of that world.
    static RenderSettings& Of(World& world);
};

}  // namespace zr
