#pragma once
// Particle: one live particle of a ParticleEffect, in the effect's simulation space.

#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace zr {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // units per second
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
    float startSize = 1.0f;
    float size = 1.0f;  // current diameter, world units
    Color startColor = Color::White();
    Color color = Color::White();  // current, start colour times colour over life
};

}  // namespace zr
