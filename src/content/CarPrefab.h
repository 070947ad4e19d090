#pragma once
// The player car template: a chunky red pickup with a white stripe, built from boxes and
// cylinders, wired for driving, steering and the parts that later mount on it.
//
// Tree (names as built):
//   <root>            PathFollower, CarNitroController, CarMovementController
//     Swerve          CarSwerveController (slides sideways)
//       CarModel      the yawed model (CarMovementController::car), BlobShadow
//         Body        leans (::body): Chassis, Cabin, Glass, Hood, Bed, Stripe, lamps,
//                     SteeringWheel (::steeringWheel), and the empty mount points
//                     FrontBumperMount, ArmorSlot1..4 (sides, hood, windows, rear cage),
//                     RoofWeaponMount, RearBoostMount
//         Wheels      WheelFL, WheelFR, WheelRL, WheelRR (::wheels in that order); each wheel
//                     steers about Y, its first child "Spin" turns about X and holds Tyre, Hub
// Local units: metres-like world units; the model's origin is on the ground, +Z forward.

#include <memory>

namespace zr {

class CarSettings;
class GameObject;
class World;

// Builds the car into `root` (an empty object) and wires its components to `settings`.
void BuildCar(GameObject& root, std::shared_ptr<CarSettings> settings);
// Registers the template "Car" building the car with `settings` (shared, not copied).
void RegisterCarPrefab(World& world, std::shared_ptr<CarSettings> settings);

}  // namespace zr
