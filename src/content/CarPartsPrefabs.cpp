// Sections: shape helpers; bumpers; armor; weapons; boost; wheels; bullets; assembly.

#include "content/CarPartsPrefabs.h"
#include "content/SceneNodes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "car/BulletController.h"
#include "car/BulletSettings.h"
#include "car/CarUpgradeController.h"
#include "car/WeaponController.h"
#include "car/WeaponSettings.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace zr {

namespace {

// --- shape helpers ---------------------------------------------------------------------------

constexpr const char* kZombieLayer = "Zombie";
// For std::cos and std::sin, which take radians; node rotations in this code are given in degrees.
constexpr float kDegrees = 3.14159265f / 180.0f;

// Which part kind each Power level from 2 upwards adds: the gun first, then the rest spread
// out so every few purchases change the car; the levels after the last part add nothing.
constexpr std::array<PowerUpgradeOrderTypes, 23> kPowerUpgradeOrder{
    PowerUpgradeOrderTypes::Weapon, PowerUpgradeOrderTypes::Bumper, PowerUpgradeOrderTypes::Armor,
    PowerUpgradeOrderTypes::Wheel,  PowerUpgradeOrderTypes::Armor,  PowerUpgradeOrderTypes::Weapon,
    PowerUpgradeOrderTypes::Bumper, PowerUpgradeOrderTypes::Armor,  PowerUpgradeOrderTypes::Wheel,
    PowerUpgradeOrderTypes::Armor,  PowerUpgradeOrderTypes::Weapon, PowerUpgradeOrderTypes::Bumper,
    PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,
    PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,
    PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,
    PowerUpgradeOrderTypes::None,   PowerUpgradeOrderTypes::None,
};

// Moves the mesh into shared, read-only storage so that many pieces can use one copy.
MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

MaterialPtr Glowing(const Color& color, const Color& emission, const char* name) {
    MaterialPtr material = Material::Create(color, name);
    material->emission = emission;
    return material;
}

// Shapes and looks shared by every part of one car.
struct PartsKit {
    MeshPtr cube = Share(MeshBuilder::Box());
    // Radius 0.5 and height 1 make a piece's scale read directly as its diameter and length. The
    // tyre and cone below follow the same rule.
    MeshPtr tube = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 10));
    MeshPtr tyre = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 12));
    MeshPtr cone = Share(MeshBuilder::Cone(0.5f, 1.0f, 8));
    MaterialPtr steel = Material::Create(Color::Hex(0x8E959E), "PartSteel");
    MaterialPtr darkSteel = Material::Create(Color::Hex(0x4A4F57), "PartDarkSteel");
    MaterialPtr gunMetal = Material::Create(Color::Hex(0x33363D), "PartGunMetal");
    MaterialPtr chrome = Material::Create(Color::Hex(0xC9CED6), "PartChrome");
    MaterialPtr hazardYellow = Material::Create(Color::Hex(0xF2C12E), "PartHazardYellow");
    MaterialPtr hazardBlack = Material::Create(Color::Hex(0x23242A), "PartHazardBlack");
    MaterialPtr olive = Material::Create(Color::Hex(0x5B6B3A), "PartOlive");
    MaterialPtr rubber = Material::Create(Color::Hex(0x1E1F24), "PartRubber");
    MaterialPtr rim = Material::Create(Color::Hex(0xE0A526), "PartRim");
    MaterialPtr jetGlow = Glowing(Color::Hex(0x9B6BF2), Color(0.45f, 0.25f, 0.8f), "PartJetGlow");
};

// A cylinder lying along Z (barrels, pipes): `radius` and `length` in world units.
GameObject& Tube(GameObject& parent, const char* name, const PartsKit& kit,
                 const MaterialPtr& material, glm::vec3 position, float radius, float length) {
    // The cylinder stands along Y, so the length goes into the middle scale value and the 90
    // degree turn about X then lays it along Z. A radius of 0.07 becomes a scale of 0.14.
    return Piece(parent, name, kit.tube, material, position, {radius * 2, length, radius * 2},
                 {90, 0, 0});
}

// A part built hidden: the upgrade controller decides what shows.
GameObject& Part(GameObject& mount, const char* name) {
    GameObject& part = Node(mount, name);
    part.SetActive(false);
    return part;
}

