/*
 * Supplies what a level is made of: it registers the spawn types, the road hook and the
 * playability check, and builds the lasting scene of light, ground, environment, spawner and
 * cameras. A template's entry reaches a builder as a LevelSpawn; the zombie builders turn its
 * fields into offsets, which AddZombiePoints places along the path. Counts and obstacles depend on
 * the loop that CurrentLoop reads from the spawner. Layouts draw only on the spawn's seed, so the
 * same seed and data give the same level.
 */
#include "content/LevelContent.h"

#include <algorithm>
#include <random>
#include <string>

#include "car/CarNitroController.h"
#include "content/HazardPrefabs.h"
#include "content/SceneryPrefabs.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RoadMesh.h"
#include "ui/FOVScaler.h"
#include "world/CameraManager.h"
#include "world/CameraRig.h"
#include "world/EnvironmentManager.h"
#include "world/EnvironmentSettings.h"
#include "world/HitPause.h"
#include "world/LevelLayout.h"
#include "world/LevelSpawnManager.h"
#include "world/LevelSpawnRegistry.h"
#include "world/LevelTemplate.h"
#include "world/ObjectLoopAnimationController.h"
#include "world/ZombieCreator.h"
#include "world/ZombieCreatorPointController.h"

namespace zr {

namespace {

constexpr float kRoadHalfWidth = 4.5f;
constexpr float kZombieReach = 3.8f;  // furthest a spawn point stands from the centre line
constexpr float kRoadBefore = 20.0f;  // road laid before the path's start
constexpr float kRoadAfter = 80.0f;   // and past its end
constexpr int kRoadSectionTriangles = 400;
// Bounds that keep one template from asking for more zombies than memory and frame time allow
// (each costs tens of kilobytes and a physics body).
constexpr int kMaxZombiesPerSpawn = 200;
// Only CheckPlayable applies this total, while ZombieCount clamps each spawn to its own bound as
// it is built.
constexpr int kMaxZombiesPerLevel = 1000;
constexpr float kMaxSpread = 200.0f;  // Radius, Width, Length of a zombie spawn

// The road under a path object, built in that object's space so it moves with it.
void AddRoad(SplinePath& path, const std::shared_ptr<Material>& look) {
    GameObject& road = path.GetWorld().CreateGameObject("Road", &path.GetGameObject());
    const Transform& space = road.GetTransform();
    const float length = path.Length();
    auto poseAt = [&](float d) {
        // Distances are shifted so that 0 lies kRoadBefore ahead of the path, and past either end
        // the road runs on straight along the end tangent. For a path 100 long, d = 0 gives along
        // -20 and a point 20 behind the start; d = 200 gives along 180, clamped to 100, and a
        // point 80 past the end.
        const float along = d - kRoadBefore;
        const float clamped = std::clamp(along, 0.0f, length);
        const glm::vec3 tangent = path.TangentAt(clamped);
        const glm::vec3 position = path.PositionAt(clamped) + tangent * (along - clamped);
        return PathPose{space.InverseTransformPoint(position),
                        glm::normalize(space.InverseTransformDirection(tangent))};
    };
    const Mesh mesh = BuildRoadMesh(poseAt, length + kRoadBefore + kRoadAfter);
    // In sections the camera culls one by one: most of a level's road is behind the car, off
    // to the side of a bend or far ahead, and a software renderer pays for every triangle.
    for (Mesh& piece : MeshBuilder::Split(mesh, kRoadSectionTriangles)) {
        piece.releaseAfterUpload = true;  // only the GPU reads it once drawn
        GameObject& section = path.GetWorld().CreateGameObject("Section", &road);
        section.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(piece)), look);
    }
}

