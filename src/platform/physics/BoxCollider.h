#pragma once
// BoxCollider: a box of `size` (full extents, local units) around `center`.

#include "platform/physics/Collider.h"

namespace zr {

struct BoxColliderSettings {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
};

class BoxCollider : public Collider {
  public:
    explicit BoxCollider(const BoxColliderSettings& settings = {});

    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    ColliderShape Shape() const override;

  private:
    glm::vec3 size_;
};

}  // namespace zr