// Returns null for a missing mount instead of logging, so EquipCarParts can test all its mounts
// together and report once.
GameObject* Mount(GameObject& body, const char* name) {
    Transform* mount = body.GetTransform().Find(name);
    return mount ? &mount->GetGameObject() : nullptr;
}

// --- bumpers ---------------------------------------------------------------------------------

GameObject& BuildPushBar(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "PushBar");
    Piece(part, "Bar", kit.cube, kit.steel, {0, 0, 0.28f}, {2.0f, 0.14f, 0.14f});
    Piece(part, "TopBar", kit.cube, kit.steel, {0, 0.38f, 0.3f}, {1.5f, 0.12f, 0.12f});
    for (const float x : {-0.55f, 0.55f}) {
        Piece(part, "Upright", kit.cube, kit.steel, {x, 0.18f, 0.3f}, {0.12f, 0.5f, 0.12f});
        // The stays reach back from the bar toward the mount, so the bar does not seem to float in
        // front of the body.
        Piece(part, "Stay", kit.cube, kit.darkSteel, {x, 0, 0.1f}, {0.1f, 0.1f, 0.3f});
    }
    return part;
}

GameObject& BuildSpikedRam(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "SpikedRam");
    Piece(part, "Plate", kit.cube, kit.darkSteel, {0, 0.05f, 0.22f}, {2.1f, 0.55f, 0.18f});
    for (int i = 0; i < 5; ++i) {
        // Runs from -0.8 to 0.8 in steps of 0.4, centred on the 2.1 wide plate. A different spike
        // count needs a new start value to stay centred.
        const float x = -0.8f + 0.4f * static_cast<float>(i);
        Piece(part, "Spike", kit.cone, kit.steel, {x, 0.05f, 0.52f}, {0.2f, 0.45f, 0.2f},
              {90, 0, 0});
    }
    return part;
}

GameObject& BuildPloughBlade(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "PloughBlade");
    for (const float x : {-0.6f, 0.6f})
        Piece(part, "Arm", kit.cube, kit.darkSteel, {x, 0, 0.3f}, {0.14f, 0.14f, 0.5f});
    // Leaning forward at the top, like a snow plough.
    GameObject& blade = Node(part, "Blade", {0, 0.12f, 0.6f}, {15, 0, 0});
    // Plate and stripes hang under the tilted Blade node, so they lean together and their own
    // positions stay in the blade's flat space.
    Piece(blade, "Plate", kit.cube, kit.hazardYellow, {0, 0, 0}, {2.8f, 0.8f, 0.12f});
    for (int i = 0; i < 7; ++i) {
        // Seven stripes from -1.26 to 1.26, inside the plate's half width of 1.4.
        const float x = -1.26f + 0.42f * static_cast<float>(i);
        // The plate's front face is at 0.06 and the stripe spans 0.055 to 0.075, so it is slightly
        // sunk in yet stands proud. Level faces would flicker against each other.
        Piece(blade, "Stripe", kit.cube, kit.hazardBlack, {x, 0, 0.065f}, {0.16f, 0.86f, 0.02f},
              {0, 0, 35});
    }
    return part;
}

// --- armor -----------------------------------------------------------------------------------

GameObject& BuildSidePlates(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "SidePlates");
    for (const float x : {-1.09f, 1.09f}) {
        Piece(part, "Plate", kit.cube, kit.darkSteel, {x, 0, 0}, {0.08f, 0.5f, 3.6f});
        // Scaling x keeps its sign, so the ridge moves outward on both sides: 1.09 becomes about
        // 1.123, which puts its outer face near 1.148 against the plate's 1.13.
        Piece(part, "Ridge", kit.cube, kit.steel, {x * 1.03f, 0.1f, 0}, {0.05f, 0.08f, 3.5f});
    }
    return part;
}

GameObject& BuildHoodPlate(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "HoodPlate");
    Piece(part, "Plate", kit.cube, kit.steel, {0, 0.04f, 0.02f}, {1.75f, 0.06f, 1.35f});
    // The plate's top is at 0.07 and the ridges start at 0.065, so they sink in a little and leave
    // no gap.
    for (const float x : {-0.5f, 0.5f})
        Piece(part, "Ridge", kit.cube, kit.darkSteel, {x, 0.09f, 0.02f}, {0.08f, 0.05f, 1.25f});
    return part;
}

