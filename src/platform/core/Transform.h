#pragma once
// Transform: position, rotation and scale of a scene object, local to its parent.
// Conventions: Y up, Z forward, X right (left-handed). Euler angles are degrees applied in
// Z, X, Y order; read back, each lies in [0, 360). Positive yaw turns +Z toward +X.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

class GameObject;

// Told whenever a Transform's local pose is set (any setter, or a new parent). One per Transform.
class PoseWatch {
  public:
    virtual void LocalPoseSet() = 0;

  protected:
    ~PoseWatch() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    LifelineWatch GetLifeline() const;

    // Local space (relative to the parent).
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World space.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    const glm::mat4& LocalToWorldMatrix() const;
    // A number that changes whenever the world pose may have changed after this call (a move
    // of this object or of any parent): equal stamps mean the same pose, at the cost of a
    // compare.
    std::uint32_t PoseStamp() const {
        LocalToWorldMatrix();
        return version_;
    }
    glm::mat4 WorldToLocalMatrix() const { return glm::affineInverse(LocalToWorldMatrix()); }

    // Axes of the world rotation.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its forward axis points at the target, keeping worldUp up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(const glm::vec3& localEulerDegrees);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // The one watcher of this Transform's local pose, or null (the UI layout uses it).
    PoseWatch* GetPoseWatch() const { return poseWatch_; }
    void SetPoseWatch(PoseWatch* watch) { poseWatch_ = watch; }

    // Hierarchy. SetParent keeps the world pose when worldPositionStays, else the local one.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // First direct child with that name, or null.
    Transform* Find(const std::string& name) const;
    // First object with that name below this one, depth first in hierarchy order, or null.
    Transform* FindDescendant(const std::string& name) const;

  private:
    friend class GameObject;
    friend class World;
    // The local pose changed: the cached world values of this subtree go stale.
    void Changed();
    void MarkDirty() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    PoseWatch* poseWatch_ = nullptr;
    std::vector<Transform*> children_;  // owned by the GameObjects; order is hierarchy order
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat rotation_{1, 0, 0, 0};  // world rotation, valid unless rotationDirty_
    mutable std::uint32_t version_ = 0;       // bumped when the matrix goes stale
    // A node whose cache is valid has valid parents, so a stale node has stale children.
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
};

// Quaternion helpers in the engine's conventions.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);
// Rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace zr