// Seeded random numbers for layouts. The standard fixes the output of mt19937 but not that of its
// distributions, so the conversions are done by hand here. The order of draws is part of the
// result: one more or one fewer shifts every later value for the same seed.
class SpotRandom {
  public:
    explicit SpotRandom(std::uint32_t seed) : engine_(seed) {}
    // Keeps the top 24 of 32 bits, as many as a float holds exactly, and divides by 2 to the 24th,
    // so the result is at least 0 and below 1.
    float Value() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // The product may round up to count itself, hence the min. The count must be at least 1, since
    // 0 would give -1.
    int Index(int count) { return std::min(static_cast<int>(Value() * count), count - 1); }

  private:
    std::mt19937 engine_;
};

// The types a spawn may draw from, never an empty list: unknown names are logged and skipped, and
// if nothing remains every type is allowed. Repeats are kept and act as weights, so a list naming
// one type twice and another once favours the first two to one.
std::vector<ZombieTypes> ZombieChoices(const LevelSpawnEntry& entry, const std::string& level) {
    std::vector<ZombieTypes> choices;
    const auto it = entry.fields.find("Zombies");
    if (it != entry.fields.end() && it->is_array()) {
        for (const Json& name : *it) {
            bool found = false;
            for (ZombieTypes type : EnumValues<ZombieTypes>()) {
                if (name.is_string() && name == EnumName(type)) {
                    choices.push_back(type);
                    found = true;
                }
            }
            if (!found)
                LogWarning("{}: {} lists an unknown zombie type {}", level, entry.Type,
                           name.dump());
        }
    }
    if (choices.empty()) {
        const auto all = EnumValues<ZombieTypes>();
        choices.assign(all.begin(), all.end());
    }
    return choices;
}

// Spawn points at (sideways, along) offsets from the entry's spot, following the road's bends.
void AddZombiePoints(const LevelSpawn& spawn, const std::vector<glm::vec2>& offsets) {
    const auto choices = ZombieChoices(spawn.entry, spawn.levelTemplate.Name);
    const float nitro = spawn.entry.Number("NitroAmount", 0.35f);
    // A different seed from the one the builders use for offsets; otherwise the type picks would
    // replay the very draws that placed the points.
    SpotRandom random(spawn.seed ^ 0x5A17u);
    spawn.object.AddComponent<ZombieCreator>();
    const Transform& spot = spawn.object.GetTransform();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        GameObject& point =
            spawn.world.CreateGameObject("Point " + std::to_string(i + 1), &spawn.object);
        // The plain placement in the object's own space. It stands when the entry gives a Position
        // or there is no path; otherwise the block below replaces it.
        glm::vec3 position = spot.TransformPoint({offsets[i].x, 0.0f, offsets[i].y});
        if (spawn.path && !spawn.entry.Position) {
            // Sideways the point is held on the road: Offset 2 with an offset of 2.5 makes 4.5,
            // which becomes 3.8. The second offset is added to the distance along the path
            // instead, so a long horde bends with the road rather than leaving it in a straight
            // line.
            const float lateral =
                std::clamp(spawn.entry.Offset + offsets[i].x, -kZombieReach, kZombieReach);
            const float along = spawn.distance + offsets[i].y;
            const glm::quat facing = spawn.path->RotationAt(along);
            position = spawn.path->PositionAt(along) + facing * glm::vec3(lateral, 0.0f, 0.0f) +
                       glm::vec3(0.0f, spawn.entry.Height, 0.0f);
        }
        point.GetTransform().SetPosition(position);
        auto& controller = point.AddComponent<ZombieCreatorPointController>();
        controller.ZombieType =
            choices[static_cast<std::size_t>(random.Index(static_cast<int>(choices.size())))];
        controller.GetNitroAmount = nitro;
    }
}

// Complete loops over the templates behind the level being built (0 on the first pass).
int CurrentLoop() {
    // Without a spawner, or with a negative count in it, the level is built as on the first pass.
    return LevelSpawnManager::scr ? std::max(LevelSpawnManager::scr->loops, 0) : 0;
}

