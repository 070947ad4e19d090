#pragma once
// GhostCar: the player's best win of the level, driving alongside as a see-through copy of the
// car. When a level starts (and the player's ghost-car setting is on, and this run is not a
// replay) it takes the path kept with the level's best replay and a copy of the car's meshes
// in a translucent material; each frame it puts the copy where the best run was at that time
// since its start, and removes it when the path ends or the level does. The copy has no
// collider or body: it is only drawn, so it never touches the game.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/replay/ReplayFile.h"

namespace zr {

class GameObject;
class ReplaySession;

class GhostCar : public Component {
  public:
    explicit GhostCar(ReplaySession& session) : session_(session) {}
    void LateUpdate() override;

    // Where the ghost is `seconds` after the level's start along `path`; false past its end.
    static bool PoseAt(const std::vector<GhostPose>& path, double seconds, GhostPose& pose);

  private:
    void Begin();
    void End();

    ReplaySession& session_;
    bool playing_ = false;
    double start_ = 0.0;
    std::vector<GhostPose> path_;
    Ref<GameObject> ghost_;
};

}  // namespace zr
