#pragma once
// BulletSettings: the settings asset of one kind of homing bullet.

namespace zr {

class BulletSettings {
  public:
    static constexpr const char* kAssetType = "BulletSettings";

    float MovementSpeed = 30.0f;    // world units per second
    float StoppingDistance = 1.0f;  // world units from the aim point at which it hits

    template <class V>
    void Reflect(V& v) {
        v("MovementSpeed", MovementSpeed);
        v("StoppingDistance", StoppingDistance);
    }
};

}  // namespace zr
