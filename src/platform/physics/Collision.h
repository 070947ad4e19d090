#pragma once
// Collision: what a component learns when its solid collider starts touching another one.
// Pointers are valid for the call only; keep a Ref<> to hold on.

#include <array>
#include <cstddef>
#include <glm/glm.hpp>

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

// The contact points of a collision, held in place so that telling a collision allocates
// nothing. Bullet keeps at most four points per shape pair; beyond kCapacity the rest are
// dropped.
class ContactList {
  public:
    static constexpr std::size_t kCapacity = 8;
    void push_back(const ContactPoint& point) {
        if (size_ < kCapacity) points_[size_++] = point;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ContactPoint& operator[](std::size_t i) const { return points_[i]; }
    const ContactPoint* begin() const { return points_.data(); }
    const ContactPoint* end() const { return points_.data() + size_; }

  private:
    std::array<ContactPoint, kCapacity> points_{};
    std::size_t size_ = 0;
};

class Collision {
  public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for scenery
    // The other's velocity minus this one's as the step began: the speed of impact.
    glm::vec3 relativeVelocity{0.0f};
    ContactList contacts;

    GameObject& GetGameObject() const;  // the other collider's object
    Transform& GetTransform() const;
};

}  // namespace zr
