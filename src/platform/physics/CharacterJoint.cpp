/*
 * Describes a joint by one frame on its own object and one on the connected body, both taken from
 * the objects' poses when captured. OnEnable captures them if needed before registering with the
 * physics world, and later changes are queued on the scene through Changed.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

CharacterJoint::CharacterJoint(const CharacterJointSettings& settings) : settings_(settings) {}

void CharacterJoint::SetSettings(const CharacterJointSettings& settings) {
    const bool otherBody = settings.connectedBody.Get() != settings_.connectedBody.Get();
    settings_ = settings;
    // Frame B is relative to the connected body, so another body makes it stale.
    if (otherBody) framesCaptured_ = false;
    Changed();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    CharacterJointSettings settings = settings_;
    settings.connectedBody = body;
    SetSettings(settings);
}

void CharacterJoint::CaptureFrames() {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    glm::vec3 x = settings_.axis;
    if (glm::dot(x, x) < 1e-12f) x = {1, 0, 0};
    x = glm::normalize(x);
    // Builds a right-handed basis with x as the twist axis: axis X and swing axis Y give z = Z and
    // y = Y, the identity frame.
    glm::vec3 z = glm::cross(x, settings_.swingAxis);
    if (glm::dot(z, z) < 1e-12f) {
        // swing axis along the twist axis: any perpendicular will do
        z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    }
    z = glm::normalize(z);
    const glm::vec3 y = glm::cross(z, x);
    const glm::quat frame = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));

    const glm::vec3 anchor = t.TransformPoint(settings_.anchor);
    // Only rotation and position are undone, not scale, so the offset stays in world units.
    framePositionA_ = glm::inverse(rotation) * (anchor - t.Position());
    frameRotationA_ = frame;
    const glm::quat worldFrame = rotation * frame;
    if (const Rigidbody* body = settings_.connectedBody.Get()) {
        const Transform& other = body->GetTransform();
        const glm::quat toOther = glm::inverse(other.Rotation());
        framePositionB_ = toOther * (anchor - other.Position());
        frameRotationB_ = glm::normalize(toOther * worldFrame);
    } else {
        // Without a connected body, the world itself is side B.
        framePositionB_ = anchor;
        frameRotationB_ = worldFrame;
    }
    framesCaptured_ = true;
}

void CharacterJoint::OnEnable() {
    // Frames already captured are kept, so enabling again doesn't take the current pose as the new
    // reference.
    if (!framesCaptured_) CaptureFrames();
    PhysicsWorld::Of(GetWorld()).Register(*this);
}

void CharacterJoint::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void CharacterJoint::Changed() {
    if (!physics_) return;
    if (!framesCaptured_) CaptureFrames();
    physics_->Scene().Queue(*entry_);
}

}  // namespace zr
