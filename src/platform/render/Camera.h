#pragma once
// Camera: a perspective view from its object's transform. Vertical field of view in degrees.
// Screen points are in pixels with the origin at the bottom left (z: distance along the view).
// Enabled cameras on active objects are listed in the world's ComponentList<Camera>.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace zr {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec2 pixelSize{720.0f, 1280.0f};  // the screen it draws to; set by the renderer

    float Aspect() const { return pixelSize.x / pixelSize.y; }
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // World point to screen pixels (origin bottom left); z is the depth in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Screen pixels (origin bottom left) at depth z in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // The camera drawing the game (first enabled camera tagged "MainCamera", else the first
    // enabled one). Reads the camera list, never the scene.
    static Camera* Main(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zr
