/*
 * Reduces the spawned obstacles to intervals along and across the path, then moves a car-long
 * window down the path and reports where the solid ones leave less width than the rules ask for.
 * The blockers are gathered once, and both the finish-area test and the window scan read that
 * list. Obstacles moved by a sideways loop carry a range of shifts, which the scan samples in
 * every combination to find the narrowest case. MeasureCar works apart from this: it yields the
 * footprint that a caller can put into the rules.
 */
#include "world/levels/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/path/SplinePath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "world/ObjectLoopAnimationController.h"
#include "world/ObstacleInteractionController.h"

namespace zr {

namespace {

constexpr float kStep = 0.25f;  // along the path, and across for sliding phases
constexpr float kInfinity = std::numeric_limits<float>::max();

// Switches on the object and its whole subtree, and nothing here switches it back, so a measured
// car keeps its parts shown.
void ActivateAll(Transform& t) {
    t.GetGameObject().SetActive(true);
    for (Transform* child : t.Children())
        ActivateAll(*child);
}

// The box corners of a trigger, in world space (bottom face is enough: the road is flat).
std::vector<glm::vec3> BoxCorners(const BoxCollider& box) {
    const Transform& t = box.GetTransform();
    // Half extents in the box's own space; TransformPoint then applies the object's placement,
    // rotation and scale. The y offset is zero, so the four points lie in the plane of the box
    // centre.
    const glm::vec3 h = box.Size() * 0.5f;
    std::vector<glm::vec3> corners;
    for (const float x : {-h.x, h.x}) {
        for (const float z : {-h.z, h.z})
            corners.push_back(t.TransformPoint(box.Center() + glm::vec3(x, 0.0f, z)));
    }
    return corners;
}

// One obstacle in path coordinates. The shift fields stay zero unless a sideways loop is found for
// it, so a still obstacle needs no flag of its own.
struct Blocker {
    std::string name;
    bool solid = false;
    float along0 = 0, along1 = 0;  // along the path, at rest
    float lat0 = 0, lat1 = 0;      // across it (+ is right), at rest
    // Sliding: the lateral and along shift per world unit of X, and the X range of the shift.
    float shiftMin = 0, shiftMax = 0, latPerX = 0, alongPerX = 0;
    // The comparison is strict: a loop whose two targets equal the resting X has an empty range
    // and counts as still.
    bool Slides() const { return shiftMax > shiftMin; }
};

std::vector<Blocker> GatherBlockers(World& world, const SplinePath& path) {
    std::vector<Blocker> blockers;
    for (ObstacleInteractionController* obstacle : world.FindAll<ObstacleInteractionController>()) {
        if (!obstacle->GetGameObject().ActiveInHierarchy()) continue;
        const BoxCollider* box = obstacle->GetGameObject().GetComponent<BoxCollider>();
        if (!box) continue;
        Blocker b;
        // Named after its spawn entry: the sliding barrier is a child of the entry's object.
        const Transform* named = &obstacle->GetTransform();
        if (named->GetGameObject().GetName() == "Barrier" && named->Parent())
            named = named->Parent();
        b.name = named->GetGameObject().GetName();
        // Obstacles that are not solid are kept in the list too, because the finish-area test
        // covers them; the width scan passes over them.
        b.solid = obstacle->obstacleType == ObstacleTypes::Static;
        // The intervals start inside out, so the first corner sets both ends.
        b.along0 = b.lat0 = kInfinity;
        b.along1 = b.lat1 = -kInfinity;
        const glm::vec3 centre = obstacle->GetTransform().Position();
        // The path's frame at the point closest to the obstacle serves for all four corners, as if
        // the path were straight there. With the centre at 50 m, a corner 1.5 to the right and 0.5
        // ahead gives lat 1.5 and along 50.5.
        const float d = path.ClosestDistance(centre);
        const glm::vec3 origin = path.PositionAt(d);
        const glm::vec3 right = path.RotationAt(d) * glm::vec3(1, 0, 0);
        const glm::vec3 forward = path.RotationAt(d) * glm::vec3(0, 0, 1);
        for (const glm::vec3& corner : BoxCorners(*box)) {
            const float along = d + glm::dot(corner - origin, forward);
            const float lat = glm::dot(corner - origin, right);
            b.along0 = std::min(b.along0, along);
            b.along1 = std::max(b.along1, along);
            b.lat0 = std::min(b.lat0, lat);
            b.lat1 = std::max(b.lat1, lat);
        }
        // A sideways loop moving this obstacle or one of its parents.
        for (const Transform* t = &obstacle->GetTransform(); t; t = t->Parent()) {
            for (const auto* loop : world.FindAll<ObjectLoopAnimationController>()) {
                if (!loop->rightAndLeftLoop || loop->rightAndLeftTarget.Get() != t) continue;
                const float x = t->Position().x;
                // The resting X is included in both bounds, so shiftMin is never above zero and
                // shiftMax never below it. Targets of -2 and 2 with a resting X of 1 give shifts
                // from -3 to 1.
                b.shiftMin = std::min({loop->leftTargetXValue, loop->rightTargetXValue, x}) - x;
                b.shiftMax = std::max({loop->leftTargetXValue, loop->rightTargetXValue, x}) - x;
                // The loop moves along world X, which is not the same as across the path. With
                // right at (1, 0, 0) the whole shift is lateral; on a turned path part of it runs
                // along the path.
                b.latPerX = right.x;
                b.alongPerX = forward.x;
            }
        }
        blockers.push_back(std::move(b));
    }
    return blockers;
}

// The widest gap across [-edge, edge] left by the lateral intervals.
float WidestGap(std::vector<std::pair<float, float>> spans, float edge) {
    // Sorting by left end lets one sweep find the gaps. With edge 5 and spans -1..1 and 0..3, the
    // gaps are 4 before the first span, none between them and 2 after the last, so the result is
    // 4.
    std::sort(spans.begin(), spans.end());
    float widest = 0.0f;
    float free = -edge;
    for (const auto& [a, b] : spans) {
        widest = std::max(widest, std::min(a, edge) - free);
        // Taking the maximum keeps a span nested in an earlier one from moving the covered edge
        // back to the left.
        free = std::max(free, b);
    }
    // The strip right of the last span counts as well. Without spans this is the full width, twice
    // the edge.
    return std::max(widest, edge - free);
}

}  // namespace

// Collects points from the meshes and the contact box in the model's own space, then takes their
// extents at three yaws. Without a CarModel the footprint is zero, so a caller has to make sure
// the model is there.
CarFootprint MeasureCar(GameObject& carRoot, float yawDegrees) {
    std::vector<glm::vec3> points;  // in the car model's space
    Transform* model = carRoot.GetTransform().FindDescendant("CarModel");
    if (!model) return {};
    for (const char* name : {"Body", "Wheels"}) {
        Transform* part = model->Find(name);
        if (!part) continue;
        ActivateAll(*part);
        for (const MeshRenderer* renderer :
             part->GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
            if (!renderer->mesh) continue;
            const Transform& t = renderer->GetTransform();
            // Through world space and back into the model's space, so the offsets of the parts
            // count but the place and heading of the car in the world do not.
            for (const Vertex& v : renderer->mesh->vertices)
                points.push_back(model->InverseTransformPoint(t.TransformPoint(v.position)));
        }
    }
    if (Transform* contact = model->Find("Contact")) {
        if (const auto* box = contact->GetGameObject().GetComponent<BoxCollider>()) {
            for (const glm::vec3& corner : BoxCorners(*box))
                points.push_back(model->InverseTransformPoint(corner));
        }
    }
    // Width and length are maximised separately and may come from different yaws. A 2 by 4 box
    // turned by 30 degrees is about 3.73 wide and 4.46 long. With no points the differences are
    // negative and the zeros stay.
    CarFootprint widest;
    // Both signs are tried because a model that is not symmetrical has different extents when
    // turned left and right.
    for (const float yaw : {-yawDegrees, 0.0f, yawDegrees}) {
        const float c = std::cos(glm::radians(yaw));
        const float s = std::sin(glm::radians(yaw));
        float x0 = kInfinity, x1 = -kInfinity, z0 = kInfinity, z1 = -kInfinity;
        for (const glm::vec3& p : points) {
            const float x = c * p.x + s * p.z;
            const float z = -s * p.x + c * p.z;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            z0 = std::min(z0, z);
            z1 = std::max(z1, z);
        }
        widest.width = std::max(widest.width, x1 - x0);
        widest.length = std::max(widest.length, z1 - z0);
    }
    return widest;
}

std::vector<std::string> CheckLevel(World& world, const SplinePath& path, const LevelRules& rules) {
    std::vector<std::string> faults;
    const std::vector<Blocker> blockers = GatherBlockers(world, path);
    const float need = rules.car.width + rules.margin;
    // The reach limits the car's centre, so its side gets half a width further. Width 2, margin 1
    // and reach 3.5 give an edge of 4.5 and a need of 3 out of 9 units of road.
    const float edge = rules.reach + rules.car.width * 0.5f;
    const float half = rules.car.length * 0.5f;

    // Without a finish line the area is counted back from the end of the path.
    float finish = path.Length();
    if (const GameObject* line = world.Find("FinishLine")) {
        finish = path.ClosestDistance(line->GetTransform().Position());
    }
    for (const Blocker& b : blockers) {
        // The longer of the two shifts, turned into distance along the path; shiftMin is zero or
        // negative, hence the sign.
        const float reachAlong = std::abs(b.alongPerX) * std::max(-b.shiftMin, b.shiftMax);
        if (b.along1 + reachAlong > finish - rules.finishArea) {
            faults.push_back(fmt::format("{} at {:.0f} m stands in the finish area (from {:.0f} m)",
                                         b.name, b.along0, finish - rules.finishArea));
        }
    }

    // One fault per stretch: its narrowest place.
    struct Stretch {
        bool open = false;
        float at = 0, gap = kInfinity;
        std::string what;
    } stretch;
    // Reports the open stretch, if there is one, and resets it, so calling it with nothing open
    // does no harm.
    auto flush = [&] {
        if (stretch.open) faults.push_back(stretch.what);
        stretch = Stretch{};
    };
    for (float s = 0.0f; s <= path.Length(); s += kStep) {
        std::vector<const Blocker*> here;
        for (const Blocker& b : blockers) {
            // A generous first filter: it keeps an obstacle that some shift could bring under the
            // car. The exact test follows for each phase.
            const float slack = std::abs(b.alongPerX) * std::max(-b.shiftMin, b.shiftMax);
            if (b.solid && b.along1 + slack >= s - half && b.along0 - slack <= s + half)
                here.push_back(&b);
        }
        // Worst phase of the sliding ones: the narrowest widest gap over their shifts.
        std::vector<const Blocker*> sliding;
        for (const Blocker* b : here) {
            if (b->Slides()) sliding.push_back(b);
        }
        std::vector<float> shift(sliding.size(), 0.0f);
        float worst = kInfinity;
        // Acts as one nested loop per sliding obstacle, since their number is known only at run
        // time. The cost multiplies: two obstacles with a range of 4 give 17 times 17 phases at
        // this one place.
        std::function<void(std::size_t)> phase = [&](std::size_t i) {
            if (i < sliding.size()) {
                // The small tolerance keeps the far end of the range from being lost to rounding
                // in the repeated additions.
                for (float x = sliding[i]->shiftMin; x <= sliding[i]->shiftMax + 1e-3f;
                     x += kStep) {
                    shift[i] = x;
                    phase(i + 1);
                }
                return;
            }
            std::vector<std::pair<float, float>> spans;
            for (const Blocker* b : here) {
                float dx = 0.0f;
                for (std::size_t k = 0; k < sliding.size(); ++k) {
                    if (sliding[k] == b) dx = shift[k];
                }
                const float along = dx * b->alongPerX;
                // In this phase the obstacle may have slid clear of the car's length, and then it
                // must not narrow the gap.
                if (b->along1 + along < s - half || b->along0 + along > s + half) continue;
                spans.emplace_back(b->lat0 + dx * b->latPerX, b->lat1 + dx * b->latPerX);
            }
            worst = std::min(worst, WidestGap(spans, edge));
        };
        phase(0);
        if (worst >= need) {
            flush();
            continue;
        }
        // A later place replaces the recorded one only if it is strictly narrower, so among equals
        // the first is reported.
        if (stretch.open && worst >= stretch.gap) continue;
        std::string names;
        // Lists the resting middle of each obstacle, also for sliding ones: 49.5..50.5 along and
        // 1..3 across reads "at 50 m, +2.0".
        for (const Blocker* b : here) {
            names += fmt::format("{}{} at {:.0f} m, {:+.1f}", names.empty() ? "" : "; ", b->name,
                                 (b->along0 + b->along1) * 0.5f, (b->lat0 + b->lat1) * 0.5f);
        }
        // Solid only here: a stretch closed for the car must be opened by breaking, so by
        // breakable obstacles, never by these.
        stretch = {true, s, worst,
                   worst < rules.car.width
                       ? fmt::format("at {:.1f} m the road is closed by solid obstacles, "
                                     "which a car cannot break ({})",
                                     s, names)
                       : fmt::format("at {:.1f} m the widest gap is {:.2f} m, the car "
                                     "needs {:.2f} m ({})",
                                     s, worst, need, names)};
    }
    // A stretch that is still narrow at the end of the path has met no wide place to close it.
    flush();
    return faults;
}

}  // namespace zr
