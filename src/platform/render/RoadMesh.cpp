/*
 * Sweeps a flat cross-section along a path and joins neighbouring slices with quads: asphalt
 * columns, lane-line stripes and a raised kerb on each side. The path is sampled once per slice
 * boundary and all offsets are measured sideways from that centre point. Paint and kerb colours
 * are picked from the slice number, so the patterns follow the path's length.
 */
#include "platform/render/RoadMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/path/SplinePath.h"

namespace zr {

namespace {

// A quad whose face points along `facing` (winding fixed up to match).
void QuadFacing(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                const glm::vec3& facing, const Color& color) {
    // The cross product gives the side the corners wind towards; swapping b and d reverses the
    // winding and keeps the same outline.
    if (glm::dot(glm::cross(b - a, c - a), facing) < 0.0f) std::swap(b, d);
    mesh.AddFlatQuad(a, b, c, d, color);
}

struct Slice {
    glm::vec3 centre;
    glm::vec3 right;
};

Slice SliceAt(const std::function<PathPose(float)>& poseAt, float distance, float lift) {
    const PathPose pose = poseAt(distance);
    // A tangent of +Z gives a right of +X. Flattening it keeps the road level from side to side on
    // slopes; a vertical tangent leaves no sideways direction, so +X stands in.
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), pose.tangent);
    right.y = 0.0f;
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    return {pose.position + glm::vec3(0.0f, lift, 0.0f), right};
}

}  // namespace

Mesh BuildRoadMesh(const std::function<PathPose(float distance)>& poseAt, float length,
                   const RoadSettings& settings) {
    Mesh mesh;
    if (!poseAt || length <= 0.0f || settings.segmentLength <= 0.0f) return mesh;
    // Rounded up so the end is covered: length 10 with slices of 3 gives 4, ending at 3, 6, 9 and
    // 10.
    const int segments = std::max(1, static_cast<int>(std::ceil(length / settings.segmentLength)));
    const float half = settings.width * 0.5f;

    // Columns across the asphalt, left to right; odd ones are lane-line stripes.
    std::vector<float> columns{-half};
    const int lanes = std::max(settings.laneCount, 1);
    for (int i = 1; i < lanes; ++i) {
        // Centre of the line between two lanes. Width 9 with 3 lanes puts lines at -1.5 and 1.5,
        // and a line width of 0.22 makes the columns -4.5, -1.61, -1.39, 1.39, 1.61, 4.5.
        const float c = -half + settings.width * static_cast<float>(i) / static_cast<float>(lanes);
        columns.push_back(c - settings.lineWidth * 0.5f);
        columns.push_back(c + settings.lineWidth * 0.5f);
    }
    columns.push_back(half);

    // At least 1, because the slice number is taken modulo this; the kerb block below is a divisor
    // too.
    const int dashCycle = std::max(settings.dashSegments + settings.gapSegments, 1);
    const int kerbBlock = std::max(settings.kerbSegments, 1);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    Slice from = SliceAt(poseAt, 0.0f, settings.lift);
    for (int s = 0; s < segments; ++s) {
        const float d1 = std::min(length, static_cast<float>(s + 1) * settings.segmentLength);
        const Slice to = SliceAt(poseAt, d1, settings.lift);
        const auto at = [](const Slice& slice, float x, float y = 0.0f) {
            return slice.centre + slice.right * x + glm::vec3(0.0f, y, 0.0f);
        };
        const bool painted = (s % dashCycle) < settings.dashSegments;
        for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
            const bool stripe = c % 2 == 1;
            // Unpainted stripes are still built, in asphalt colour, so every slice has the same
            // columns.
            const Color& color = stripe && painted ? settings.line : settings.asphalt;
            QuadFacing(mesh, at(from, columns[c]), at(to, columns[c]), at(to, columns[c + 1]),
                       at(from, columns[c + 1]), up, color);
        }
        // With kerbSegments 2, slices 0 and 1 get kerbA, 2 and 3 get kerbB, then it repeats.
        const Color& kerb = (s / kerbBlock) % 2 == 0 ? settings.kerbA : settings.kerbB;
        const float h = settings.kerbHeight;
        for (const float side : {-1.0f, 1.0f}) {
            const float inner = side * half;
            const float outer = side * (half + settings.kerbWidth);
            const glm::vec3 outward = from.right * side;
            QuadFacing(mesh, at(from, inner, h), at(to, inner, h), at(to, outer, h),
                       at(from, outer, h), up, kerb);
            // A kerb of no height has only its top; its side walls would have no area.
            if (h > 0.0f) {
                QuadFacing(mesh, at(from, inner), at(to, inner), at(to, inner, h),
                           at(from, inner, h), -outward, kerb);
                QuadFacing(mesh, at(from, outer), at(to, outer), at(to, outer, h),
                           at(from, outer, h), outward, kerb);
            }
        }
        // The next slice starts from the very same points, so no gap opens between them.
        from = to;
    }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh BuildRoadMesh(const SplinePath& path, const RoadSettings& settings) {
    // The lambda holds the path by reference, which is enough since it is only called before this
    // returns.
    return BuildRoadMesh(
        [&path](float distance) {
            return PathPose{path.PositionAt(distance), path.TangentAt(distance)};
        },
        path.Length(), settings);
}

}  // namespace zr
