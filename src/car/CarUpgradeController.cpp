/*
 * Keeps the visible car model and its upgrade parts in step with the counters in the save record.
 * Start first lowers counters that exceed the model's parts, then raises the bus events that bring
 * control back to SetCarType and ControlAllParts. Purchases arrive as upgrade events, which
 * advance a counter, refresh the matching part and save. The counter has to change before the
 * refresh, because the Control methods read it back through SA.
 */
#include "car/CarUpgradeController.h"

#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"

namespace zr {

namespace {

// The counters live in the save record; a scene without one works on a fresh record.
SaveData& Record() {
    // Creates the record on first need, so callers can hold a reference without checking for an
    // empty one.
    if (!SA::SaveData) SA::SaveData.emplace();
    return *SA::SaveData;
}

}  // namespace

void CarUpgradeController::OnEnable() {
    BusSystem::OnSetCarType.Subscribe(this, &CarUpgradeController::SetCarType);
    BusSystem::OnControlCarParts.Subscribe(this, &CarUpgradeController::ControlAllParts);
    BusSystem::OnUpgradePower.Subscribe(this, &CarUpgradeController::UpgradePowerParts);
    BusSystem::OnUpgradeBoost.Subscribe(this, &CarUpgradeController::UpgradeBoostParts);
}

void CarUpgradeController::OnDisable() {
    BusSystem::OnSetCarType.Unsubscribe(this, &CarUpgradeController::SetCarType);
    BusSystem::OnControlCarParts.Unsubscribe(this, &CarUpgradeController::ControlAllParts);
    BusSystem::OnUpgradePower.Unsubscribe(this, &CarUpgradeController::UpgradePowerParts);
    BusSystem::OnUpgradeBoost.Unsubscribe(this, &CarUpgradeController::UpgradeBoostParts);
}

void CarUpgradeController::Start() {
    // Must precede the two events: a wheel counter past the last variant would make
    // ControlWheelPart refuse to change the wheels.
    KeepCountersOnTheParts();
    // Reaches this object through the subscriptions made in OnEnable, along with other listeners
    // of the same event.
    BusSystem::CallSetCarType();
    BusSystem::CallControlCarParts();
}

// Gives the highest usable index of a kind, so three shown bumpers give 2. A bad car index, a kind
// switched off, an empty list and None all give -1, which callers take as no limit from the model.
// Unlike PartsOf it logs nothing.
int CarUpgradeController::LastPart(PowerUpgradeOrderTypes kind, int carIndex) const {
    if (carIndex < 0 || carIndex >= static_cast<int>(carParts.size())) return -1;
    const CarParts& parts = carParts[static_cast<std::size_t>(carIndex)];
    const auto last = [](bool shown, std::size_t count) {
        return shown && count > 0 ? static_cast<int>(count) - 1 : -1;
    };
    switch (kind) {
        case PowerUpgradeOrderTypes::Bumper:
            return last(parts.bumperActive, parts.bumpers.size());
        case PowerUpgradeOrderTypes::Armor:
            return last(parts.armorActive, parts.armors.size());
        case PowerUpgradeOrderTypes::Weapon:
            return last(parts.weaponActive, parts.weapons.size());
        case PowerUpgradeOrderTypes::Wheel:
            return last(parts.wheelActive, parts.wheels.size());
        case PowerUpgradeOrderTypes::None:
            break;
    }
    return -1;
}

int CarUpgradeController::LastBoostPart(int carIndex) const {
    if (carIndex < 0 || carIndex >= static_cast<int>(carParts.size())) return -1;
    const CarParts& parts = carParts[static_cast<std::size_t>(carIndex)];
    return parts.boostActive && !parts.boosts.empty() ? static_cast<int>(parts.boosts.size()) - 1
                                                      : -1;
}

// With lastPart 2, a counter goes from -1 to 0, 1 and 2, then stays at 2. With lastPart -1 it
// still rises by one per call, with kMaxPartIndex passed as the upper bound.
std::int32_t CarUpgradeController::Advance(std::int32_t counter, int lastPart) {
    // A kind this model does not show still counts; one it shows stops at its last part,
    // which stays shown for every later level the shop sells.
    if (lastPart < 0)
        return SaveLimits::Add(counter, 1, SaveLimits::kIntMin, SaveLimits::kMaxPartIndex);
    return counter >= lastPart ? counter : counter + 1;
}

void CarUpgradeController::KeepCountersOnTheParts() {
    const int carIndex = SA::GetCarIndex();
    SaveData& record = Record();
    bool changed = false;
    // Takes the counter by reference, so the correction lands directly in the record. With four
    // bumpers the last index is 3, and a saved 5 becomes 3. Counters of kinds the model does not
    // show are left alone, as are negative ones.
    const auto keep = [&](const char* kind, std::int32_t& counter, int lastPart) {
        if (lastPart < 0 || counter <= lastPart) return;
        LogWarning(
            "CarUpgradeController: saved {} counter {} is past the car's last {} part {}; "
            "the last one is shown",
            kind, counter, kind, lastPart);
        counter = lastPart;
        changed = true;
    };
    keep("bumper", record.carBumperIndex, LastPart(PowerUpgradeOrderTypes::Bumper, carIndex));
    keep("armor", record.carArmorIndex, LastPart(PowerUpgradeOrderTypes::Armor, carIndex));
    keep("weapon", record.carWeaponIndex, LastPart(PowerUpgradeOrderTypes::Weapon, carIndex));
    keep("wheel", record.carWheelIndex, LastPart(PowerUpgradeOrderTypes::Wheel, carIndex));
    keep("boost", record.carBoostIndex, LastBoostPart(carIndex));
    // One save covers all corrected counters, and a record that was already in range causes no
    // write.
    if (changed) SA::Save();
}

void CarUpgradeController::SetCarType() {
    const int carIndex = SA::GetCarIndex();
    // Hiding every model over a bad saved index would leave nothing to drive.
    if (carIndex < 0 || carIndex >= static_cast<int>(carModels.size())) {
        LogError("CarUpgradeController: no car model {} ({} models); models left as they are",
                 carIndex, carModels.size());
        return;
    }
    ExtensionsMethods::ActivateAtIndex(carModels, carIndex);
}

// Refreshes the five kinds independently, so a kind that is switched off or refused does not hold
// back the others. A bad car index is logged once per kind by PartsOf.
void CarUpgradeController::ControlAllParts() {
    const int carIndex = SA::GetCarIndex();
    ControlArmorPart(carIndex);
    ControlBumperPart(carIndex);
    ControlWeaponPart(carIndex);
    ControlWheelPart(carIndex);
    ControlBoostPart(carIndex);
}

// Shows the one entry at targetIndex and hides the rest. An index outside the list, such as -1 for
// no part yet, hides them all. Empty references are skipped but keep their place in the numbering.
void CarUpgradeController::ControlPart(const std::vector<Ref<GameObject>>& partList,
                                       int targetIndex) {
    for (std::size_t i = 0; i < partList.size(); ++i) {
        if (GameObject* part = partList[i].Get())
            part->SetActive(static_cast<int>(i) == targetIndex);
    }
}

void CarUpgradeController::ControlBumperPart(int carIndex) {
    CarParts* parts = PartsOf(carIndex);
    // A kind whose flag is off is left as it is in the scene, not hidden.
    if (parts && parts->bumperActive) ControlPart(parts->bumpers, SA::GetCarBumperIndex());
}

void CarUpgradeController::ControlWeaponPart(int carIndex) {
    CarParts* parts = PartsOf(carIndex);
    if (parts && parts->weaponActive) ControlPart(parts->weapons, SA::GetCarWeaponIndex());
}

void CarUpgradeController::ControlBoostPart(int carIndex) {
    CarParts* parts = PartsOf(carIndex);
    if (parts && parts->boostActive) ControlPart(parts->boosts, SA::GetCarBoostIndex());
}

// Armor pieces add up instead of replacing one another: a counter of 1 shows pieces 0 and 1, and
// -1 shows none.
void CarUpgradeController::ControlArmorPart(int carIndex) {
    CarParts* parts = PartsOf(carIndex);
    if (!parts || !parts->armorActive) return;
    const int last = SA::GetCarArmorIndex();
    for (std::size_t i = 0; i < parts->armors.size(); ++i) {
        if (GameObject* piece = parts->armors[i].Get())
            piece->SetActive(static_cast<int>(i) <= last);
    }
}

void CarUpgradeController::ControlWheelPart(int carIndex) {
    CarParts* parts = PartsOf(carIndex);
    if (!parts || !parts->wheelActive) return;
    const int variant = SA::GetCarWheelIndex();
    // A car without wheels would be worse than one with the previous variant.
    if (variant < 0 || variant >= static_cast<int>(parts->wheels.size())) {
        LogError(
            "CarUpgradeController: car {} has no wheel variant {} ({} variants); wheels "
            "left as they are",
            carIndex, variant, parts->wheels.size());
        return;
    }
    // All variants go off before the chosen one goes on. In the other order, a wheel object listed
    // in two variants could be switched off again.
    for (const CarParts::Wheels& wheels : parts->wheels)
        ExtensionsMethods::ToggleActivateAll(wheels.wheelsList, false);
    ExtensionsMethods::ToggleActivateAll(
        parts->wheels[static_cast<std::size_t>(variant)].wheelsList, true);
}

void CarUpgradeController::UpgradePowerParts() {
    PlayUpgradeParticle();
    const int level = SA::GetPowerUpgradeIndex();
    // The list starts at level 2, so level 2 reads entry 0 and level 1 gives -1 and adds nothing.
    // The saved level must therefore already be the new one when the event arrives.
    const int entry = level - 2;
    if (entry < 0 || entry >= static_cast<int>(powerUpgradeOrderTypes.size())) {
        LogWarning("CarUpgradeController: no part listed for Power level {}; nothing added", level);
        return;
    }
    const int carIndex = SA::GetCarIndex();
    SaveData& record = Record();
    const PowerUpgradeOrderTypes kind = powerUpgradeOrderTypes[static_cast<std::size_t>(entry)];
    const int lastPart = LastPart(kind, carIndex);
    switch (kind) {
        case PowerUpgradeOrderTypes::Bumper:
            record.carBumperIndex = Advance(record.carBumperIndex, lastPart);
            ControlBumperPart(carIndex);
            break;
        case PowerUpgradeOrderTypes::Armor:
            record.carArmorIndex = Advance(record.carArmorIndex, lastPart);
            ControlArmorPart(carIndex);
            break;
        case PowerUpgradeOrderTypes::Weapon:
            record.carWeaponIndex = Advance(record.carWeaponIndex, lastPart);
            ControlWeaponPart(carIndex);
            break;
        case PowerUpgradeOrderTypes::Wheel:
            record.carWheelIndex = Advance(record.carWheelIndex, lastPart);
            ControlWheelPart(carIndex);
            break;
        // None is a level without a part: no counter changes, though the save below still runs.
        case PowerUpgradeOrderTypes::None:
            break;
    }
    SA::Save();  // within a purchase, part of its one record
}

void CarUpgradeController::UpgradeBoostParts() {
    PlayUpgradeParticle();
    const int level = SA::GetBoostUpgradeIndex();
    // A new boost part comes at level 2 and then at multiples of five, such as 5, 10 and 15.
    // Levels between them play the effect and refresh the shown part without touching the counter
    // or saving.
    if (level == 2 || level % 5 == 0) {
        SaveData& record = Record();
        record.carBoostIndex = Advance(record.carBoostIndex, LastBoostPart(SA::GetCarIndex()));
        SA::Save();
    }
    ControlBoostPart(SA::GetCarIndex());
}

// The pointer leads into carParts, so it must not be kept across a change of that vector's size.
// Null means a bad car index, already logged here, and callers just return.
CarParts* CarUpgradeController::PartsOf(int carIndex) {
    if (carIndex < 0 || carIndex >= static_cast<int>(carParts.size())) {
        LogError("CarUpgradeController: no parts for car {} ({} entries)", carIndex,
                 carParts.size());
        return nullptr;
    }
    return &carParts[static_cast<std::size_t>(carIndex)];
}

void CarUpgradeController::PlayUpgradeParticle() {
    if (ParticleEffect* particle = upgradeParticle.Get()) particle->Play();
}

}  // namespace zr