// Later loops are harder through the data: "CountPerLoop" more zombies each loop up to the
// sixth (past it the levels stay that hard), never past the bound of one spawn.
constexpr int kLoopsThatGrow = 6;
// With Count 20 and CountPerLoop 5, loop 2 gives 30, and loop 8 counts as 6 and gives 50. A
// negative CountPerLoop thins the spawn, down to none. The sum is made in long long so that large
// numbers in the data cannot overflow before the clamp.
int ZombieCount(const LevelSpawnEntry& entry, int fallback) {
    const long long count = static_cast<long long>(entry.Integer("Count", fallback)) +
                            static_cast<long long>(entry.Integer("CountPerLoop", 0)) *
                                std::min(CurrentLoop(), kLoopsThatGrow);
    return static_cast<int>(std::clamp<long long>(count, 0, kMaxZombiesPerSpawn));
}

// An obstacle or pickup template, only from loop "FromLoop" on (default: always). A sliding
// barrier also takes "Reach" (units either side, default 2.5) and "LegDuration" (seconds).
void RegisterLoopedPrefab(LevelSpawnRegistry& registry, const std::string& name) {
    // The name is captured by value because the registry keeps the lambda after this call returns.
    registry.Register(name, [name](const LevelSpawn& spawn) {
        // The spawn's object is left empty in loops before FromLoop.
        if (spawn.entry.Integer("FromLoop", 0) > CurrentLoop()) return;
        // Looked up when the entry is spawned, not when it is registered, so the prefabs may be
        // registered after the level content.
        const PrefabFactory* prefab = spawn.world.prefabs.Find(name);
        if (!prefab) {
            LogWarning("{}: nothing builds spawn type \"{}\"", spawn.levelTemplate.Name, name);
            return;
        }
        (*prefab)(spawn.object);
        auto* loop = spawn.object.GetComponent<ObjectLoopAnimationController>();
        if (!loop || !loop->rightAndLeftLoop) return;
        // The targets are world positions around the spot where the barrier was built, so their
        // midpoint is that spot. With targets 5.5 and 0.5 the midpoint is 3, and a Reach of 4
        // moves them to 7 and -1.
        const float x = (loop->rightTargetXValue + loop->leftTargetXValue) * 0.5f;
        const float reach =
            std::max(spawn.entry.Number("Reach", (loop->rightTargetXValue - x)), 0.0f);
        loop->rightTargetXValue = x + reach;
        loop->leftTargetXValue = x - reach;
        // One duration serves both directions. A written 0 passes the bounds of CheckPlayable and
        // becomes 0.1 here.
        const float leg =
            std::max(spawn.entry.Number("LegDuration", loop->rightMoveDuration), 0.1f);
        loop->rightMoveDuration = leg;
        loop->leftMoveDuration = leg;
    });
}

