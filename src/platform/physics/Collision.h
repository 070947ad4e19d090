#pragma once
// Collision: what a component learns when its solid collider starts touching another one.
// Pointers are valid for the call only; keep a Ref<> to hold on.

#include <glm/glm.hpp>
#include <vector>

namespace zr {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // points from the other collider toward this one
    float separation = 0.0f;  // negative while the shapes overlap
};

class Collision {
  public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for scenery
    // The other's velocity minus this one's as the step began: the speed of impact.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    GameObject& GetGameObject() const;  // the other collider's object
    Transform& GetTransform() const;
};

}  // namespace zr
