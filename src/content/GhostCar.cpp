/*
 * Replays a recorded path as a moving copy of the car. LateUpdate watches for the level starting
 * and ending, calls Begin and End once at each change, and in between asks PoseAt for the pose at
 * the time elapsed since the start. Begin may decline to make a ghost, and the rest of the level
 * then passes without one.
 */
#include "content/GhostCar.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "car/CarMovementController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/replay/ReplaySession.h"
#include "shell/PlayerSettings.h"
#include "shell/SA.h"

namespace zr {

namespace {
constexpr float kGhostAlpha = 0.45f;
const Color kGhostTint{0.35f, 0.9f, 1.0f, kGhostAlpha};

glm::quat YawRotation(float yaw) {
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

// Samples lie kGhostInterval apart, and the pose is blended between the two around `seconds`. With
// 5 samples, a position of 3.25 blends samples 3 and 4 by 0.25; position 4 already fails, as no
// sample follows. The negated test also rejects NaN, and `pose` is untouched on failure.
bool GhostCar::PoseAt(const std::vector<GhostPose>& path, double seconds, GhostPose& pose) {
    if (path.empty() || !(seconds >= 0.0)) return false;
    const double at = seconds / kGhostInterval;
    const auto index = static_cast<std::size_t>(at);
    if (index + 1 >= path.size()) return false;
    const auto f = static_cast<float>(at - static_cast<double>(index));
    const GhostPose& a = path[index];
    const GhostPose& b = path[index + 1];
    // Takes the short way round: from yaw 3.0 to -3.0 the raw difference is -6.0, which becomes
    // about 0.28.
    float turn = b.yaw - a.yaw;
    while (turn > 3.14159265f)
        turn -= 6.2831853f;
    while (turn < -3.14159265f)
        turn += 6.2831853f;
    pose = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.yaw + turn * f};
    return true;
}

void GhostCar::LateUpdate() {
    if (SA::IsGame() && !playing_) {
        playing_ = true;
        start_ = GetWorld().time.time;
        Begin();
    } else if (!SA::IsGame() && playing_) {
        playing_ = false;
        End();
    }
    GameObject* ghost = ghost_.Get();
    if (!ghost) return;
    GhostPose pose;
    // Switching the setting off mid-level removes the ghost for the rest of that level, since
    // Begin runs only at a level's start.
    if (!PlayerSettings::Current().ghostCar ||
        !PoseAt(path_, GetWorld().time.time - start_, pose)) {
        End();
        return;
    }
    ghost->GetTransform().SetPositionAndRotation({pose.x, pose.y, pose.z}, YawRotation(pose.yaw));
}

void GhostCar::Begin() {
    if (session_.Playing() || !PlayerSettings::Current().ghostCar) return;
    path_ = session_.BestGhost(SA::GetLevel() + 1);
    const auto* car = GetWorld().FindFirst<CarMovementController>();
    // PoseAt needs two samples to blend, so a shorter path makes no ghost.
    if (path_.size() < 2 || !car) return;
    const Transform& root = car->GetGameObject().GetTransform();
    const glm::quat inverse = glm::inverse(root.Rotation());
    auto material = Material::Create(kGhostTint, "Ghost");
    material->blend = BlendMode::Alpha;
    GameObject& ghost = GetWorld().CreateGameObject("GhostCar");
    // Each part's pose is taken relative to the car's root, so the copies hang flat under the
    // ghost and one transform moves them all. It is a snapshot: later changes to the real car do
    // not reach it.
    for (const MeshRenderer* part : car->GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!part->mesh) continue;
        const Transform& from = part->GetGameObject().GetTransform();
        GameObject& copy = GetWorld().CreateGameObject("GhostPart", &ghost);
        copy.GetTransform().SetLocalPosition(root.InverseTransformPoint(from.Position()));
        copy.GetTransform().SetLocalRotation(inverse * from.Rotation());
        copy.GetTransform().SetLocalScale(from.LossyScale());
        copy.AddComponent<MeshRenderer>(part->mesh, material);
    }
    ghost_ = ghost;
    LogInfo("Ghost car: the best run of level {} drives alongside", SA::GetLevel() + 1);
}

void GhostCar::End() {
    if (GameObject* ghost = ghost_.Get()) GetWorld().Destroy(*ghost);
    ghost_ = {};
    path_.clear();
}

}  // namespace zr