// Scatters zombies over a disc around the spot. Each takes two draws, first the radius and then
// the angle. A draw of 0.25 lands at half the radius, so a quarter of the zombies fall in the
// inner half, which is also a quarter of the area.
void BuildZombieGroup(const LevelSpawn& spawn) {
    const int count = ZombieCount(spawn.entry, 5);
    const float radius = std::clamp(spawn.entry.Number("Radius", 2.5f), 0.0f, kMaxSpread);
    SpotRandom random(spawn.seed);
    std::vector<glm::vec2> offsets;
    for (int i = 0; i < count; ++i) {
        // Even over the disc: the square root keeps the centre from crowding.
        const float r = radius * std::sqrt(random.Value());
        const float angle = random.Range(0.0f, 6.2831853f);
        offsets.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    AddZombiePoints(spawn, offsets);
}

// Fills a rectangle centred on the spot, row by row. With the defaults of 20 zombies, 8 wide and
// 12 long, the square root of 20 * 8 / 12 is about 3.65, which rounds to 4 across.
void BuildZombieHorde(const LevelSpawn& spawn) {
    const int count = ZombieCount(spawn.entry, 20);
    const float width = std::clamp(spawn.entry.Number("Width", 8.0f), 0.0f, kMaxSpread);
    const float length = std::clamp(spawn.entry.Number("Length", 12.0f), 0.0f, kMaxSpread);
    SpotRandom random(spawn.seed);
    // A jittered grid about as wide as it is long per zombie.
    const int across = std::max(
        1, static_cast<int>(std::round(std::sqrt(count * width / std::max(length, 0.1f)))));
    // Rounded up so that the last, perhaps partly filled, row has room: 20 zombies at 4 across
    // need 5 rows, 21 need 6. The lower bound of 1 covers a count of 0.
    const int rows = std::max(1, (count + across - 1) / across);
    std::vector<glm::vec2> offsets;
    for (int i = 0; i < count; ++i) {
        // Each zombie keeps to the middle of its cell, from 0.2 to 0.8, so neighbours in a row are
        // at least 0.4 of a cell apart: 0.8 units with 4 across a width of 8. AddZombiePoints may
        // still push them closer at the road's edge.
        const float u = (static_cast<float>(i % across) + random.Range(0.2f, 0.8f)) / across;
        const float v = (static_cast<float>(i / across) + random.Range(0.2f, 0.8f)) / rows;
        offsets.emplace_back((u - 0.5f) * width, (v - 0.5f) * length);
    }
    AddZombiePoints(spawn, offsets);
}

// "Spawns[4] (ZombieGroup)" for messages.
std::string EntryName(const LevelSpawnEntry& entry) {
    return "Spawns[" + std::to_string(entry.Index) + "] (" + entry.Type + ")";
}

// A kind's own number, when written, must be a number in [min, max].
void CheckRange(const LevelSpawnEntry& entry, const char* field, double min, double max, bool whole,
                std::vector<std::string>& problems) {
    // An absent field is no problem, as the builders have a default for it. For a whole field the
    // JSON type counts, not the value: 3.0 is refused where 3 passes.
    const auto it = entry.fields.find(field);
    if (it == entry.fields.end()) return;
    const bool number = whole ? it->is_number_integer() : it->is_number();
    if (number && it->get<double>() >= min && it->get<double>() <= max) return;
    problems.push_back(EntryName(entry) + ": \"" + field + "\" is " + DescribeJson(*it) +
                       "; it should be " + (whole ? "a whole number" : "a number") + " from " +
                       std::to_string(static_cast<long long>(min)) + " to " +
                       std::to_string(static_cast<long long>(max)));
}

// The kinds' own numbers and their bounds: past them a spawn would ask for more zombies than
// memory allows, or durations and distances that never end.
struct FieldBound {
    const char* field;
    double min;
    double max;
    bool whole;
};
// Applied to every entry whatever its type, so a bad Radius is reported even on an obstacle.
// CountPerLoop alone may be negative, for spawns that shrink from loop to loop.
constexpr FieldBound kFieldBounds[] = {
    {"Count", 0, kMaxZombiesPerSpawn, true},
    {"CountPerLoop", -kMaxZombiesPerSpawn, kMaxZombiesPerSpawn, true},
    {"FromLoop", 0, 1000000, true},
    {"Radius", 0, kMaxSpread, false},
    {"Width", 0, kMaxSpread, false},
    {"Length", 0, kMaxSpread, false},
    {"Reach", 0, kMaxSpread, false},
    {"LegDuration", 0, 600, false},
    {"NitroAmount", 0, kJsonNumberLimit, false},
};

// What keeps a template from being played: no finish line to end it on, or spawn fields past
// their bounds (zombies counted for the loop being played).
std::vector<std::string> CheckPlayable(const LevelTemplate& level) {
    // Problems are gathered rather than stopping at the first, so a level's author sees them all
    // at once.
    std::vector<std::string> problems;
    bool finish = false;
    long long zombies = 0;
    for (const LevelSpawnEntry& entry : level.Spawns) {
        if (entry.Type == kFinishLinePrefab) {
            // A finish line counts only if it can be placed: by its own Position, or on a path
            // that exists. With two paths, Path 0 and 1 count and Path 2 does not. One good entry
            // is enough.
            finish = finish || entry.Position ||
                     (entry.Path >= 0 && entry.Path < static_cast<int>(level.Paths.size()));
        }
        for (const FieldBound& bound : kFieldBounds)
            CheckRange(entry, bound.field, bound.min, bound.max, bound.whole, problems);
        // The fallbacks 5 and 20 must match those in BuildZombieGroup and BuildZombieHorde, or the
        // total would differ from what is spawned.
        if (entry.Type == "ZombieGroup") zombies += ZombieCount(entry, 5);
        if (entry.Type == "ZombieHorde") zombies += ZombieCount(entry, 20);
    }
    if (!finish) {
        problems.push_back(std::string("no \"") + kFinishLinePrefab +
                           "\" entry on one of its paths, so the level could never end");
    }
    // Needed beside the bound on each spawn: six hordes of 200 each pass that one, yet make 1200
    // together.
    if (zombies > kMaxZombiesPerLevel) {
        problems.push_back(std::to_string(zombies) + " zombies in all, more than the " +
                           std::to_string(kMaxZombiesPerLevel) + " a level may hold");
    }
    return problems;
}

}  // namespace