GameObject& BuildWindowGrilles(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "WindowGrilles");
    for (int i = 0; i < 5; ++i) {
        // Five bars from -0.6 to 0.6; the two rails below are 1.7 wide and run past the outer
        // bars.
        const float x = -0.6f + 0.3f * static_cast<float>(i);
        Piece(part, "FrontBar", kit.cube, kit.darkSteel, {x, 0, 0.8f}, {0.05f, 0.58f, 0.05f});
    }
    for (const float y : {-0.27f, 0.27f})
        Piece(part, "FrontRail", kit.cube, kit.darkSteel, {0, y, 0.8f}, {1.7f, 0.05f, 0.05f});
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-0.65f, -0.35f, -0.05f, 0.25f})
            Piece(part, "SideBar", kit.cube, kit.darkSteel, {x, 0, z}, {0.05f, 0.52f, 0.05f});
        // Centred on the four bars, whose z values average -0.2; at 1.1 long it spans -0.75 to
        // 0.35 and overhangs both end bars.
        Piece(part, "SideRail", kit.cube, kit.darkSteel, {x, 0.2f, -0.2f}, {0.05f, 0.05f, 1.1f});
    }
    return part;
}

GameObject& BuildRearCage(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "RearCage");
    for (const float x : {-0.95f, 0.95f}) {
        for (const float z : {-0.5f, 0.5f})
            Piece(part, "Post", kit.cube, kit.steel, {x, 0.45f, z}, {0.08f, 0.9f, 0.08f});
        // Post centres are 1.0 apart and each post is 0.08 thick, so 1.08 reaches their outer
        // faces and closes the corners. The cross rails follow the same sum: 1.9 + 0.08 = 1.98.
        Piece(part, "SideRail", kit.cube, kit.steel, {x, 0.9f, 0}, {0.08f, 0.08f, 1.08f});
        Piece(part, "MidRail", kit.cube, kit.steel, {x, 0.45f, 0}, {0.06f, 0.06f, 1.0f});
    }
    for (const float z : {-0.5f, 0.5f})
        Piece(part, "CrossRail", kit.cube, kit.steel, {0, 0.9f, z}, {1.98f, 0.08f, 0.08f});
    return part;
}

// --- weapons ---------------------------------------------------------------------------------

ParticleEffect& MuzzleFlash(GameObject& muzzle, float size) {
    // With an emission rate of zero, the particles come from the burst alone. The cap of 24 holds
    // three bursts of 8, so quick shots can overlap while earlier sparks are still fading. A size
    // of 0.4 gives sparks of 0.24 to 0.4.
    auto& flash = muzzle.AddComponent<ParticleEffect>();
    flash.duration = 0.05f;
    flash.burstCount = 8;
    flash.emissionRate = 0.0f;
    flash.maxParticles = 24;
    flash.startLifetime = {0.06f, 0.12f};
    flash.startSpeed = {4.0f, 9.0f};
    flash.startSize = {size * 0.6f, size};
    flash.startColor = Color(1.0f, 0.8f, 0.3f);
    flash.spreadAngle = 20.0f;
    flash.sizeOverLife = {1.0f, 0.3f};
    flash.additive = true;
    return flash;
}

