#pragma once
// CapsuleCollider: a capsule along a local axis; `height` runs end to end, caps included
// (a height below twice the radius gives a sphere).

#include "platform/physics/Collider.h"

namespace zr {

struct CapsuleColliderSettings {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z
    bool isTrigger = false;
};

class CapsuleCollider : public Collider {
  public:
    explicit CapsuleCollider(const CapsuleColliderSettings& settings = {});

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    // 0 = X, 1 = Y, 2 = Z; other values are ignored.
    void SetDirection(int direction);
    ColliderShape Shape() const override;

  private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace zr
