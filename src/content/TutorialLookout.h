#pragma once
// TutorialLookout: starts the first level's obstacle tutorials by what lies ahead instead of by
// timers. During a run on the first level (saved level 0), once the swerve hint has gone, the
// first living zombie to come into view starts KillZombieForEarnMoney, and the first obstacle to
// come into view starts AvoidObstacles (each once per run); the tutorial's arrow then points at
// what it names. The zombie step takes the steering away, so it never starts once an obstacle
// has been seen. "In view": in front of the main camera, on screen and within `viewDistance`.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/ObstacleTutorials.h"

namespace zr {

class Camera;
class TutorialArrowController;
class TutorialManager;

class TutorialLookout : public Component {
  public:
    Ref<TutorialManager> manager;         // its swerve hint must be gone first
    Ref<TutorialArrowController> arrows;  // pointed at what each step names
    float viewDistance = 40.0f;           // world units from the camera: clearly seen
    float screenMargin = 0.1f;            // share of the screen kept clear at the sides

    // Whether a world point counts as in view of `camera`.
    bool InView(const Camera& camera, const glm::vec3& point) const;
    // Whether that step has been started in this run.
    bool Started(ObstacleTutorials step) const;

    void OnEnable() override;  // joins SA::onStart: a new run looks out afresh
    void OnDisable() override;
    void Update() override;

  private:
    void RunStarted();
    void Start(ObstacleTutorials step, Transform& thing);

    Ref<Camera> camera_;
    bool zombiesStarted_ = false;
    bool obstaclesStarted_ = false;
};

}  // namespace zr