// The weapon object senses and aims; its Turret turns; bullets leave from Turret/Muzzle.
GameObject& BuildWeapon(GameObject& mount, const PartsKit& kit, WeaponTypes type,
                        std::shared_ptr<WeaponSettings> settings) {
    const char* name = ToString(type);
    GameObject& weapon = Part(mount, name);
    // The layer DefineWeaponLayer sets up, which limits what the sensing sphere can touch to
    // zombies.
    weapon.SetLayer(weapon.GetWorld().layers.Define(kWeaponLayer));
    Piece(weapon, "Base", kit.tube, kit.darkSteel, {0, 0.07f, 0}, {0.64f, 0.14f, 0.64f});
    GameObject& turret = Node(weapon, "Turret", {0, 0.14f, 0});
    // Each case has to set this, because it is dereferenced after the switch. A new weapon type
    // needs a case here and one in BuildBullet.
    GameObject* muzzle = nullptr;
    float flashSize = 0.4f;
    switch (type) {
        case WeaponTypes::Gun:
            Piece(turret, "Housing", kit.cube, kit.gunMetal, {0, 0.16f, 0}, {0.5f, 0.32f, 0.7f});
            Tube(turret, "Barrel", kit, kit.gunMetal, {0, 0.2f, 0.8f}, 0.07f, 1.0f);
            // Just past the barrel's front end, at 0.8 + 0.5 = 1.3, so flash and bullets start
            // outside the metal.
            muzzle = &Node(turret, "Muzzle", {0, 0.2f, 1.32f});
            break;
        case WeaponTypes::MachineGun:
            Piece(turret, "Housing", kit.cube, kit.gunMetal, {0, 0.18f, 0}, {0.7f, 0.36f, 0.7f});
            for (const float x : {-0.14f, 0.14f})
                Tube(turret, "Barrel", kit, kit.gunMetal, {x, 0.2f, 0.85f}, 0.06f, 1.1f);
            Piece(turret, "AmmoBox", kit.cube, kit.olive, {0.5f, 0.15f, -0.05f},
                  {0.25f, 0.25f, 0.4f});
            // Both barrels share one muzzle on the centre line, so shots leave between them at x =
            // 0.
            muzzle = &Node(turret, "Muzzle", {0, 0.2f, 1.42f});
            flashSize = 0.5f;
            break;
        case WeaponTypes::RocketLauncher:
            Piece(turret, "Pod", kit.cube, kit.olive, {0, 0.42f, 0.1f}, {0.9f, 0.6f, 1.0f});
            Piece(turret, "Post", kit.cube, kit.darkSteel, {0, 0.06f, 0}, {0.25f, 0.14f, 0.25f});
            for (const float x : {-0.2f, 0.2f}) {
                for (const float y : {0.28f, 0.56f})
                    Tube(turret, "Tube", kit, kit.hazardBlack, {x, y, 0.6f}, 0.13f, 0.04f);
            }
            // Height 0.42 is midway between the tube rows at 0.28 and 0.56, so rockets leave from
            // the middle of the pod.
            muzzle = &Node(turret, "Muzzle", {0, 0.42f, 0.7f});
            flashSize = 0.9f;
            break;
    }
    // Sized by the controller from its settings.
    weapon.AddComponent<SphereCollider>(SphereColliderSettings{.isTrigger = true});
    auto& controller = weapon.AddComponent<WeaponController>();
    // The settings object is shared with the caller's set, not copied, so a later change to it
    // reaches this weapon too.
    controller.weaponSettings = std::move(settings);
    // Turning the turret alone leaves the base still. The muzzle is a child of the turret, so the
    // spawn point and flash follow the aim.
    controller.rotateTarget = &turret.GetTransform();
    controller.bulletSpawn = &muzzle->GetTransform();
    controller.fireParticle = &MuzzleFlash(*muzzle, flashSize);
    return weapon;
}

// --- boost -----------------------------------------------------------------------------------

void Exhaust(GameObject& part, const PartsKit& kit, float x) {
    Tube(part, "Pipe", kit, kit.chrome, {x, 0, -0.15f}, 0.09f, 0.5f);
    // Wider than the pipe and overlapping its end: the pipe stops at -0.40 and the tip covers
    // -0.38 to -0.46.
    Tube(part, "Tip", kit, kit.darkSteel, {x, 0, -0.42f}, 0.11f, 0.08f);
}

GameObject& BuildSingleExhaust(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "SingleExhaust");
    Exhaust(part, kit, 0.6f);
    return part;
}

GameObject& BuildTwinExhausts(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "TwinExhausts");
    for (const float x : {-0.6f, 0.6f})
        Exhaust(part, kit, x);
    return part;
}

GameObject& BuildJetNozzle(GameObject& mount, const PartsKit& kit) {
    GameObject& part = Part(mount, "JetNozzle");
    Piece(part, "Housing", kit.cube, kit.gunMetal, {0, 0.15f, -0.08f}, {0.55f, 0.45f, 0.3f});
    // Narrow end toward the car, flaring out behind it.
    Piece(part, "Nozzle", kit.cone, kit.darkSteel, {0, 0.15f, -0.45f}, {0.7f, 0.55f, 0.7f},
          {90, 0, 0});
    // A thin disc at the nozzle's wide end. Its radius of 0.3 is less than the nozzle's 0.35, so a
    // dark rim stays visible round the glow.
    Tube(part, "Glow", kit, kit.jetGlow, {0, 0.15f, -0.74f}, 0.3f, 0.04f);
    return part;
}

// --- wheels ----------------------------------------------------------------------------------

