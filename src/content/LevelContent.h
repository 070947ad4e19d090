#pragma once
// The level side of the game scene, built in code: what level templates turn into (the road
// along every level path, zombie spawn points for "ZombieGroup" and "ZombieHorde" entries,
// the environments' scenery) and the scene objects that choose, dress and film the level.
//
// Spawn entry kinds built here (fields beside the placement ones of LevelSpawnEntry):
//   "ZombieGroup"  a ZombieCreator with "Count" points (default 5) scattered within "Radius"
//                  (default 2.5) of the spot, kept on the road
//   "ZombieHorde"  a ZombieCreator with "Count" points (default 20) spread over "Width"
//                  (default 8) across the road by "Length" (default 12) along it
//   both: "Zombies" (names of ZombieTypes to draw from; default all), "NitroAmount" (0.35),
//         "CountPerLoop" (more zombies on each later loop over the templates, up to the
//         sixth; default 0)
//   obstacles and pickups (the templates of content/HazardPrefabs.h): "FromLoop" (built only
//         from that loop over the templates on, default 0); sliding barriers also "Reach"
//         (units either side of the spot, default the template's) and "LegDuration" (seconds)

#include <memory>
#include <string>
#include <vector>

namespace zr {

class CameraManager;
class CameraRig;
class EnvironmentManager;
class EnvironmentSettings;
class GameObject;
class LevelSpawnManager;
class Light;
class PathFollower;
class Transform;
class VirtualCamera;
class World;

// Registers the level hooks, spawn kinds and scenery templates above. Once per world.
void RegisterLevelContent(World& world);

// The "EnvironmentSettings" asset, or its defaults (logged) when it is missing, unreadable,
// inactive or without environments. Other problems of CheckEnvironmentSettings are logged and
// the manager falls back per level (environment 0, path 0).
std::shared_ptr<EnvironmentSettings> LoadEnvironmentSettings(World& world);
// What keeps environment settings from dressing every level: inactive, no environments, a
// ChangeEnvironmentPerLevel that maps templates past the list, a negative PathIndex. One
// message per problem; none when they can be used.
std::vector<std::string> CheckEnvironmentSettings(const EnvironmentSettings& settings);

struct LevelSceneOptions {
    int levelCount = 15;
    std::vector<int> tutorialLevels{1, 2};
    std::shared_ptr<EnvironmentSettings> environmentSettings;  // null: LoadEnvironmentSettings
    PathFollower* carFollower = nullptr;  // the car's follower, given the level path
    Transform* car = nullptr;             // what the cameras follow and look at
};

struct LevelCameras {
    CameraManager* manager = nullptr;
    VirtualCamera* player = nullptr;  // behind and above the car, looking ahead
    VirtualCamera* menu = nullptr;    // three-quarter front view (the only one active at first)
    VirtualCamera* end = nullptr;     // in front, watching the car coast through the finish
    CameraRig* rig = nullptr;         // what the driving camera follows: the car, swerve damped
};

struct LevelScene {
    Light* light = nullptr;
    GameObject* ground = nullptr;
    EnvironmentManager* environment = nullptr;
    LevelSpawnManager* spawner = nullptr;
    LevelCameras cameras;
};

// The sun, the ground, the environment manager with its scenery holder.
EnvironmentManager& BuildEnvironment(World& world, const LevelSceneOptions& options);
// The level spawner, spawning on its first frame and handing over to `environment`.
LevelSpawnManager& BuildLevelSpawner(World& world, EnvironmentManager& environment,
                                     const LevelSceneOptions& options);
// The camera rig (with the hit pause), the main camera with its brain, the three mode cameras
// and the camera manager.
LevelCameras BuildLevelCameras(World& world, Transform* car);
// Points the mode cameras at `car` (follow and look-at): the driving camera through the rig,
// the end camera at the car model inside it (Swerve/CarModel) when there is one.
void AimLevelCameras(const LevelCameras& cameras, Transform& car);
// All of the above.
LevelScene BuildLevelScene(World& world, const LevelSceneOptions& options);

}  // namespace zr
