#pragma once
// CarController: the car's life. On OnCarDead it swaps the intact body and wheels for the
// wreck, plays the crash effect and ends the play session as lost (SA::EndGame(false, 0, false,
// true), ignored when no session runs). There is no way back within the scene; a later
// OnCarDead repeats the swap and sets the flag of its type.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/CarDeadTypes.h"

namespace zr {

class ParticleEffect;

class CarController : public Component {
  public:
    std::vector<Ref<Transform>> zombieJumpPositions;  // seats on the wreck for jumping zombies
    int jumpedToCarZombieAmount = 0;                  // counted up by the zombies
    Ref<GameObject> unBrokenBody;
    Ref<GameObject> unBrokenWheels;
    Ref<GameObject> brokenBody;  // the wreck; hidden on the first frame
    Ref<ParticleEffect> crashParticle;
    bool isDead = false;
    bool stuck = false;     // died as Stuck
    bool accident = false;  // died as Accident

    // Wrecks the car (see above).
    void CarDead(CarDeadTypes deadType);

    void OnEnable() override;   // subscribes CarDead to OnCarDead
    void OnDisable() override;  // removes it
    void Start() override;      // hides brokenBody
};

}  // namespace zr
