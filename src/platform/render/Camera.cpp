/*
 * Turns a transform and lens values into matrices, and converts points between world and screen.
 * Nothing is cached, so each call sees the current transform, field of view and pixelSize.
 * Enabling adds the camera to the list that Main searches.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace zr {

glm::mat4 Camera::ViewMatrix() const {
    // Left-handed view: +Z forward in camera space.
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point level with the eye has w of zero. One behind the camera still gets mirrored pixels,
    // so callers must check z.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * pixelSize.x, (ndc.y * 0.5f + 0.5f) * pixelSize.y, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc = glm::vec2(screen.x / pixelSize.x, screen.y / pixelSize.y) * 2.0f - 1.0f;
    const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
    // With the default lens and size, pixel (720, 640) at depth 10 has ndc (1, 0) and lands about
    // 3.25 units to the right.
    const glm::vec3 view(ndc.x * tanHalf * Aspect() * screen.z, ndc.y * tanHalf * screen.z,
                         screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

void Camera::OnEnable() {
    ComponentList<Camera>::Of(GetWorld()).Add(*this);
}

void Camera::OnDisable() {
    ComponentList<Camera>::Of(GetWorld()).Remove(*this);
}

Camera* Camera::Main(World& world) {
    Camera* any = nullptr;
    for (Camera* camera : ComponentList<Camera>::Of(world).Items()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->GetGameObject().GetTag() == "MainCamera") return camera;
        if (!any) any = camera;
    }
    return any;
}

}  // namespace zr
