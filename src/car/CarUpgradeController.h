#pragma once
// CarUpgradeController: shows the car model and the parts that the bought upgrades have added,
// from the save record's part counters (-1: no part of that kind yet; wheels start at variant
// 0). Bumper, weapon and boost counters pick one part, the armor counter shows pieces 0..N.
// A Power purchase advances the kind its level names in powerUpgradeOrderTypes; Boost
// purchases advance the boost counter at levels 2, 5, 10, 15 ... A counter stops at the last
// part of a kind the model shows, so that part stays shown for every later level (a saved
// counter past it is brought back on the first frame). A changed counter is saved
// at once (within a purchase, as part of its one record). Bus: OnSetCarType, OnControlCarParts,
// OnUpgradePower, OnUpgradeBoost while enabled.

#include <cstdint>
#include <vector>

#include "car/CarParts.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/PowerUpgradeOrderTypes.h"

namespace zr {

class ParticleEffect;

class CarUpgradeController : public Component {
  public:
    // Designer-set. Entry n: the kind advanced by the Power purchase that reaches level n + 2.
    std::vector<PowerUpgradeOrderTypes> powerUpgradeOrderTypes;
    Ref<ParticleEffect> upgradeParticle;     // played on every Power and Boost purchase
    std::vector<Ref<GameObject>> carModels;  // by saved car index
    std::vector<CarParts> carParts;          // by saved car index

    void OnEnable() override;
    void OnDisable() override;
    // First frame: counters past the parts back on the last ones, then OnSetCarType and
    // OnControlCarParts.
    void Start() override;

    // Exactly the model at the saved car index is active (a bad index changes nothing).
    void SetCarType();
    // Armor, bumper, weapon, wheel and boost parts, in that order.
    void ControlAllParts();
    // Entry i active exactly when i == targetIndex (-1 or beyond the list: none).
    static void ControlPart(const std::vector<Ref<GameObject>>& partList, int targetIndex);
    // Each kind: nothing when the model does not show that kind.
    void ControlBumperPart(int carIndex);
    void ControlWeaponPart(int carIndex);
    void ControlBoostPart(int carIndex);
    // Pieces 0..carArmorIndex active, the rest inactive.
    void ControlArmorPart(int carIndex);
    // Every variant's wheels off, then those of variant carWheelIndex on (a variant that does
    // not exist changes nothing).
    void ControlWheelPart(int carIndex);
    // After a Power purchase: particle, then the kind named for the new level advances by one.
    void UpgradePowerParts();
    // After a Boost purchase: particle; at level 2 or a multiple of 5 the boost counter
    // advances; the boost part is shown.
    void UpgradeBoostParts();

  private:
    // Index of the last part of that kind on that model; -1 when the model shows none.
    int LastPart(PowerUpgradeOrderTypes kind, int carIndex) const;
    int LastBoostPart(int carIndex) const;
    // The counter after one more step of a kind whose last part is `lastPart`.
    static std::int32_t Advance(std::int32_t counter, int lastPart);
    void KeepCountersOnTheParts();
    // The parts of that model, or null with an error line.
    CarParts* PartsOf(int carIndex);
    void PlayUpgradeParticle();
};

}  // namespace zr
