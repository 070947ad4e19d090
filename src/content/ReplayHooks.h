#pragma once
// ReplayHooks: what the game tells the app's replay session. The state probe hashes the car's
// pose and speed, money, kills, the zombies alive and every live body's pose but the ragdoll
// bones' and the debris' (they only show); ReplayMarks marks each level's start and end and
// samples the car's path for the level's ghost; the ghost car of the level's best win drives
// alongside (GhostCar).

#include "platform/core/Component.h"
#include "platform/replay/StateHash.h"

namespace zr {

class ReplaySession;

// The state hash of the running game, with its parts spelled out.
StateSample SampleGameState(World& world);

class ReplayMarks : public Component {
  public:
    explicit ReplayMarks(ReplaySession& session) : session_(session) {}
    void Update() override;

  private:
    ReplaySession& session_;
    bool playing_ = false;
    int level_ = 0;  // SA's counter (0: the first)
    double start_ = 0.0;
    double nextPose_ = 0.0;
};

// Gives the world's replay session (when there is one) the probe, the marks and the ghost.
void InstallReplayHooks(World& world);

}  // namespace zr
