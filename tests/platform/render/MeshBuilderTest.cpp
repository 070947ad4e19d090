/*
 * Tests generated meshes by their geometry instead of stored vertex lists. Meshes are walked
 * triangle by triangle, and the normal that follows from the winding is compared with the stored
 * normals or with the direction away from the centre. ExpectWellFormed holds the checks that
 * built, trimmed and split meshes share, while the tests add triangle counts, sizes and order.
 * Flat shading gives faces their own copies of a corner, so corners are matched by position, not
 * by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.h"

namespace zr {
namespace {

// One row of the shape table. closed turns on the edge and outward checks, which an open sheet
// such as the plane cannot pass.
struct ShapeCase {
    const char* name;
    std::function<Mesh()> build;
    int triangles;
    glm::vec3 extent;  // size of the bounding box
    bool closed;
};

// Rounds to steps of 0.0001, so that copies of a corner compare equal despite small float
// differences: 0.50001 and 0.49999 both become 5000. The tuple also brings the ordering that
// std::map needs.
std::tuple<long, long, long> Key(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Every triangle flat (its three normals equal its winding's normal) and, for closed convex
// shapes, facing away from the centre; closed shapes have every edge shared by two faces.
void ExpectWellFormed(const Mesh& mesh, bool closed, const std::string& name) {
    // A failed ASSERT leaves only this function; the calling test carries on with its next shape.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size()) << name;
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
        // Without area the cross product is about zero and normalizing it would give no usable
        // direction. The edges of such a triangle aren't counted either.
        if (glm::length(winding) < 1e-9f) continue;  // degenerate slivers at poles are fine
        const glm::vec3 n = glm::normalize(winding);
        for (const Vertex* v : {&a, &b, &c})
            EXPECT_NEAR(glm::dot(v->normal, n), 1.0f, 1e-3f) << name << " triangle " << i / 3;
        if (closed) {
            // On a centred box the +x face has its centroid at positive x and n = (1, 0, 0), so
            // the product is positive; reversed winding would make it negative.
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(n, centroid - mesh.boundsCenter), 0.0f)
                << name << " triangle " << i / 3 << " faces inwards";
            const glm::vec3* corners[3] = {&a.position, &b.position, &c.position};
            for (int e = 0; e < 3; ++e) {
                auto from = Key(*corners[e]);
                auto to = Key(*corners[(e + 1) % 3]);
                // Neighbouring faces run along their common edge in opposite directions. Ordering
                // the end points counts both under one key.
                if (to < from) std::swap(from, to);
                ++edges[{from, to}];
            }
        }
    }
    // For an open mesh the map is empty and nothing is checked here. A count of 1 would mean a
    // hole, 3 or more a surplus face.
    for (const auto& [edge, count] : edges)
        EXPECT_EQ(count, 2) << name << ": an edge is not shared by exactly two faces";
    for (const Vertex& v : mesh.vertices)
        EXPECT_LE(glm::length(v.position - mesh.boundsCenter), mesh.boundsRadius + 1e-4f) << name;
}

TEST(MeshBuilder, ShapesAreFlatShadedClosedAndSized) {
    // The counts follow from the sides: the cylinder has 10 * 2 around and 10 in each cap, the
    // cone 8 + 8, and the sphere 8 at each pole plus four bands of 8 quads. The capsule has three
    // such bands between its poles. The squat capsule is lower than its own diameter, so it comes
    // out as a sphere of height 1 with four bands.
    const ShapeCase cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 4, 6});
         },
         12,
         {2, 4, 6},
         true},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 10); }, 40, {1, 2, 1}, true},
        {"cone", [] { return MeshBuilder::Cone(1.0f, 3.0f, 8); }, 16, {2, 3, 2}, true},
        {"sphere",
         [] { return MeshBuilder::Sphere(1.0f, 8, 6); },
         8 * 2 + 8 * 4 * 2,
         {2, 2, 2},
         true},
        {"capsule",
         [] { return MeshBuilder::Capsule(0.5f, 3.0f, 8, 2); },
         8 * 2 * 3 + 8 * 2,
         {1, 3, 1},
         true},
        {"squat capsule",
         [] { return MeshBuilder::Capsule(0.5f, 0.5f, 8, 3); },
         8 * 2 + 8 * 2 * 4,
         {1, 1, 1},
         true},
        {"plane", [] { return MeshBuilder::Plane(4, 2, 4, 2); }, 16, {4, 0, 2}, false},
    };
    for (const ShapeCase& shape : cases) {
        const Mesh mesh = shape.build();
        EXPECT_EQ(mesh.TriangleCount(), shape.triangles) << shape.name;
        ExpectWellFormed(mesh, shape.closed, shape.name);
        // Starts beyond all vertices, so the first one sets both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // Round shapes are polygons inscribed in their circle: a hair under the radius.
        for (int axis = 0; axis < 3; ++axis) {
            // A regular polygon of 10 sides with a corner on one axis spans only 0.951 of the
            // diameter along the other, which 5% just allows. The added 1e-4 keeps a tolerance for
            // the plane, whose height is 0.
            EXPECT_NEAR(hi[axis] - lo[axis], shape.extent[axis], 0.05f * shape.extent[axis] + 1e-4f)
                << shape.name << " axis " << axis;
            EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-4f) << shape.name << " is not centred";
        }
    }
}

TEST(MeshBuilder, PlaneFacesUp) {
    const Mesh plane = MeshBuilder::Plane(10, 10, 3, 3);
    for (std::size_t i = 0; i < plane.indices.size(); i += 3) {
        const glm::vec3 a = plane.vertices[plane.indices[i]].position;
        const glm::vec3 b = plane.vertices[plane.indices[i + 1]].position;
        const glm::vec3 c = plane.vertices[plane.indices[i + 2]].position;
        // A positive y means the corners run counterclockwise when seen from above.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

TEST(MeshBuilder, WithoutUndersidesDropsOnlyTheFacesLookingStraightDown) {
    struct Case {
        const char* name;
        Mesh mesh;
        int dropped;  // triangles facing straight down
    };
    Mesh tilted;  // a box rolled a little: its bottom no longer faces straight down
    // Rolled by 0.2 radians, the bottom's normal has y = -cos(0.2) = -0.98. That stays above the
    // -0.99 checked below, so all 12 triangles are kept.
    tilted.Append(MeshBuilder::Box(), glm::rotate(glm::mat4(1.0f), 0.2f, glm::vec3(0, 0, 1)));
    // Cylinder and cone lose one triangle per side of their base and the box the two of its
    // bottom. The sphere's lowest faces are slanted and the plane faces up, so both stay whole.
    const Case cases[] = {{"cylinder", MeshBuilder::Cylinder(0.5f, 1.0f, 8), 8},
                          {"cone", MeshBuilder::Cone(0.5f, 1.0f, 6), 6},
                          {"box", MeshBuilder::Box(), 2},
                          {"tilted box", tilted, 0},
                          {"sphere", MeshBuilder::Sphere(0.5f, 6, 3), 0},
                          {"plane", MeshBuilder::Plane(2, 2, 2, 2), 0}};
    for (const Case& c : cases) {
        const Mesh kept = MeshBuilder::WithoutUndersides(c.mesh);
        EXPECT_EQ(kept.TriangleCount(), c.mesh.TriangleCount() - c.dropped) << c.name;
        // Not closed any more: where a bottom was removed, the edges of its rim belong to one face
        // only.
        ExpectWellFormed(kept, false, c.name);
        // Vertices used only by dropped faces must go too; one left behind would keep its false
        // here.
        std::vector<bool> used(kept.vertices.size(), false);
        for (std::uint32_t index : kept.indices)
            used[index] = true;
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << c.name << ": unused vertices";
        for (std::size_t i = 0; i < kept.indices.size(); i += 3)
            EXPECT_GT(kept.vertices[kept.indices[i]].normal.y, -0.99f) << c.name;
    }
}

TEST(MeshBuilder, SplitKeepsEveryTriangleInOrderAcrossPieces) {
    const Mesh whole = MeshBuilder::Plane(30, 4, 30, 2);  // 120 triangles
    // Lists the positions in index order. Each piece numbers its own vertices, so indices can't be
    // compared between a piece and the whole, but these sequences can.
    const auto corners = [](const Mesh& mesh) {
        std::vector<glm::vec3> out;
        for (std::uint32_t index : mesh.indices)
            out.push_back(mesh.vertices[index].position);
        return out;
    };
    // Each pair is the limit of triangles per piece and the number of pieces expected. 120
    // triangles at 50 apiece need 3, a limit of exactly 120 leaves no empty second piece, and 0
    // acts like 1, hence the max below.
    for (const auto& [size, pieces] : {std::pair{50, 3}, {120, 1}, {1000, 1}, {1, 120}, {0, 120}}) {
        const std::vector<Mesh> split = MeshBuilder::Split(whole, size);
        ASSERT_EQ(static_cast<int>(split.size()), pieces) << size;
        std::vector<glm::vec3> joined;
        for (const Mesh& piece : split) {
            EXPECT_LE(piece.TriangleCount(), std::max(size, 1));
            ExpectWellFormed(piece, false, "piece");  // own vertices and bounds
            const std::vector<glm::vec3> own = corners(piece);
            joined.insert(joined.end(), own.begin(), own.end());
        }
        EXPECT_EQ(joined, corners(whole)) << size;
    }
    // A mesh without triangles gives no pieces, not a single empty one.
    EXPECT_TRUE(MeshBuilder::Split(Mesh{}, 10).empty());
}

TEST(MeshBuilder, AppendMovesTintsAndKeepsWindingUnderMirroring) {
    Mesh merged;
    const Mesh box = MeshBuilder::Box(glm::vec3(1.0f), Color(1, 0, 0));
    // The tint multiplies the vertex colour: red 1 * 0.5 gives the 0.5 checked below.
    merged.Append(box, glm::translate(glm::mat4(1.0f), {5, 0, 0}), Color(0.5f, 1, 1));
    // A mirrored, stretched copy: winding must be flipped back so it still faces outwards.
    merged.Append(box, glm::scale(glm::translate(glm::mat4(1.0f), {-5, 0, 0}), {-1, 2, 1}));
    merged.RecalculateBounds();
    ASSERT_EQ(merged.TriangleCount(), 24);
    EXPECT_FLOAT_EQ(merged.vertices.front().color.r, 0.5f);
    for (std::size_t i = 0; i < merged.indices.size(); i += 3) {
        const Vertex& a = merged.vertices[merged.indices[i]];
        const Vertex& b = merged.vertices[merged.indices[i + 1]];
        const Vertex& c = merged.vertices[merged.indices[i + 2]];
        const glm::vec3 n =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        // Append adds at the end and a box has 12 triangles, so indices 0 to 35 belong to the copy
        // at x = 5 and the rest to the mirrored one at x = -5.
        const glm::vec3 centre(i < 36 ? 5.0f : -5.0f, 0.0f, 0.0f);
        EXPECT_GT(glm::dot(n, (a.position + b.position + c.position) / 3.0f - centre), 0.0f);
        // The stored normals have to follow the mirroring as well: one left unflipped on an x face
        // would give -1 here.
        EXPECT_NEAR(glm::dot(a.normal, n), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace zr
