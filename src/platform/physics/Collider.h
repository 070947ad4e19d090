#pragma once
// Collider: the base of every collision shape component (box, sphere, capsule).
// A solid collider under a Rigidbody (on its object or below it, with no nearer Rigidbody) is
// part of that body; without one it is static scenery, moved as a kinematic object once its
// transform changes. A trigger takes part in overlaps only: it never pushes or is pushed.
// Only enabled colliders on active objects exist for physics. Shape and trigger changes take
// effect at the physics world's next step or query. Scale is read when the shape is built.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace zr {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    // Local offset of the shape's middle.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The enabled Rigidbody this collider moves with (nearest on its object or above), or null.
    Rigidbody* AttachedRigidbody() const;
    // The geometry, center included.
    virtual ColliderShape Shape() const = 0;

    // Awake makes this collider's room in the physics scene, so that switching it on in play
    // (a ragdoll at a kill) takes no heap; OnDestroy gives the room back.
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  protected:
    Collider(const glm::vec3& center, bool isTrigger) : center_(center), isTrigger_(isTrigger) {}
    // Subclasses call this after a change of their geometry.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    glm::vec3 center_;
    bool isTrigger_;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    ColliderEntry* entry_ = nullptr;
};

}  // namespace zr
