/*
 * Fits a finished car with nitro flames, a wind effect and rear-wheel skid emitters, all built in
 * code as child nodes. EquipNitroAndSkids first looks up the controllers and mount nodes it
 * depends on and returns before changing anything if one is absent. It then opens a build, refills
 * the nitro controller's flame list and wind pointer, and hangs a skid emitter under each rear
 * wheel it finds. Nitro and skid controllers both take their settings from the movement
 * controller, so that one must have its settings before the call.
 */
#include "content/CarNitroParts.h"
#include "content/SceneNodes.h"

#include <array>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/SkidMarksController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/render/Material.h"

namespace zr {

namespace {

struct FlameLook {
    const char* name;
    Color color;
    float radius;  // emitter width: the twin exhausts spread wider
    float length;  // start speed, so flame length at a fixed lifetime
};

// A tight backward cone whose particles shrink and cool as they age: reads as a flame cone.
ParticleEffect& BuildFlame(GameObject& mount, const FlameLook& look) {
    GameObject& object = Node(mount, look.name, {0, 0, -0.1f}, {0, 180, 0});
    auto& flame = object.AddComponent<ParticleEffect>();
    flame.looping = true;
    // Dense, long and wide: the boost must read from behind the car at a glance.
    flame.emissionRate = 220.0f;
    // At 220 particles a second living at most 0.36 s, about 79 are alive at once, so the cap
    // leaves room to spare.
    flame.maxParticles = 180;
    flame.startLifetime = {0.22f, 0.36f};
    // A length of 6 gives speeds of 7.2 to 9.6; over lifetimes of 0.22 to 0.36 s the particles
    // travel roughly 1.6 to 3.5 units.
    flame.startSpeed = {look.length * 1.2f, look.length * 1.6f};
    flame.startSize = {0.75f, 1.15f};
    flame.startColor = look.color;
    flame.spreadAngle = 7.0f;
    flame.shapeRadius = look.radius;
    flame.sizeOverLife = {1.0f, 0.1f};
    flame.colorOverLife.colorKeys = {{Color(1.0f, 0.95f, 0.85f), 0.0f}, {Color::White(), 0.35f}};
    flame.colorOverLife.alphaKeys = {{1.0f, 0.0f}, {0.85f, 0.6f}, {0.0f, 1.0f}};
    flame.additive = true;
    flame.simulationSpace = SimulationSpace::Local;
    return flame;
}

ParticleEffect& BuildSpeedWind(GameObject& model) {
    // Ahead of the car, blowing back past it in the car's own space.
    GameObject& object = Node(model, "SpeedWind", {0, 1.4f, 7.0f}, {0, 180, 0});
    auto& wind = object.AddComponent<ParticleEffect>();
    wind.looping = true;
    wind.emissionRate = 120.0f;
    wind.maxParticles = 90;
    wind.startLifetime = {0.3f, 0.45f};
    // The slowest, shortest-lived streak covers 32 * 0.3 = 9.6 units from 7 ahead, so it still
    // ends behind the model's origin.
    wind.startSpeed = {32.0f, 42.0f};
    wind.startSize = {0.06f, 0.12f};
    wind.startColor = Color(1.0f, 1.0f, 1.0f, 0.75f);
    wind.spreadAngle = 4.0f;
    wind.shapeRadius = 3.6f;
    wind.colorOverLife.alphaKeys = {{0.0f, 0.0f}, {1.0f, 0.2f}, {0.0f, 1.0f}};
    wind.additive = true;
    wind.simulationSpace = SimulationSpace::Local;
    return wind;
}

void BuildSkidEmitter(GameObject& wheel, CarMovementController& movement,
                      const std::shared_ptr<const Material>& look) {
    // On the ground under the tyre; the wheel node itself never spins.
    GameObject& object = Node(wheel, "SkidMark", {0, -0.47f, 0}, {-90, 0, 0});
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.time = 3.0f;
    trail.minVertexDistance = 0.35f;
    trail.startWidth = 0.42f;
    trail.endWidth = 0.42f;

    auto& smoke = object.AddComponent<ParticleEffect>();
    smoke.looping = true;
    smoke.emissionRate = 22.0f;
    smoke.maxParticles = 50;
    smoke.startLifetime = {0.6f, 1.0f};
    smoke.startSpeed = {0.6f, 1.4f};
    smoke.startSize = {0.5f, 0.8f};
    smoke.startColor = Color::Hex(0xD8D8DC, 0.55f);
    smoke.spreadAngle = 40.0f;
    smoke.shapeRadius = 0.2f;
    smoke.sizeOverLife = {0.7f, 2.2f};
    smoke.colorOverLife.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    // World space leaves the smoke where it was emitted while the car drives on; the flames and
    // wind use local space to stay with the car.
    smoke.simulationSpace = SimulationSpace::World;

    auto& skid = object.AddComponent<SkidMarksController>();
    skid.carSettings = movement.carSettings;
    skid.carMovementController = &movement;
    skid.skidMarkMaterial = look;
    skid.hasTrail = true;
    skid.hasParticle = true;
}

}  // namespace

void EquipNitroAndSkids(GameObject& carRoot) {
    auto* nitro = carRoot.GetComponent<CarNitroController>();
    auto* movement = carRoot.GetComponent<CarMovementController>();
    Transform* mount = carRoot.GetTransform().FindDescendant("RearBoostMount");
    Transform* model = carRoot.GetTransform().FindDescendant("CarModel");
    // Everything is checked before the build opens, so a failed call leaves the car as it was.
    if (!nitro || !movement || !mount || !model) {
        LogError("EquipNitroAndSkids: {} is not a car built by BuildCar; nothing equipped",
                 carRoot.GetName());
        return;
    }
    World& world = carRoot.GetWorld();
    // Fields are set before the new components wake (the skid emitters look for their parts).
    world.BeginBuild();
    nitro->carSettings = movement->carSettings;
    // Cleared first so that the list holds just the flames built below, with index 0 being
    // NitroFlame0.
    nitro->nitroParticles.clear();
    const std::array<FlameLook, 4> looks{{
        {"NitroFlame0", Color(1.0f, 0.55f, 0.15f), 0.05f, 6.0f},
        {"NitroFlame1", Color(1.0f, 0.5f, 0.1f), 0.1f, 7.0f},
        {"NitroFlame2", Color(0.25f, 0.55f, 1.0f), 0.45f, 7.5f},
        {"NitroFlame3", Color(0.65f, 0.3f, 1.0f), 0.25f, 9.0f},
    }};
    for (const FlameLook& look : looks)
        nitro->nitroParticles.emplace_back(&BuildFlame(mount->GetGameObject(), look));
    nitro->speedWindParticle = &BuildSpeedWind(model->GetGameObject());

    // One material serves both wheels, so a change to it shows on both marks.
    auto skidLook = Material::Create(Color::Hex(0x1B1B1F, 0.6f), "SkidMark");
    skidLook->blend = BlendMode::Alpha;
    // A wheel that is not found is skipped without a message, unlike the mounts checked above.
    for (const char* name : {"WheelRL", "WheelRR"}) {
        if (Transform* wheel = carRoot.GetTransform().FindDescendant(name))
            BuildSkidEmitter(wheel->GetGameObject(), *movement, skidLook);
    }
    world.EndBuild();
}

}  // namespace zr
