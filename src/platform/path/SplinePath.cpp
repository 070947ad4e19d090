/*
 * Turns control points into a curve that can be queried by distance. Refresh takes the points to
 * world space, builds a span between neighbours, samples the spans into a table of running
 * distance and wraps groups of samples in spheres. SetPoints only marks this cache dirty, so the
 * public queries go through Refresh before they read it. Locate then maps a distance to a segment
 * and u, from which Evaluate and TangentIn work.
 */
#include "platform/path/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"

namespace zr {
namespace {

// Samples per segment: enough that chord lengths match the arc far better than 1 %.
constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 256;

// The knot gap is the square root of the distance, so points 4 apart lie 2 apart in t. The floor
// keeps the gap above zero, because Evaluate divides by it.
float Knot(float previous, const glm::vec3& a, const glm::vec3& b) {
    return previous + std::sqrt(std::max(glm::length(b - a), 1e-6f));
}

}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> points, PathSpace space) {
    SetPoints(std::move(points), space);
}

void SplinePath::SetPoints(std::vector<glm::vec3> points, PathSpace space) {
    points_ = std::move(points);
    space_ = space;
    dirty_ = true;
}

void SplinePath::Refresh() const {
    glm::mat4 placement(1.0f);
    if (space_ == PathSpace::Local) {
        // An unchanged stamp is an unchanged placement: the matrix compare is skipped.
        const Transform& transform = GetTransform();
        const std::uint32_t stamp = transform.PoseStamp();
        if (!dirty_ && stamp == builtStamp_) return;
        placement = transform.LocalToWorldMatrix();
        // Stored even if the matrix then proves equal, so the next call can return on the stamp
        // alone.
        builtStamp_ = stamp;
    }
    if (!dirty_ && placement == builtWith_) return;
    dirty_ = false;
    builtWith_ = placement;

    world_.clear();
    for (const glm::vec3& p : points_) {
        const glm::vec3 w = glm::vec3(placement * glm::vec4(p, 1.0f));
        // Coinciding neighbours would make a segment without length or direction. Only adjacent
        // points are compared, so a path may still end where it began.
        if (world_.empty() || glm::length(w - world_.back()) > 1e-5f) world_.push_back(w);
    }
    samples_.clear();
    // No points gives -1 and one gives 0: the loops below then do nothing and the tables stay
    // empty.
    const int segments = static_cast<int>(world_.size()) - 1;
    spans_.clear();
    for (int segment = 0; segment < segments; ++segment) {
        const glm::vec3& p1 = world_[segment];
        const glm::vec3& p2 = world_[segment + 1];
        // Mirrored phantom points at the ends.
        const glm::vec3 p0 = segment > 0 ? world_[segment - 1] : 2.0f * p1 - p2;
        const glm::vec3 p3 = segment + 2 <= segments ? world_[segment + 2] : 2.0f * p2 - p1;
        const float t1 = Knot(0.0f, p0, p1);
        const float t2 = Knot(t1, p1, p2);
        spans_.push_back({p0, p1, p2, p3, t1, t2, Knot(t2, p2, p3)});
    }
    float distance = 0.0f;
    for (int s = 0; s < segments; ++s) {
        const float chord = glm::length(world_[s + 1] - world_[s]);
        // About one step per world unit, within the limits: a chord of 5 gets 16 steps, 40.2 gets
        // 41 and 1000 gets 256.
        const int n = std::clamp(static_cast<int>(std::ceil(chord)), kMinSamples, kMaxSamples);
        // Later segments skip k = 0, which is the previous segment's last sample: three segments
        // of 16 steps give 49 samples.
        for (int k = s == 0 ? 0 : 1; k <= n; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(n);
            const glm::vec3 p = Evaluate(s, u);
            if (!samples_.empty()) distance += glm::length(p - samples_.back().position);
            samples_.push_back({distance, s, u, p});
        }
    }
    runs_.clear();
    const int count = static_cast<int>(samples_.size());
    for (int first = 0; first + 1 < count; first += kRunLength) {
        // Neighbouring runs share their boundary sample, so no piece between two runs is lost: 49
        // samples make runs 0 to 16, 16 to 32 and 32 to 48.
        const int last = std::min(first + kRunLength, count - 1);
        glm::vec3 low = samples_[first].position, high = low;
        for (int i = first; i <= last; ++i) {
            low = glm::min(low, samples_[i].position);
            high = glm::max(high, samples_[i].position);
        }
        Bounds run{(low + high) * 0.5f, 0.0f};
        for (int i = first; i <= last; ++i)
            run.radius = std::max(run.radius, glm::length(samples_[i].position - run.centre));
        runs_.push_back(run);
    }
}