void RegisterLevelContent(World& world) {
    LevelSpawnRegistry& registry = LevelSpawnRegistry::Of(world);
    // One material shared by the road sections of every level; the hook's copy of the pointer
    // keeps it alive between levels.
    const auto roadLook = Material::Create(Color::White(), "road");
    // Reads the paths from the level's LevelLayout, so it adds no road to a level without one.
    registry.AddLevelHook("Road", [roadLook](GameObject& level, const LevelTemplate&) {
        if (const auto* layout = level.GetComponent<LevelLayout>()) {
            for (const auto& path : layout->paths) {
                if (SplinePath* p = path.Get()) AddRoad(*p, roadLook);
            }
        }
    });
    registry.AddLevelCheck("Playable", CheckPlayable);
    registry.Register("ZombieGroup", BuildZombieGroup);
    registry.Register("ZombieHorde", BuildZombieHorde);
    for (const char* name :
         {"StaticObstacle", "HazardObstacle", "MovingObstacle", "BreakableObstacle", "NitroPickup"})
        RegisterLoopedPrefab(registry, name);
    RegisterSceneryPrefabs(world);
}

// Returns messages and changes nothing; an empty list means the settings passed.
std::vector<std::string> CheckEnvironmentSettings(const EnvironmentSettings& settings) {
    std::vector<std::string> problems;
    if (!settings.IsActive) {
        problems.emplace_back(
            "\"IsActive\" is false, which would leave the car without a path to drive");
    }
    const int count = static_cast<int>(settings.EnvironmentOptions.size());
    if (count == 0) problems.emplace_back("\"EnvironmentOptions\" lists no environment");
    const int perLevel = settings.ChangeEnvironmentPerLevel;
    // The range depends on the number of environments: 3 of them allow 3 to 5. An empty list is
    // skipped, as it has been reported above and would give the impossible range 0 to -1.
    if (count > 0 && (perLevel < count || perLevel > 2 * count - 1)) {
        problems.push_back("\"ChangeEnvironmentPerLevel\" " + std::to_string(perLevel) +
                           " should lie from " + std::to_string(count) + " to " +
                           std::to_string(2 * count - 1) + " for " + std::to_string(count) +
                           " environments");
    }
    for (int i = 0; i < count; ++i) {
        const int path = settings.EnvironmentOptions[static_cast<std::size_t>(i)].PathIndex;
        if (path < 0 || path > kMaxLevelPathIndex) {
            problems.push_back("EnvironmentOptions[" + std::to_string(i) + "].PathIndex " +
                               std::to_string(path) + " should lie from 0 to " +
                               std::to_string(kMaxLevelPathIndex));
        }
    }
    return problems;
}

