#pragma once
// The car's nitro flames, speed wind and skid marks, added to a car built by BuildCar.
//
// Adds (names as built):
//   Body/RearBoostMount/NitroFlame0..3   cone flames, one per boost look (none, single exhaust,
//                                        twin exhausts, jet nozzle): orange, orange, blue, violet
//   CarModel/SpeedWind                   wind streaks rushing past during nitro
//   Wheels/WheelRL|WheelRR/SkidMark      TrailRenderer + smoke + SkidMarksController
// and wires the root's CarNitroController (settings, flames, wind).

namespace zr {

class GameObject;

// Equips `carRoot` (the root of a BuildCar tree); logs and does nothing on another tree.
void EquipNitroAndSkids(GameObject& carRoot);

}  // namespace zr
