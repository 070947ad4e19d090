#pragma once
// IShootable: what the roof weapon shoots at. The weapon looks it up on the shape it targets;
// the bullet keeps the target's own object, flies to its aim point and calls Shot on arrival.
// The car owns this contract so that it never needs to know who implements it (the zombie).

namespace zr {

class Transform;

class IShootable {
  public:
    virtual ~IShootable() = default;
    // The target's own object (the bullet finds the IShootable on it again when it arrives),
    // or null when there is none.
    virtual Transform* ShotObject() = 0;
    // Where bullets fly to, or null to fly to ShotObject.
    virtual Transform* ShotAimPoint() = 0;
    // A bullet arrived.
    virtual void Shot() = 0;
};

}  // namespace zr