// Never returns null. A missing or unusable asset gives the built-in settings; a loaded one is
// checked, and each problem is logged.
std::shared_ptr<EnvironmentSettings> LoadEnvironmentSettings(World& world) {
    const char* name = "EnvironmentSettings";
    auto loaded = world.assets.Load<EnvironmentSettings>(name);
    if (!loaded) {
        LogError("asset {} is {}; the built-in environments are used", name,
                 world.assets.Exists(name) ? "unusable" : "missing");
        return std::make_shared<EnvironmentSettings>();
    }
    const auto problems = CheckEnvironmentSettings(*loaded);
    for (const std::string& problem : problems)
        LogError("{}: {}", world.assets.PathOf(name).string(), problem);
    // Counted once for the asset, however many problems it has.
    if (!problems.empty()) world.assets.CountError();
    // Only these two faults make the asset give way to the built-in settings. Others, such as a
    // PathIndex out of range, are logged above and the asset is used all the same.
    if (!loaded->IsActive || loaded->EnvironmentOptions.empty()) {
        LogError("asset {} cannot dress the levels; the built-in environments are used", name);
        return std::make_shared<EnvironmentSettings>();
    }
    return std::make_shared<EnvironmentSettings>(std::move(*loaded));
}

EnvironmentManager& BuildEnvironment(World& world, const LevelSceneOptions& options) {
    GameObject& sun = world.CreateGameObject("Directional Light");
    sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.intensity = 0.75f;

    GameObject& ground = world.CreateGameObject("Ground");
    // Pushed forward because levels run towards +Z: at 3000 a side the plane covers z from -1000
    // to 2000 and x from -1500 to 1500.
    constexpr glm::vec3 kGroundAt{0.0f, 0.0f, 500.0f};
    constexpr float kGroundSize = 3000.0f;
    ground.GetTransform().SetPosition(kGroundAt);
    auto& groundRenderer = ground.AddComponent<MeshRenderer>(
        std::make_shared<const Mesh>(MeshBuilder::Plane(kGroundSize, kGroundSize)),
        Material::Create(Color::Hex(0x7CC15A), "ground"));

    GameObject& root = world.CreateGameObject("Environment");
    GameObject& holder = world.CreateGameObject("Scenery", &root);
    auto& environment = root.AddComponent<EnvironmentManager>();
    // Settings passed by the caller win and do not go through CheckEnvironmentSettings here; the
    // asset is loaded only when there are none.
    environment.environmentSettings =
        options.environmentSettings ? options.environmentSettings : LoadEnvironmentSettings(world);
    environment.levelLight = &light;
    environment.holder = &holder.GetTransform();
    environment.pathFollower = options.carFollower;
    environment.ground = &groundRenderer;
    // Describes the same rectangle as the ground plane, from the same constants, so that moving or
    // resizing the ground keeps the two in step.
    RenderSettings& look = RenderSettings::Of(world);
    look.floorHeight = kGroundAt.y;
    look.floorCentre = {kGroundAt.x, kGroundAt.z};
    look.floorHalfSize = glm::vec2(kGroundSize * 0.5f);
    return environment;
}

LevelSpawnManager& BuildLevelSpawner(World& world, EnvironmentManager& environment,
                                     const LevelSceneOptions& options) {
    GameObject& object = world.CreateGameObject("Level Spawner");
    auto& spawner = object.AddComponent<LevelSpawnManager>();
    spawner.environmentManager = &environment;
    spawner.levelCount = options.levelCount;
    spawner.tutorialLevels = options.tutorialLevels;
    return spawner;
}

