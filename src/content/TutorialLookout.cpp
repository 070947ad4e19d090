/*
 * Watches the scene during a first-level run and starts a tutorial step when a matching object
 * comes into view. Two flags hold the progress: the start event clears them, and once both are set
 * Update returns before any search. Obstacles are searched before zombies, and a frame starts at
 * most one step, because Update returns right after Start.
 */
#include "content/TutorialLookout.h"

#include "economy/TutorialArrowController.h"
#include "economy/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "world/ObstacleInteractionController.h"
#include "world/ZombieController.h"

namespace zr {

namespace {
constexpr int kFirstLevel = 0;
}  // namespace

void TutorialLookout::OnEnable() {
    SA::onStart.Subscribe(this, &TutorialLookout::RunStarted);
}

void TutorialLookout::OnDisable() {
    SA::onStart.Unsubscribe(this, &TutorialLookout::RunStarted);
}

void TutorialLookout::RunStarted() {
    zombiesStarted_ = false;
    obstaclesStarted_ = false;
}

// For the zombie step, true can also mean it was given up: Update sets that flag without playing
// the step once an obstacle has been seen.
bool TutorialLookout::Started(ObstacleTutorials step) const {
    return step == ObstacleTutorials::KillZombieForEarnMoney ? zombiesStarted_ : obstaclesStarted_;
}

bool TutorialLookout::InView(const Camera& camera, const glm::vec3& point) const {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    // Here z is the depth in front of the camera, so zero or less rejects points behind it, whose
    // x and y mean nothing.
    if (screen.z <= 0.0f || screen.z > viewDistance) return false;
    const glm::vec2 size = camera.pixelSize;
    // With a margin of 0.1 and a screen 720 wide, x must lie from 72 to 648; the full height
    // counts.
    return screen.x >= size.x * screenMargin && screen.x <= size.x * (1.0f - screenMargin) &&
           screen.y >= 0.0f && screen.y <= size.y;
}

void TutorialLookout::Update() {
    if ((zombiesStarted_ && obstaclesStarted_) || !SA::IsGame() || SA::GetLevel() != kFirstLevel)
        return;
    const TutorialManager* hints = manager.Get();
    if (hints && hints->swerveTutorial && hints->swerveTutorial->ActiveSelf()) return;
    if (!camera_) camera_ = Camera::Main(GetWorld());  // the search walks the whole scene
    Camera* camera = camera_.Get();
    if (!camera) return;
    // When an obstacle and a zombie are both in view, the obstacle wins, and the next full pass
    // drops the zombie step.
    if (!obstaclesStarted_) {
        for (ObstacleInteractionController* obstacle :
             GetWorld().FindAll<ObstacleInteractionController>()) {
            if (InView(*camera, obstacle->GetTransform().Position())) {
                Start(ObstacleTutorials::AvoidObstacles, obstacle->GetTransform());
                return;
            }
        }
    }
    // The zombie step takes the wheel: never once an obstacle has come into view.
    if (obstaclesStarted_) zombiesStarted_ = true;
    if (!zombiesStarted_) {
        for (ZombieController* zombie : GetWorld().FindAll<ZombieController>()) {
            if (!zombie->isDead && InView(*camera, zombie->GetTransform().Position())) {
                Start(ObstacleTutorials::KillZombieForEarnMoney, zombie->GetTransform());
                return;
            }
        }
    }
}

void TutorialLookout::Start(ObstacleTutorials step, Transform& thing) {
    (step == ObstacleTutorials::KillZombieForEarnMoney ? zombiesStarted_ : obstaclesStarted_) =
        true;
    // The arrow gets its target and camera before the bus call, so handlers of that call find it
    // already aimed.
    if (TutorialArrowController* pointer = arrows.Get()) {
        pointer->target = &thing;
        pointer->cam = camera_;
    }
    BusSystem::CallActivateObstacleTutorial(step);
}

}  // namespace zr