// Chunky tyre with tread blocks round it; `outward` is +1 on the right side, -1 on the left.
GameObject& BuildOffRoadTyre(GameObject& spin, const PartsKit& kit, float outward) {
    GameObject& part = Part(spin, "OffRoadTyre");
    // The turn about Z lays the cylinder's axis across the car, so the middle scale value is the
    // tyre's width.
    Piece(part, "Tyre", kit.tyre, kit.rubber, {0, 0, 0}, {1.08f, 0.55f, 1.08f}, {0, 0, 90});
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 36 degrees close the circle. The same angle places a block and tilts it,
        // keeping its thin side facing outward: at 0 it sits on top, at 180 below. The tyre's
        // radius is 0.54, so a block centred at 0.55 is half sunk in.
        const float angle = 36.0f * static_cast<float>(i);
        const float a = angle * kDegrees;
        Piece(part, "Tread", kit.cube, kit.rubber, {0, 0.55f * std::cos(a), 0.55f * std::sin(a)},
              {0.6f, 0.09f, 0.16f}, {angle, 0, 0});
    }
    // The tyre is 0.275 wide on each side of its centre, so a hub at 0.28 pokes just out of the
    // outer face.
    Piece(part, "Hub", kit.tube, kit.darkSteel, {outward * 0.28f, 0, 0}, {0.5f, 0.04f, 0.5f},
          {0, 0, 90});
    return part;
}

// Road tyre on a golden rim with spikes sticking out sideways.
GameObject& BuildSpikedRim(GameObject& spin, const PartsKit& kit, float outward) {
    GameObject& part = Part(spin, "SpikedRim");
    Piece(part, "Tyre", kit.tyre, kit.rubber, {0, 0, 0}, {1.0f, 0.45f, 1.0f}, {0, 0, 90});
    Piece(part, "Rim", kit.tube, kit.rim, {outward * 0.23f, 0, 0}, {0.62f, 0.05f, 0.62f},
          {0, 0, 90});
    // Cones point along Y; -90 about Z turns the tip to +X for a right wheel, and +90 turns it to
    // -X for a left one.
    const glm::vec3 pointOut{0, 0, outward > 0 ? -90.0f : 90.0f};
    Piece(part, "Spike", kit.cone, kit.chrome, {outward * 0.36f, 0, 0}, {0.14f, 0.26f, 0.14f},
          pointOut);
    for (int i = 0; i < 6; ++i) {
        // Six spikes, 60 degrees apart, ring the larger central one. They all point along the
        // axle, so the angle changes their position and not their rotation.
        const float a = 60.0f * static_cast<float>(i) * kDegrees;
        Piece(part, "Spike", kit.cone, kit.chrome,
              {outward * 0.33f, 0.2f * std::cos(a), 0.2f * std::sin(a)}, {0.1f, 0.2f, 0.1f},
              pointOut);
    }
    return part;
}

// --- bullets ---------------------------------------------------------------------------------

