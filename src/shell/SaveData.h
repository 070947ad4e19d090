#pragma once
// SaveData: the one record of the player's progress, kept in memory for the whole run and
// rewritten whole to "save.data" on every change. A default-constructed record is a new one.

#include <cstdint>

namespace zr {

struct SaveData {
    // The name the record is stored under; a file naming another type is not read as this one.
    static constexpr const char* kRecordType = "SaveData";
    static constexpr int kFieldCount = 22;

    bool privacyPolicyAccepted = false;
    std::int32_t levelStarts = 0;
    std::int32_t level = 0;  // levels won; the level to play next is level + 1
    std::int32_t moneys = 0;
    std::int32_t environmentIndex = 0;
    bool showedSwerveTutorial = false;
    bool showedBoostTutorial = false;
    std::int32_t carIndex = 0;
    std::int32_t boostUpgradeIndex = 1;
    std::int32_t powerUpgradeIndex = 1;
    std::int32_t incomeUpgradeIndex = 1;
    float nitroDuration = 2.0f;      // seconds
    float hitBrakeDuration = 0.35f;  // seconds
    std::int32_t incomeAmount = 2;
    std::int32_t carBoostIndex = -1;  // -1: no part shown
    std::int32_t carBumperIndex = -1;
    std::int32_t carArmorIndex = -1;
    std::int32_t carWeaponIndex = -1;
    std::int32_t carWheelIndex = 0;
    std::int32_t deathZombie = 0;  // kills since the game scene was last loaded
    float zombieCombo = 0.0f;
    std::int32_t upgradeTutorialIndex = 0;

    // Calls v(name, field) for every field in declaration order; the one list of the fields
    // that the file codec, the getters and the tests share.
    template <class V>
    void Reflect(V& v) {
        ReflectFields(*this, v);
    }
    template <class V>
    void Reflect(V& v) const {
        ReflectFields(*this, v);
    }

    bool operator==(const SaveData&) const = default;

  private:
    template <class Self, class V>
    static void ReflectFields(Self& s, V& v) {
        v("privacyPolicyAccepted", s.privacyPolicyAccepted);
        v("levelStarts", s.levelStarts);
        v("level", s.level);
        v("moneys", s.moneys);
        v("environmentIndex", s.environmentIndex);
        v("showedSwerveTutorial", s.showedSwerveTutorial);
        v("showedBoostTutorial", s.showedBoostTutorial);
        v("carIndex", s.carIndex);
        v("boostUpgradeIndex", s.boostUpgradeIndex);
        v("powerUpgradeIndex", s.powerUpgradeIndex);
        v("incomeUpgradeIndex", s.incomeUpgradeIndex);
        v("nitroDuration", s.nitroDuration);
        v("hitBrakeDuration", s.hitBrakeDuration);
        v("incomeAmount", s.incomeAmount);
        v("carBoostIndex", s.carBoostIndex);
        v("carBumperIndex", s.carBumperIndex);
        v("carArmorIndex", s.carArmorIndex);
        v("carWeaponIndex", s.carWeaponIndex);
        v("carWheelIndex", s.carWheelIndex);
        v("deathZombie", s.deathZombie);
        v("zombieCombo", s.zombieCombo);
        v("upgradeTutorialIndex", s.upgradeTutorialIndex);
    }
};

}  // namespace zr
