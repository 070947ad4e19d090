#pragma once
// CharacterJoint: a ball joint with twist and swing limits (ragdoll limbs), between the
// Rigidbody on this object and `connectedBody` (or a fixed point in the world when null).
// The anchor frames are taken from the two poses when the joint is first enabled, so build
// the rig in its rest pose. The joint acts while both bodies are simulated; kinematic or
// collider-less bones leave it idle at no cost. Joined bodies do not collide unless asked.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class PhysicsWorld;
class Rigidbody;
struct JointEntry;

struct CharacterJointSettings {
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};        // this object's local space
    glm::vec3 axis{1, 0, 0};       // twist axis, local
    glm::vec3 swingAxis{0, 1, 0};  // swing 1 turns about it, swing 2 about their cross product
    float lowTwistLimit = -20.0f;  // degrees
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    bool enableCollision = false;
};

class CharacterJoint : public Component {
  public:
    explicit CharacterJoint(const CharacterJointSettings& settings = {});

    const CharacterJointSettings& Settings() const { return settings_; }
    // Limits and the connected body; the anchor frames stay those taken at first enable.
    void SetSettings(const CharacterJointSettings& settings);
    Rigidbody* ConnectedBody() const { return settings_.connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    void Changed();
    void CaptureFrames();

    CharacterJointSettings settings_;
    // Joint frame in this body's and in the connected body's (or the world's) transform space.
    glm::vec3 framePositionA_{0.0f}, framePositionB_{0.0f};
    glm::quat frameRotationA_{1, 0, 0, 0}, frameRotationB_{1, 0, 0, 0};
    bool framesCaptured_ = false;
    PhysicsWorld* physics_ = nullptr;
    JointEntry* entry_ = nullptr;
};

}  // namespace zr
