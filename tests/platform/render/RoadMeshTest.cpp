/*
 * Builds road meshes from a curved path, a straight one and a spline, then inspects the finished
 * vertices and triangles instead of their order or count. Expected edge points come from the path
 * itself: its position plus or minus the right-hand vector times half the road width, raised by
 * the lift. Colours are read by finding the triangle that covers a probe point. Degenerate input,
 * a zero length or a null path function, has to give a mesh without indices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/path/SplinePath.h"
#include "platform/render/RoadMesh.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// A quarter circle of radius 40 turning right, starting at the origin heading +Z.
PathPose Arc(float distance) {
    // The circle's centre lies at (40, 0, 0). Dividing the distance by the radius gives radians,
    // so the parameter is true arc length and the tangent has length one: 60 units make 1.5 rad,
    // just short of the quarter turn at about 1.57.
    const float radius = 40.0f;
    const float a = distance / radius;
    return {{radius - radius * std::cos(a), 0.0f, radius * std::sin(a)},
            {std::sin(a), 0.0f, std::cos(a)}};
}

// Scans all vertices, so a check doesn't depend on the order in which the builder emits them.
bool HasVertexNear(const Mesh& mesh, const glm::vec3& p, float tolerance = 1e-3f) {
    for (const Vertex& v : mesh.vertices) {
        if (glm::length(v.position - p) < tolerance) return true;
    }
    return false;
}

TEST(RoadMesh, FollowsItsPathAtFullWidth) {
    RoadSettings settings;
    const float length = 60.0f;
    const Mesh road = BuildRoadMesh(Arc, length, settings);
    ASSERT_FALSE(road.indices.empty());
    const float half = settings.width * 0.5f;
    const glm::vec3 lift(0.0f, settings.lift, 0.0f);
    // Each slice sits across the path: its edges at the centre ± right × half width.
    for (float d = 0.0f; d <= length; d += settings.segmentLength) {
        const PathPose pose = Arc(d);
        // Up × tangent points right: for a heading of +Z, (0,1,0) × (0,0,1) gives (1,0,0).
        // Swapping the operands would mirror the sides.
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), pose.tangent));
        EXPECT_TRUE(HasVertexNear(road, pose.position + right * half + lift)) << "at " << d;
        EXPECT_TRUE(HasVertexNear(road, pose.position - right * half + lift)) << "at " << d;
    }
    // Nothing strays from the path further than the kerbs reach, nor off the ground.
    for (const Vertex& v : road.vertices) {
        // Measures the ground distance from the circle's centre at x = 40 and takes off the
        // radius, which leaves the sideways offset from the path whatever the angle.
        const float fromCentre =
            std::abs(glm::length(glm::vec2(v.position.x - 40.0f, v.position.z)) - 40.0f);
        EXPECT_LE(fromCentre, half + settings.kerbWidth + 1e-3f);
        EXPECT_GE(v.position.y, settings.lift - 1e-4f);
        EXPECT_LE(v.position.y, settings.lift + settings.kerbHeight + 1e-4f);
    }
}

TEST(RoadMesh, PaintsDashedLinesAndAlternatingKerbs) {
    RoadSettings settings;
    settings.laneCount = 2;
    // Six units of road in 1.5-unit slices make four slices, with middles at z = 0.75, 2.25, 3.75
    // and 5.25. One dash slice followed by one gap slice makes the paint alternate on each slice.
    settings.segmentLength = 1.5f;
    settings.dashSegments = 1;
    settings.gapSegments = 1;
    const Mesh road = BuildRoadMesh(
        [](float d) {
            return PathPose{{0, 0, d}, {0, 0, 1}};
        },
        6.0f, settings);
    // The centre stripe at x = 0: white on even slices, asphalt on odd ones.
    const auto colorAt = [&](const glm::vec3& p, glm::vec3 normal) {
        // Uses each triangle's bounding box rather than an exact inside test. That is enough on
        // this straight, axis-aligned road, where both halves of a quad share the same box and
        // colour. The comparisons are strict, so a probe on a slice border matches nothing; probes
        // therefore sit at slice middles.
        for (std::size_t i = 0; i < road.indices.size(); i += 3) {
            const Vertex& a = road.vertices[road.indices[i]];
            const Vertex& b = road.vertices[road.indices[i + 1]];
            const Vertex& c = road.vertices[road.indices[i + 2]];
            // Skips surfaces facing another way, so that a kerb's side can't answer for its top.
            if (glm::dot(a.normal, normal) < 0.99f) continue;
            const glm::vec3 lo = glm::min(glm::min(a.position, b.position), c.position);
            const glm::vec3 hi = glm::max(glm::max(a.position, b.position), c.position);
            if (p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z &&
                std::abs(p.y - a.position.y) < 1e-3f) {
                return a.color;
            }
        }
        // Negative channels equal none of the expected colours, so a probe that hits no surface
        // fails its check.
        return glm::vec4(-1.0f);
    };
    const glm::vec3 up(0, 1, 0);
    const glm::vec4 white = Color::White().ToVec4();
    const glm::vec4 asphalt = settings.asphalt.ToVec4();
    EXPECT_EQ(colorAt({0.0f, settings.lift, 0.75f}, up), white);
    EXPECT_EQ(colorAt({0.0f, settings.lift, 2.25f}, up), asphalt);
    EXPECT_EQ(colorAt({0.0f, settings.lift, 3.75f}, up), white);
    // Two units off the centre line there is no stripe, just plain asphalt.
    EXPECT_EQ(colorAt({2.0f, settings.lift, 2.25f}, up), asphalt);
    // The middle of the kerb's top: half the road width plus half a kerb width out, and one kerb
    // height above the road surface.
    const float kerbX = settings.width * 0.5f + settings.kerbWidth * 0.5f;
    const float kerbY = settings.lift + settings.kerbHeight;
    EXPECT_EQ(colorAt({kerbX, kerbY, 0.75f}, up), settings.kerbA.ToVec4());
    EXPECT_EQ(colorAt({kerbX, kerbY, 2.25f}, up), settings.kerbB.ToVec4());
    EXPECT_EQ(colorAt({-kerbX, kerbY, 2.25f}, up), settings.kerbB.ToVec4());
    // Kerb sides face across the road, outwards and inwards.
    bool outward = false, inward = false;
    for (const Vertex& v : road.vertices) {
        // Restricted to the right-hand kerb, where +X points away from the road and -X towards it.
        if (v.position.x > 0 && glm::dot(v.normal, glm::vec3(1, 0, 0)) > 0.99f) outward = true;
        if (v.position.x > 0 && glm::dot(v.normal, glm::vec3(-1, 0, 0)) > 0.99f) inward = true;
    }
    EXPECT_TRUE(outward && inward);
}

TEST(RoadMesh, SplinePathRoadSpansThePathAndBadInputGivesNothing) {
    test::TestWorld t;
    auto& path = t.world.CreateGameObject("Path").AddComponent<SplinePath>(
        std::vector<glm::vec3>{{0, 0, 0}, {5, 0, 30}, {-5, 0, 60}});
    const Mesh road = BuildRoadMesh(path);
    // Default settings, to match the call above, which passes none; width and lift must agree for
    // the edge points to be found.
    const RoadSettings settings;
    // Looks for the right-hand edge at a given distance, with a looser tolerance than the arc
    // needs since the points come from a spline.
    const auto endsAt = [&](float d) {
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), path.TangentAt(d)));
        return HasVertexNear(
            road,
            path.PositionAt(d) + right * settings.width * 0.5f + glm::vec3(0, settings.lift, 0),
            1e-2f);
    };
    EXPECT_TRUE(endsAt(0.0f));
    EXPECT_TRUE(endsAt(path.Length()));
    EXPECT_TRUE(BuildRoadMesh(Arc, 0.0f).indices.empty());
    EXPECT_TRUE(BuildRoadMesh(nullptr, 10.0f).indices.empty());
}

}  // namespace
}  // namespace zr
