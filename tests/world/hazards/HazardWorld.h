#pragma once
// The game fixture for obstacle, pickup and finish tests: the journal hears what a contact
// raises, down to the session's end.

#include "support/GameWorld.h"

namespace zr::test {

class HazardWorld : public GameWorld {
  protected:
    HazardWorld() {
        journal->Listen(BusSystem::OnCarDead, "CarDead")
            .Listen(BusSystem::OnHitBrake, "HitBrake")
            .Listen(BusSystem::OnCollectNitro, "CollectNitro")
            .Listen(BusSystem::OnPlayerArriveFinishLine, "Arrive")
            .Listen(BusSystem::OnResetCarBodyRotation, "ResetBody")
            .Listen(BusSystem::OnResetCarWheelRotation, "ResetWheels")
            .Listen(BusSystem::OnSetCarMaxSpeed, "MaxSpeed")
            .Listen(BusSystem::OnSetCarSpeedMeter, "SpeedMeter")
            .Listen(BusSystem::OnIncreaseCarForwardPos, "ForwardPos")
            .Listen(SA::onEnd, std::function<std::string(bool)>(
                                   [](bool win) { return win ? "End win" : "End lose"; }));
    }
    // Moves the car along +z by `step` units a frame for `frames` frames.
    void Drive(GameObject& car, float step, int frames) {
        GameWorld::Drive(car, {0, 0, step}, frames);
    }
};

}  // namespace zr::test
