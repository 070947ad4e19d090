#pragma once
// SplinePath: a smooth path through control points (centripetal Catmull-Rom, so it passes
// through every point without loops or cusps). Distances are world units along the path,
// measured on an arc-length table; positions and directions are in world space. Points are
// local to the path's object (they move with it) unless given in world space.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace zr {

enum class PathSpace : std::int32_t { Local, World };

class SplinePath : public Component {
  public:
    SplinePath() = default;
    explicit SplinePath(std::vector<glm::vec3> points, PathSpace space = PathSpace::Local);

    void SetPoints(std::vector<glm::vec3> points, PathSpace space = PathSpace::Local);
    const std::vector<glm::vec3>& Points() const { return points_; }
    PathSpace Space() const { return space_; }

    // Length in world units (0 with fewer than two distinct points).
    float Length() const;
    // Point at `distance` from the start, clamped to [0, Length()]. With no points: the
    // object's position.
    glm::vec3 PositionAt(float distance) const;
    // Unit direction of travel at `distance` (the object's forward axis when there is none).
    glm::vec3 TangentAt(float distance) const;
    // Facing along the path with world up kept up.
    glm::quat RotationAt(float distance) const;
    // PositionAt and TangentAt at once (one look-up of the distance), the same values.
    void PositionAndTangentAt(float distance, glm::vec3& position, glm::vec3& tangent) const;
    // Distance along the path of the path point nearest to `point` (the first such point when
    // several are as near). Runs of samples that cannot hold it are skipped whole.
    float ClosestDistance(const glm::vec3& point) const;

  private:
    struct Sample {
        float distance;
        int segment;
        float u;  // 0..1 within the segment
        glm::vec3 position;
    };
    void Refresh() const;
    glm::vec3 Evaluate(int segment, float u) const;
    glm::vec3 TangentIn(int segment, float u) const;
    // The segment and its parameter at `distance`.
    void Locate(float distance, int& segment, float& u) const;

    std::vector<glm::vec3> points_;
    PathSpace space_ = PathSpace::Local;
    // Cache, rebuilt when the points or the object's placement change.
    mutable std::vector<glm::vec3> world_;  // distinct points in world space
    // Per segment: its four control points (phantoms at the ends) and knots, which depend on
    // the points alone.
    struct Span {
        glm::vec3 p0, p1, p2, p3;
        float t1, t2, t3;
    };
    mutable std::vector<Span> spans_;
    mutable std::vector<Sample> samples_;
    struct Bounds {
        glm::vec3 centre;
        float radius;
    };
    // Spheres round runs of kRunLength segments (segment i joins samples i-1 and i).
    static constexpr int kRunLength = 16;
    mutable std::vector<Bounds> runs_;
    mutable glm::mat4 builtWith_{0.0f};
    mutable std::uint32_t builtStamp_ = 0;  // the object's pose stamp when builtWith_ was read
    mutable bool dirty_ = true;
};

}  // namespace zr
