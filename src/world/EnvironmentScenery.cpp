/*
 * Start picks a path and a seed, then Place clears the root's children and fills both sides of the
 * road with template copies. Place walks each row in jittered steps, picks a prop by weight among
 * those whose offset limits admit the spot, and skips spots too close to another stretch of road.
 * All random numbers come from one generator in a fixed order, so adding or moving a draw changes
 * the scenery that follows for the same seed.
 */
#include "world/EnvironmentScenery.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/SplinePath.h"
#include "world/LevelLayout.h"

namespace zr {

namespace {

// A small repeatable source: the same seed gives the same numbers on every run and platform.
class SceneryRandom {
  public:
    explicit SceneryRandom(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Value(); }

  private:
    // The standard fixes this engine's output but not that of the library's distributions, hence
    // the scaling by hand in Value. It keeps the top 24 bits, which a float holds exactly, so the
    // result cannot round up to 1.
    std::mt19937 engine_;
};

// The path's centre line at `distance`, carried on straight beyond either end.
glm::vec3 CentreAt(const SplinePath& path, float distance, float length) {
    // With length 100, a distance of 130 gives the end point plus 30 times the end tangent; within
    // the path the added term is zero.
    const float clamped = std::clamp(distance, 0.0f, length);
    return path.PositionAt(clamped) + path.TangentAt(clamped) * (distance - clamped);
}

}  // namespace

void EnvironmentScenery::Start() {
    const SplinePath* along = path.Get();
    std::uint32_t placementSeed = seed;
    if (const LevelLayout* level = GetWorld().FindFirst<LevelLayout>()) {
        // This is the first active path, so the environment's choice must be made before Start or
        // the props may line another road.
        if (!along) along = level->DrivenPath();
        placementSeed ^= level->Seed() * 2654435761u;
    }
    if (!along) {
        LogWarning("EnvironmentScenery: no path to line with scenery");
        return;
    }
    Place(*along, placementSeed);
}

void EnvironmentScenery::Place(const SplinePath& along, std::uint32_t placementSeed) {
    Transform& own = GetTransform();
    // The loop ends only because DestroyImmediate shortens the child list at once. It runs before
    // the checks below, so old props go even when nothing new can be placed.
    while (own.ChildCount() > 0)
        GetWorld().DestroyImmediate(own.GetChild(own.ChildCount() - 1).GetGameObject());
    std::vector<const SceneryProp*> usable;
    for (const SceneryProp& prop : props) {
        if (GetWorld().prefabs.Contains(prop.prefab)) {
            usable.push_back(&prop);
        } else {
            LogError("EnvironmentScenery: no template named \"{}\"; that prop is left out",
                     prop.prefab);
        }
    }
    // A spacing of zero or less would keep the walk below from moving forward.
    if (usable.empty() || spacing <= 0.0f) return;

    SceneryRandom random(placementSeed);
    const float length = along.Length();
    const int rowCount = std::max(rows, 1);
    const float rowWidth = (farDistance - nearDistance) / static_cast<float>(rowCount);
    std::vector<const SceneryProp*> fitting;
    for (int row = 0; row < rowCount; ++row) {
        for (const float side : {-1.0f, 1.0f}) {
            float distance = -beforeStart + random.Range(0.0f, spacing);
            while (distance < length + afterEnd) {
                // With 8 to 40 units and 3 rows, each band is about 10.7 wide and row 1 covers
                // about 18.7 to 29.3.
                const float offset =
                    nearDistance + rowWidth * (static_cast<float>(row) + random.Value());
                const float pick = random.Value();
                const float scale = random.Value();
                const float yaw = random.Range(0.0f, 360.0f);
                const float spotDistance = distance;
                // Stepping here, before the first continue, keeps a skipped spot from stalling the
                // loop; spacing 9 gives steps of 5.4 to 12.6.
                distance += spacing * random.Range(0.6f, 1.4f);

                fitting.clear();
                float total = 0.0f;
                for (const SceneryProp* prop : usable) {
                    if (offset < prop->minOffset || offset > prop->maxOffset ||
                        prop->weight <= 0.0f)
                        continue;
                    fitting.push_back(prop);
                    total += prop->weight;
                }
                if (fitting.empty()) continue;
                // The last candidate stands in if rounding leaves the threshold at or above the
                // final weight.
                const SceneryProp* chosen = fitting.back();
                // With weights 1 and 3 and a pick of 0.5 the threshold is 2; the first prop lowers
                // it to 1, and the second is chosen.
                float threshold = pick * total;
                for (const SceneryProp* prop : fitting) {
                    if (threshold < prop->weight) {
                        chosen = prop;
                        break;
                    }
                    threshold -= prop->weight;
                }

                const glm::vec3 centre = CentreAt(along, spotDistance, length);
                const glm::vec3 ahead = along.TangentAt(std::clamp(spotDistance, 0.0f, length));
                glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), ahead);
                // A vertical tangent gives a zero cross product, which cannot be normalized.
                right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
                const glm::vec3 spot = centre + right * (side * offset);
                // A bend elsewhere can run close by this spot.
                const glm::vec3 nearest = along.PositionAt(along.ClosestDistance(spot));
                const glm::vec2 gap(spot.x - nearest.x, spot.z - nearest.z);
                // The gap ignores height, and the small tolerance keeps a prop exactly at its
                // minimum offset from being refused by rounding.
                if (glm::length(gap) < chosen->minOffset - 1e-3f) continue;

                const glm::quat rotation =
                    chosen->faceRoad ? LookRotation(-right * side) : EulerToQuat({0.0f, yaw, 0.0f});
                GameObject* prop =
                    GetWorld().Instantiate(chosen->prefab, spot, rotation, &GetGameObject());
                if (!prop) continue;
                const float size = chosen->minScale + (chosen->maxScale - chosen->minScale) * scale;
                prop->GetTransform().SetLocalScale(glm::vec3(size));
            }
        }
    }
}

}  // namespace zr
