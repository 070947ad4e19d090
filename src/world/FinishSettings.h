#pragma once
// FinishSettings: the settings asset "FinishSettings" of the finish sequence.

namespace zr {

class FinishSettings {
  public:
    static constexpr const char* kAssetType = "FinishSettings";

    float PlayerMoveTargetDuration = 2.0f;  // seconds from arrival to the win

    template <class V>
    void Reflect(V& v) {
        v("PlayerMoveTargetDuration", PlayerMoveTargetDuration);
    }
};

}  // namespace zr
