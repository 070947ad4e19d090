/*
 * Feeds the replay session with hashed snapshots of the game state, level marks and car poses.
 * InstallReplayHooks hands over SampleGameState as the probe and creates one lasting object that
 * carries ReplayMarks and GhostCar; without a session it does nothing. SampleGameState only reads
 * the world, while ReplayMarks::Update watches SA::IsGame for changes and opens or closes a level
 * in the session.
 */
#include "content/ReplayHooks.h"

#include <fmt/format.h>
#include <cmath>

#include "car/CarMovementController.h"
#include "content/GhostCar.h"
#include "content/HazardPrefabs.h"
#include "content/ZombiePrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/replay/ReplaySession.h"
#include "shell/SA.h"
#include "world/ZombieController.h"

namespace zr {

namespace {
// Heading in radians from the turned forward axis: 0 when facing +Z, about 1.571 when facing +X.
float Yaw(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z);
}
}  // namespace

StateSample SampleGameState(World& world) {
    StateHash hash;
    glm::vec3 position{0.0f};
    float yaw = 0.0f, speed = 0.0f;
    // Without a car the position, yaw and speed stay zero and a sample is still made.
    if (const auto* car = world.FindFirst<CarMovementController>()) {
        const Transform& transform = car->GetGameObject().GetTransform();
        position = transform.Position();
        yaw = Yaw(transform.Rotation());
        speed = car->currentSpeed;
    }
    int zombies = 0;
    for (const ZombieController* zombie : world.FindAll<ZombieController>()) {
        if (!zombie->isDead) ++zombies;
    }
    // Ragdoll bones (a living zombie's posed by its animation, a corpse's tumbling) and the
    // debris corpses may push only show: nothing in play reads them, and a run that draws
    // nothing does not move corpses.
    const std::uint32_t leftOut =
        world.layers.GetMask({ZombiePrefabs::kDeadZombieLayer, kDebrisLayer});
    int bodies = 0;
    const std::uint64_t bodyHash = HashBodies(world, leftOut, &bodies);
    // The hash is given unrounded values, while the text below rounds to three decimals: 1.2341
    // and 1.2344 both print as 1.234.
    hash.Add(position);
    hash.Add(yaw);
    hash.Add(speed);
    hash.Add(std::int64_t{SA::GetMoneys()});
    hash.Add(std::int64_t{SA::GetDeathZombie()});
    hash.Add(std::int64_t{zombies});
    hash.Add(static_cast<std::int64_t>(bodyHash));
    StateSample sample;
    sample.hash = hash.Value();
    sample.text = fmt::format(
        "car={:.3f},{:.3f},{:.3f} yaw={:.3f} speed={:.3f} money={} kills={} zombies={} "
        "bodies={}:{}",
        position.x, position.y, position.z, yaw, speed, SA::GetMoneys(), SA::GetDeathZombie(),
        zombies, bodies, HashText(bodyHash));
    return sample;
}

void ReplayMarks::Update() {
    const World& world = GetWorld();
    if (SA::IsGame()) {
        if (!playing_) {
            playing_ = true;
            level_ = SA::GetLevel();
            start_ = world.time.time;
            nextPose_ = 0.0;
            // The counter starts at 0 and the session is given numbers from 1, so counter 0 begins
            // level 1.
            session_.BeginLevel(level_ + 1);
        }
        const double t = world.time.time - start_;
        // The small margin accepts a frame that lands a hair early through rounding. Stepping
        // nextPose_ by the interval, not from t, keeps late frames from shifting the schedule.
        // Each update adds at most one pose, and a slot passes even when no car is found.
        if (t + 1e-6 >= nextPose_) {
            nextPose_ += kGhostInterval;
            if (const auto* car = world.FindFirst<CarMovementController>()) {
                const Transform& transform = car->GetGameObject().GetTransform();
                const glm::vec3 p = transform.Position();
                session_.AddGhostPose({p.x, p.y, p.z, Yaw(transform.Rotation())});
            }
        }
    } else if (playing_) {
        playing_ = false;
        // A win raises the saved counter as the level ends.
        session_.EndLevel(SA::GetLevel() > level_, static_cast<float>(world.time.time - start_));
    }
}

void InstallReplayHooks(World& world) {
    auto* session = world.FindSystem<ReplaySession>();
    if (!session) return;
    session->SetProbe(SampleGameState);
    GameObject& object = world.CreateGameObject("ReplayMarks");
    object.DontDestroyOnLoad();
    object.AddComponent<ReplayMarks>(*session);
    object.AddComponent<GhostCar>(*session);
}

}  // namespace zr