LevelCameras BuildLevelCameras(World& world, Transform* car) {
    // Before the brain: the rig moves in LateUpdate and the brain films where it has moved to.
    GameObject& rigObject = world.CreateGameObject("Camera Rig");
    auto& rig = rigObject.AddComponent<CameraRig>();
    rigObject.AddComponent<HitPause>();

    GameObject& main = world.CreateGameObject("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>().fieldOfView = 62.0f;
    auto& brain = main.AddComponent<CameraBrain>();
    brain.defaultBlend = 0.75f;
    // After the brain: the lenses are authored for 9:16, narrower screens get them widened so
    // that the road keeps its width on screen.
    main.AddComponent<FOVScaler>().fitLiveLens = true;

    // Offsets have +Z as the car's forward direction: the player camera sits 9 behind and 6 up and
    // aims 12 ahead, while the menu and end cameras stand in front of the car and look back at it.
    const auto make = [&](const char* name, glm::vec3 offset, glm::vec3 aim, float fov) {
        GameObject& object = world.CreateGameObject(name);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.followOffset = offset;
        camera.lookAtOffset = aim;
        camera.fieldOfView = fov;
        return &camera;
    };
    LevelCameras cameras;
    // List order is PlayerCameraTypes order: Player, Menu, End.
    cameras.player = make("Player Camera", {0.0f, 6.0f, -9.0f}, {0.0f, 0.0f, 12.0f}, 62.0f);
    cameras.menu = make("Menu Camera", {7.0f, 5.0f, 11.0f}, {0.0f, -1.5f, 0.0f}, 50.0f);
    // Ahead of the car model, which coasts 20 units past the finish: it watches the car come
    // through the arch.
    cameras.end = make("End Camera", {-4.2f, 2.6f, 10.5f}, {0.6f, 2.4f, -2.0f}, 55.0f);
    // Leaves the menu camera as the only active one of the three when the scene is built.
    cameras.player->GetGameObject().SetActive(false);
    cameras.end->GetGameObject().SetActive(false);

    GameObject& object = world.CreateGameObject("Camera Manager");
    auto& manager = object.AddComponent<CameraManager>();
    manager.cameraBrain = &brain;
    manager.virtualCameras = {cameras.player, cameras.menu, cameras.end};
    cameras.manager = &manager;
    rig.drivingCamera = cameras.player;
    cameras.rig = &rig;
    // With no car yet the cameras have no target until AimLevelCameras is called with one.
    if (car) AimLevelCameras(cameras, *car);
    return cameras;
}

// Points the rig and the cameras at a car, overwriting earlier targets, so it can be called again
// for another car. The player camera follows the rig, or the car itself if there is no rig. The
// end camera follows Swerve/CarModel, or the car's root if that child is not found.
void AimLevelCameras(const LevelCameras& cameras, Transform& car) {
    Transform* swerve = car.Find("Swerve");
    Transform* model = swerve ? swerve->Find("CarModel") : nullptr;
    Transform* driving = &car;
    if (CameraRig* rig = cameras.rig) {
        rig->car = &car;
        rig->swerve = swerve;
        rig->model = model;
        rig->nitro = car.GetGameObject().GetComponent<CarNitroController>();
        driving = &rig->GetTransform();
    }
    const std::pair<VirtualCamera*, Transform*> aims[] = {
        {cameras.player, driving}, {cameras.menu, &car}, {cameras.end, model ? model : &car}};
    for (const auto& [camera, target] : aims) {
        // Cameras that are null are skipped, so a partly filled LevelCameras is accepted.
        if (!camera) continue;
        camera->follow = target;
        camera->lookAt = target;
    }
}

// The environment comes first because the spawner is given a reference to it, and the light and
// ground are read back from the manager's fields.
LevelScene BuildLevelScene(World& world, const LevelSceneOptions& options) {
    LevelScene scene;
    scene.environment = &BuildEnvironment(world, options);
    scene.light = scene.environment->levelLight.Get();
    scene.ground =
        scene.environment->ground ? &scene.environment->ground->GetGameObject() : nullptr;
    scene.spawner = &BuildLevelSpawner(world, *scene.environment, options);
    scene.cameras = BuildLevelCameras(world, options.car);
    return scene;
}

}  // namespace zr
