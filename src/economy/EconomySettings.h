#pragma once
// EconomySettings: the settings asset "EconomySettings" for the money display. Shared by
// reference (std::shared_ptr) between the EconomyManager and the OptionsHolderManager.

namespace zr {

class EconomySettings {
  public:
    static constexpr const char* kAssetType = "EconomySettings";

    // True: the money text counts from the old to the new balance; false: it jumps.
    bool UseMoneyAnimation = false;
    // Length of that count, seconds of real time.
    float MoneyAnimationDuration = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("UseMoneyAnimation", UseMoneyAnimation);
        v("MoneyAnimationDuration", MoneyAnimationDuration);
    }
};

}  // namespace zr
