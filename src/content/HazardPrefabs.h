#pragma once
// The things the car meets on the road, as templates, and the car's death kit (contact volume,
// wreck, crash effect). Looks: concrete grey or hazard yellow-black obstacles, wooden breakable
// fence, cyan nitro pickup, checkered finish arch; the wreck is the car blackened, crumpled and
// smoking. Local units: the object's origin on the ground, +Z the way the car drives.
//
// Templates (names as registered):
//   "StaticObstacle"     concrete barrier, 3 wide: wrecks the car
//   "HazardObstacle"     yellow-black striped barricade, 3 wide: wrecks the car
//   "MovingObstacle"     striped barricade sliding 2.5 units either side of where it was built
//                        (world X, read when built), 1.6 s a leg: wrecks the car
//   "BreakableObstacle"  wooden fence 10 wide across the road: breaks into five sections that
//                        physics takes over (layer "Debris"), hides its shadow and brakes the car
//   "NitroPickup"        bobbing, spinning cyan canister: vanishes and gives a full meter (10)
//   "FinishLine"         checkered arch over the road; its marker "PlayerPos" stands 20 ahead

#include <string>

namespace zr {

class CarController;
class GameObject;
class ParticleEffect;
class World;

inline constexpr const char* kStaticObstaclePrefab = "StaticObstacle";
inline constexpr const char* kHazardObstaclePrefab = "HazardObstacle";
inline constexpr const char* kMovingObstaclePrefab = "MovingObstacle";
inline constexpr const char* kBreakableObstaclePrefab = "BreakableObstacle";
inline constexpr const char* kNitroPickupPrefab = "NitroPickup";
inline constexpr const char* kFinishLinePrefab = "FinishLine";
// The broken fence's sections: they meet what the default layer meets, and their tumble only
// shows (nothing in play reads it; corpses, which a run drawing nothing leaves out, may push it).
inline constexpr const char* kDebrisLayer = "Debris";

// Registers every template above.
void RegisterHazardPrefabs(World& world);

// The template builders, each into an empty root.
void BuildStaticObstacle(GameObject& root);
void BuildHazardObstacle(GameObject& root);
void BuildMovingObstacle(GameObject& root);
void BuildBreakableObstacle(GameObject& root);
void BuildNitroPickup(GameObject& root);
void BuildFinishLine(GameObject& root);

// The wreck under `parent`, built inactive: a BrokenCarController with four armor pieces (side
// plates, hood plate, window grilles, rear cage) and three wheel variants (road, off-road,
// spiked), smoke that plays whenever it shows, and the jump seats "JumpSeat1".."JumpSeat3".
GameObject& BuildCarWreck(GameObject& parent);
// A one-shot burst of fire and debris under `parent`.
ParticleEffect& BuildCrashEffect(GameObject& parent);
// Gives a car built by BuildCar (content/CarPrefab.h) its death kit under Swerve/CarModel: the
// contact object "Contact" (kinematic trigger, CarInteractionController, CarPlayerFinder), a
// solid "Pusher" that shoves released obstacle pieces, the wreck and the crash effect, and a
// CarController on the root wired to Body, Wheels, the wreck and its seats. Returns null (with
// an error line) when the car lacks those objects.
CarController* EquipCarDeath(GameObject& carRoot);

}  // namespace zr