// Blends four points into three, three into two and two into one, weighted by where t lies between
// knots. u = 0 gives p1 and u = 1 gives p2, so segments meet. Refresh calls this while sampling,
// so spans_ must be filled first.
glm::vec3 SplinePath::Evaluate(int segment, float u) const {
    const Span& span = spans_[static_cast<std::size_t>(segment)];
    const glm::vec3& p0 = span.p0;
    const glm::vec3& p1 = span.p1;
    const glm::vec3& p2 = span.p2;
    const glm::vec3& p3 = span.p3;
    const float t0 = 0.0f;
    const float t1 = span.t1;
    const float t2 = span.t2;
    const float t3 = span.t3;
    const float t = t1 + (t2 - t1) * u;
    const glm::vec3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
    const glm::vec3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
    const glm::vec3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
    const glm::vec3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
    const glm::vec3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
    return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

float SplinePath::Length() const {
    Refresh();
    return samples_.empty() ? 0.0f : samples_.back().distance;
}

// Needs at least one sample. Finds the first sample beyond the distance and interpolates u from
// the one before it, which exists because the table starts at 0 and the distance is clamped.
void SplinePath::Locate(float distance, int& segment, float& u) const {
    distance = std::clamp(distance, 0.0f, samples_.back().distance);
    const auto after = std::upper_bound(samples_.begin(), samples_.end(), distance,
                                        [](float d, const Sample& s) { return d < s.distance; });
    if (after == samples_.end()) {
        segment = samples_.back().segment;
        u = 1.0f;
        return;
    }
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    // Across a joint, a is the previous segment's end, which is u = 0 in b's segment. With a at
    // 10, b at 10.5 and b.u = 0.0625, distance 10.25 gives u = 0.03125.
    const float ua = a.segment == b.segment ? a.u : 0.0f;
    const float span = b.distance - a.distance;
    const float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    segment = b.segment;
    u = ua + (b.u - ua) * f;
}

glm::vec3 SplinePath::PositionAt(float distance) const {
    Refresh();
    if (world_.empty()) return GetTransform().Position();
    if (samples_.empty()) return world_.front();
    int segment;
    float u;
    Locate(distance, segment, u);
    return Evaluate(segment, u);
}

glm::vec3 SplinePath::TangentAt(float distance) const {
    Refresh();
    if (samples_.empty()) return GetTransform().Forward();
    int segment;
    float u;
    Locate(distance, segment, u);
    return TangentIn(segment, u);
}

void SplinePath::PositionAndTangentAt(float distance, glm::vec3& position,
                                      glm::vec3& tangent) const {
    Refresh();
    if (samples_.empty()) {
        position = world_.empty() ? GetTransform().Position() : world_.front();
        tangent = GetTransform().Forward();
        return;
    }
    int segment;
    float u;
    Locate(distance, segment, u);
    position = Evaluate(segment, u);
    tangent = TangentIn(segment, u);
}

// Subtracts two curve points 0.001 either side of u, cut to the segment, so the difference is
// one-sided at its ends. If they coincide, the chord gives the direction; Refresh has dropped
// neighbours too close to have one.
glm::vec3 SplinePath::TangentIn(int segment, float u) const {
    constexpr float h = 1e-3f;
    const glm::vec3 d =
        Evaluate(segment, std::min(u + h, 1.0f)) - Evaluate(segment, std::max(u - h, 0.0f));
    const float length = glm::length(d);
    if (length > 1e-9f) return d / length;
    return glm::normalize(world_[segment + 1] - world_[segment]);
}

glm::quat SplinePath::RotationAt(float distance) const {
    return LookRotation(TangentAt(distance), glm::vec3(0, 1, 0));
}

float SplinePath::ClosestDistance(const glm::vec3& point) const {
    Refresh();
    // Any run's far side bounds the answer; a run whose near side lies beyond that bound
    // holds no candidate. The margins keep rounding from skipping the winner, so the result
    // is the one a scan of every segment gives.
    float bound = std::numeric_limits<float>::max();
    for (const Bounds& run : runs_) {
        const float far = glm::length(point - run.centre) + run.radius;
        bound = std::min(bound, far * far);
    }
    bound = bound * 1.0001f + 1e-3f;
    float best = 0.0f;
    float bestSquared = -1.0f;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const float near = glm::length(point - runs_[r].centre) - runs_[r].radius - 1e-3f;
        // Inside a sphere near is negative and its square would mislead, so that run is always
        // scanned. With a bound of about 25, a run whose near side is 6 away (36) is skipped.
        if (near > 0.0f && near * near > bound) continue;
        const std::size_t first = r * kRunLength + 1;
        const std::size_t end = std::min(first + kRunLength, samples_.size());
        for (std::size_t i = first; i < end; ++i) {
            const Sample& a = samples_[i - 1];
            const Sample& b = samples_[i];
            const glm::vec3 ab = b.position - a.position;
            const float lengthSquared = glm::dot(ab, ab);
            const float f =
                lengthSquared > 0.0f
                    ? std::clamp(glm::dot(point - a.position, ab) / lengthSquared, 0.0f, 1.0f)
                    : 0.0f;
            const glm::vec3 nearest = a.position + ab * f;
            const float squared = glm::dot(point - nearest, point - nearest);
            // The negative start accepts the first candidate; the strict comparison keeps the
            // earlier of two equal ones.
            if (bestSquared < 0.0f || squared < bestSquared) {
                bestSquared = squared;
                best = a.distance + (b.distance - a.distance) * f;
            }
        }
    }
    return best;
}

}  // namespace zr
