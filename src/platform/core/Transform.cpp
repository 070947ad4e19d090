/*
 * Stores each node's pose relative to its parent and works out world values only when they are
 * read. The local setters end in Changed, which marks the node and its subtree stale; the world
 * setters first convert into the parent's space and then use the local ones. Reads climb the
 * parent chain until they meet a valid cache and fill in the caches on the way back. Matrix and
 * rotation have separate stale flags, so either can be refreshed alone. Changes of parent or
 * sibling order go through the owning GameObject.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/GameObject.h"

namespace zr {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270, while 720 gives 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can round a tiny negative up to exactly 360
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y. QuatToEuler solves for exactly this
    // order, so the two must change together.
    return qy * qx * qz;
}

// Reads the angles from where the rotated axes land. Forward is (cos x sin y, -sin x, cos x cos
// y), which yields pitch and yaw; the heights of right and up are cos x sin z and cos x cos z,
// which yield roll.
glm::vec3 QuatToEuler(const glm::quat& rotation) {
    const glm::quat q = glm::normalize(rotation);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 right = q * glm::vec3(1, 0, 0);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sinX = std::clamp(-forward.y, -1.0f, 1.0f);
    // asin covers only -90 to 90, so a pitch of 100 with no yaw or roll reads back as 80, 180,
    // 180: the same rotation in other numbers.
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) > 0.9999f) {
        // Looking straight up or down: roll folds into yaw.
        z = 0.0f;
        // With roll taken as 0, right is (cos y, 0, -sin y), which still gives yaw when forward's
        // x and z have shrunk to almost nothing.
        y = std::atan2(-right.z, right.x);
    } else {
        y = std::atan2(forward.x, forward.z);
        z = std::atan2(right.y, up.y);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// A forward shorter than about 1e-6 has no direction, so the result is the identity rotation.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // forward parallel to up: pick any right axis
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward lies along Z as well, where the first substitute also gives a zero
        // cross product.
        if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of X, Y and Z, so right, up and forward must stay in this order.
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

LifelineWatch Transform::GetLifeline() const {
    return owner_->GetLifeline();
}

// Stopping at a node with both flags set is sound because its descendants are stale too:
// refreshing any of them would have refreshed this node. If only one flag is set, a descendant may
// still hold a valid value of the other kind, so the walk goes on.
void Transform::MarkDirty() const {
    if (dirty_ && rotationDirty_) return;
    if (!dirty_) {
        dirty_ = true;
        ++version_;
    }
    rotationDirty_ = true;
    for (const Transform* child : children_)
        child->MarkDirty();
}

void Transform::Changed() {
    // Clearing the flags gets past MarkDirty's early return, so every set raises this node's
    // version, even when nobody has read the matrix since the last one.
    dirty_ = false;
    rotationDirty_ = false;
    MarkDirty();
    // Called after the subtree is marked, so world values read inside the callback are computed
    // afresh.
    if (poseWatch_) poseWatch_->LocalPoseSet();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Rotate multiplies onto the stored value again and again; normalizing here stops rounding
    // errors from building up into a skewed matrix.
    localRotation_ = glm::normalize(rotation);
    Changed();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Changed();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the products with the unit and zero
        // entries of the three factors add nothing.
        const glm::mat3 rotation = glm::mat3_cast(localRotation_);
        const glm::mat4 local(glm::vec4(rotation[0] * localScale_.x, 0.0f),
                              glm::vec4(rotation[1] * localScale_.y, 0.0f),
                              glm::vec4(rotation[2] * localScale_.z, 0.0f),
                              glm::vec4(localPosition_, 1.0f));
        // The parent refreshes itself first, so once this node is valid all its ancestors are too,
        // as MarkDirty relies on. The returned reference is to the cache, whose content changes
        // with the next refresh after a move.
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

// Multiplies rotations alone instead of taking them out of the matrix, where scale would be mixed
// in.
glm::quat Transform::Rotation() const {
    if (rotationDirty_) {
        rotation_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return rotation_;
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

// Multiplies the scales axis by axis, ignoring rotations between the levels, and is worked out up
// to the root on each call.
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

// With a parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0, 0).
void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Undoes the parent's rotation: under a parent yawed 90, a world yaw of 120 is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Runs two full local sets, so a pose watcher is told twice, the first time with the old rotation
// still in place.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not the parent's.
    SetLocalRotation(localRotation_ * EulerToQuat(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a nonzero scale on every axis up the chain, since a flattened matrix has no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::affineInverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// Uses rotation only, so unlike InverseTransformPoint it keeps the vector's length whatever the
// scale.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->parent_)
        node = node->parent_;
    return *node;
}

// The walk starts at this node, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : children_) {
        if (child->GetGameObject().GetName() == name) return child;
    }
    return nullptr;
}

Transform* Transform::FindDescendant(const std::string& name) const {
    for (Transform* child : children_) {
        if (child->GetGameObject().GetName() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (Transform* below = child->FindDescendant(name)) return below;
    }
    return nullptr;
}

}  // namespace zr
