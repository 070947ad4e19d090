#pragma once
// IHittable: what the car's contact object calls when a solid collision with this object starts.

namespace zr {

class Transform;

class IHittable {
  public:
    virtual ~IHittable() = default;
    // Called once per collision start; player = the car's contact object.
    virtual void Hit(Transform& player) = 0;
};

}  // namespace zr