void BuildBullet(GameObject& root, WeaponTypes type, std::shared_ptr<BulletSettings> settings) {
    // Runs for each bullet object made from the prefab, and builds new meshes and materials on
    // each run. The settings are the part that bullets of one type share.
    World& world = root.GetWorld();
    world.BeginBuild();
    switch (type) {
        case WeaponTypes::Gun:
            Piece(root, "Slug", Share(MeshBuilder::Sphere(0.5f, 8, 5)),
                  Glowing(Color::Hex(0xFFD23F), Color(0.7f, 0.55f, 0.1f), "BulletBrass"), {0, 0, 0},
                  glm::vec3(0.28f));
            break;
        case WeaponTypes::MachineGun:
            // Long in one direction, so it is laid along Z, the way bullets fly; the round slug
            // above needs no turn.
            Piece(root, "Tracer", Share(MeshBuilder::Capsule(0.5f, 2.0f, 6, 1)),
                  Glowing(Color::Hex(0xFF9A3C), Color(0.8f, 0.4f, 0.1f), "BulletTracer"), {0, 0, 0},
                  {0.16f, 0.25f, 0.16f}, {90, 0, 0});
            break;
        case WeaponTypes::RocketLauncher: {
            Piece(root, "Casing", Share(MeshBuilder::Capsule(0.5f, 2.0f, 8, 2)),
                  Material::Create(Color::Hex(0xD8DCE2), "RocketCasing"), {0, 0, 0},
                  {0.26f, 0.3f, 0.26f}, {90, 0, 0});
            Piece(root, "Nose", Share(MeshBuilder::Cone(0.5f, 1.0f, 8)),
                  Material::Create(Color::Hex(0xD93A3A), "RocketNose"), {0, 0, 0.38f},
                  {0.26f, 0.25f, 0.26f}, {90, 0, 0});
            // The templates carry no rotation and rockets mostly fly up the road: smoke goes back.
            GameObject& smoke = Node(root, "Smoke", {0, 0, -0.35f}, {0, 180, 0});
            auto& trail = smoke.AddComponent<ParticleEffect>();
            trail.looping = true;
            trail.playOnAwake = true;
            // At 40 a second and at most 0.4 s of life, about 16 puffs are alive, well below the
            // cap.
            trail.emissionRate = 40.0f;
            trail.maxParticles = 40;
            trail.startLifetime = {0.25f, 0.4f};
            trail.startSpeed = {1.0f, 2.5f};
            trail.startSize = {0.25f, 0.45f};
            trail.startColor = Color(1.0f, 0.75f, 0.4f);
            trail.colorOverLife.colorKeys = {{Color::White(), 0.0f}, {Color::Hex(0x6E6E6E), 0.5f}};
            trail.spreadAngle = 15.0f;
            trail.sizeOverLife = {0.6f, 1.4f};
            // Puffs stay where they were released, which draws the trail; in local space they
            // would be carried along with the rocket.
            trail.simulationSpace = SimulationSpace::World;
            break;
        }
    }
    // The settings are assigned after the component is added, so the build must still be open here
    // for the controller to wake with them in place.
    root.AddComponent<BulletController>().bulletSettings = std::move(settings);
    world.EndBuild();
}

// --- assembly --------------------------------------------------------------------------------

ParticleEffect& BuildUpgradeSparkle(GameObject& model) {
    // The -90 degree turn about X points the emitter upward, so the sparkle rises over the car
    // before gravity bends it back.
    GameObject& sparkle = Node(model, "UpgradeSparkle", {0, 1.2f, 0}, {-90, 0, 0});
    auto& effect = sparkle.AddComponent<ParticleEffect>();
    effect.duration = 0.2f;
    effect.burstCount = 40;
    effect.emissionRate = 0.0f;
    // Leaves room for 20 more sparks if a second upgrade fires while the first 40 are alive.
    effect.maxParticles = 60;
    effect.startLifetime = {0.5f, 0.9f};
    effect.startSpeed = {3.0f, 6.0f};
    effect.startSize = {0.2f, 0.4f};
    effect.startColor = Color::Hex(0xFFE27A);
    effect.colorOverLife.colorKeys = {{Color::White(), 0.0f}, {Color::Hex(0xFFB23F), 1.0f}};
    effect.spreadAngle = 70.0f;
    effect.shapeRadius = 1.2f;
    effect.gravityModifier = 0.4f;
    effect.sizeOverLife = {1.0f, 0.2f};
    effect.additive = true;
    return effect;
}

// Loads a settings asset by name and falls back to a default-built one with a warning, so callers
// get a usable object, not null. Each call returns a separate object, so two loads of the same
// name do not share changes.
template <class Loaded>
std::shared_ptr<Loaded> LoadOrDefault(World& world, const std::string& name) {
    std::optional<Loaded> loaded = world.assets.Load<Loaded>(name);
    if (!loaded) {
        LogWarning("CarParts: no asset \"{}\"; the defaults are used", name);
        loaded.emplace();
    }
    return std::make_shared<Loaded>(*loaded);
}

}  // namespace

// The single source of the prefab key: RegisterBulletPrefabs registers under it and
// MakeBulletPoolGroup asks for it, so both must keep going through here.
std::string BulletPrefabName(WeaponTypes type) {
    return std::string("Bullet ") + ToString(type);
}

