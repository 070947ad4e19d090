#pragma once
// FinishManager: the scene's finish sequence. On OnPlayerArriveFinishLine it stops the car's
// steering and driving, straightens body and wheels, zeroes speed and speed meter, lets the car
// coast 20 units over 2 s, hides the nitro and speed-meter panels and starts WinDelay, which
// ends the session as won after PlayerMoveTargetDuration seconds (scaled time). Every arrival
// repeats all of it.

#include <memory>

#include "platform/core/Component.h"

namespace zr {

class CarSettings;
class FinishSettings;
class Transform;

class FinishManager : public Component {
  public:
    std::shared_ptr<FinishSettings> finishSettings;  // shared, not owned; none: 2 s
    std::shared_ptr<CarSettings> carSettings;        // shared with the car

    // The arrival handler (the target marker is not used).
    void PlayerArriveFinishLine(Transform* target);
    // Waits the finish delay, then SA::EndGame(true, 0, false, true).
    Routine WinDelay();

    void OnEnable() override;   // subscribes PlayerArriveFinishLine
    void OnDisable() override;  // removes it
};

}  // namespace zr