void DefineWeaponLayer(World& world) {
    const int weapon = world.layers.Define(kWeaponLayer);
    const int zombie = world.layers.Define(kZombieLayer);
    // Define signals failure with a negative index, which must not reach the collision calls
    // below.
    if (weapon < 0 || zombie < 0) {
        LogError("CarParts: no free layer for the weapons");
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    // Writes all 32 layers, the weapon layer itself included, so weapons touch zombies and nothing
    // else whatever the earlier settings were.
    for (int layer = 0; layer < 32; ++layer)
        physics.SetLayerCollision(weapon, layer, layer == zombie);
}

WeaponSettingsSet LoadWeaponSettings(World& world) {
    WeaponSettingsSet set;
    const int zombie = world.layers.Define(kZombieLayer);
    // A bit mask with one bit per layer: zombie layer 9 would give 1 << 9 = 512. The test avoids
    // shifting by a negative index when no layer was free.
    const std::uint32_t zombies = zombie >= 0 ? 1u << zombie : 0u;
    for (const WeaponTypes type : EnumValues<WeaponTypes>()) {
        const std::string name = std::string("Weapons/") + ToString(type);
        std::shared_ptr<WeaponSettings> settings = LoadOrDefault<WeaponSettings>(world, name);
        // Zero counts as "not set" and is filled with the zombie mask; a mask given in the asset
        // is kept.
        if (settings->CheckLayers == 0) settings->CheckLayers = zombies;
        // Stored by the enum's numeric value, which is how EquipCarParts reads it back.
        set[static_cast<std::size_t>(type)] = std::move(settings);
    }
    return set;
}

// Reads the weapon's own asset name with "Bullet" appended; a missing asset gives the defaults.
std::shared_ptr<BulletSettings> LoadBulletSettings(World& world, WeaponTypes type) {
    return LoadOrDefault<BulletSettings>(world,
                                         std::string("Weapons/") + ToString(type) + "Bullet");
}

// Settings are loaded once per type, here, and the builder keeps a shared pointer to them, so
// bullets built later need no further load. Call this before anything creates bullets by these
// names.
void RegisterBulletPrefabs(World& world) {
    for (const WeaponTypes type : EnumValues<WeaponTypes>()) {
        std::shared_ptr<BulletSettings> settings = LoadBulletSettings(world, type);
        world.prefabs.Register(BulletPrefabName(type), [type, settings](GameObject& root) {
            BuildBullet(root, type, settings);
        });
    }
}

// Makes one pool per weapon type, and both amounts apply to each pool: a preload of 10 means 10
// bullets of every type. A pool holds just the prefab's name, so RegisterBulletPrefabs has to
// supply the matching builder.
PoolSettings MakeBulletPoolGroup(int preloadAmount, int incrementSize) {
    PoolSettings group;
    group.name = "Bullets";
    for (const WeaponTypes type : EnumValues<WeaponTypes>()) {
        auto pool = std::make_shared<Pool>();
        pool->prefab.name = BulletPrefabName(type);
        pool->PreloadAmount = preloadAmount;
        pool->IncrementSize = incrementSize;
        group.PoolObjects.push_back(std::move(pool));
    }
    return group;
}

CarUpgradeController* EquipCarParts(GameObject& carRoot, const WeaponSettingsSet& weapons) {
    Transform* swerve = carRoot.GetTransform().Find("Swerve");
    // Each lookup passes a null on, so a break anywhere in the path ends up in the one check
    // below.
    Transform* modelNode = swerve ? swerve->Find("CarModel") : nullptr;
    Transform* bodyNode = modelNode ? modelNode->Find("Body") : nullptr;
    Transform* wheelsNode = modelNode ? modelNode->Find("Wheels") : nullptr;
    GameObject* body = bodyNode ? &bodyNode->GetGameObject() : nullptr;
    GameObject* bumperMount = body ? Mount(*body, "FrontBumperMount") : nullptr;
    GameObject* weaponMount = body ? Mount(*body, "RoofWeaponMount") : nullptr;
    GameObject* boostMount = body ? Mount(*body, "RearBoostMount") : nullptr;
    std::array<GameObject*, 4> armorSlots{};
    for (std::size_t i = 0; i < armorSlots.size(); ++i) {
        // Slot names count from 1 while the array counts from 0: index 0 holds ArmorSlot1.
        const std::string slot = "ArmorSlot" + std::to_string(i + 1);
        armorSlots[i] = body ? Mount(*body, slot.c_str()) : nullptr;
    }
    const bool armorReady =
        std::all_of(armorSlots.begin(), armorSlots.end(), [](GameObject* s) { return s; });
    // Checked before any layer, node or component is touched, so a refused car stays unchanged.
    if (!wheelsNode || !bumperMount || !weaponMount || !boostMount || !armorReady) {
        LogError("EquipCarParts: {} lacks Swerve/CarModel/Body mount points or Wheels; no parts",
                 carRoot.GetName());
        return nullptr;
    }

    World& world = carRoot.GetWorld();
    // Comes before the parts are built because BuildWeapon puts its objects on this layer.
    DefineWeaponLayer(world);
    // Held open until the controller's fields are filled, so that the new components do not wake
    // half set up.
    world.BeginBuild();
    const PartsKit kit;
    CarParts parts;
    parts.name = "Pickup";
    parts.boostActive = parts.bumperActive = parts.armorActive = parts.weaponActive =
        parts.wheelActive = true;

    // The bumpers share one mount and occupy the same space, so they are meant as alternatives.
    parts.bumpers = {&BuildPushBar(*bumperMount, kit), &BuildSpikedRam(*bumperMount, kit),
                     &BuildPloughBlade(*bumperMount, kit)};
    // Unlike the bumpers, each armor piece has a slot of its own, so several can show together
    // without overlapping.
    parts.armors = {&BuildSidePlates(*armorSlots[0], kit), &BuildHoodPlate(*armorSlots[1], kit),
                    &BuildWindowGrilles(*armorSlots[2], kit), &BuildRearCage(*armorSlots[3], kit)};
    for (const WeaponTypes type : EnumValues<WeaponTypes>()) {
        const std::shared_ptr<WeaponSettings>& settings = weapons[static_cast<std::size_t>(type)];
        parts.weapons.emplace_back(&BuildWeapon(*weaponMount, kit, type, settings));
    }
    parts.boosts = {&BuildSingleExhaust(*boostMount, kit), &BuildTwinExhausts(*boostMount, kit),
                    &BuildJetNozzle(*boostMount, kit)};

    // This set is made of the tyres the car already has; the other two are built below, hidden, on
    // the same wheels.
    CarParts::Wheels road{"Road tyres", {}};
    CarParts::Wheels offRoad{"Off-road tyres", {}};
    CarParts::Wheels spiked{"Spiked rims", {}};
    for (Transform* wheel : wheelsNode->Children()) {
        Transform* spin = wheel->Find("Spin");
        // A child without a Spin node gets no new tyres and adds nothing to the road set.
        if (!spin) continue;
        // The side is read from the wheel's local x: positive is right, and zero counts as left.
        const float outward = wheel->LocalPosition().x > 0 ? 1.0f : -1.0f;
        // Pieces a wheel lacks are left out. Four complete wheels give 12 entries here but 4 in
        // each of the other sets, so the lists do not match index by index.
        for (const char* piece : {"Tyre", "Hub", "HubCap"}) {
            if (Transform* own = spin->Find(piece))
                road.wheelsList.emplace_back(&own->GetGameObject());
        }
        // Built under Spin, so the new tyre turns with the wheel just as the old one does.
        offRoad.wheelsList.emplace_back(&BuildOffRoadTyre(spin->GetGameObject(), kit, outward));
        spiked.wheelsList.emplace_back(&BuildSpikedRim(spin->GetGameObject(), kit, outward));
    }
    parts.wheels = {std::move(road), std::move(offRoad), std::move(spiked)};

    auto& controller = carRoot.AddComponent<CarUpgradeController>();
    // The order names a kind once per part to add: 3 weapons, 3 bumpers, 4 armors and 2 wheel sets
    // beyond the road tyres, 12 in all, for levels 2 to 13. Keep it in step with the lists above
    // when adding or removing a part.
    controller.powerUpgradeOrderTypes.assign(kPowerUpgradeOrder.begin(), kPowerUpgradeOrder.end());
    controller.upgradeParticle = &BuildUpgradeSparkle(modelNode->GetGameObject());
    controller.carModels = {&modelNode->GetGameObject()};
    // Moves the collected parts out, so every list has to be complete before this point.
    controller.carParts = {std::move(parts)};
    world.EndBuild();
    // Points at a component that belongs to the car, so the caller must not delete it or keep it
    // longer than the car.
    return &controller;
}

// Loads a new settings set for this car; use the other overload to give several cars the same set.
CarUpgradeController* EquipCarParts(GameObject& carRoot) {
    return EquipCarParts(carRoot, LoadWeaponSettings(carRoot.GetWorld()));
}

}  // namespace zr
