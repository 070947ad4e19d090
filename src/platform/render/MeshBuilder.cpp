/*
 * Generates simple solids and planes centred on the origin, and cuts existing meshes into smaller
 * ones. Round shapes are described as a profile of (radius, y) points that Revolve sweeps around
 * the y axis, with Cap closing flat ends. The solids don't rely on careful corner order: the
 * outward helpers compare each face with a point inside the shape and flip it if needed. Results
 * pass through Finish, so they come back with valid bounds.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace zr {

namespace {

// Adds a triangle wound so that its normal points away from `inside` (convex shapes).
void TriangleOutward(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside,
                     const Color& color) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // A negative dot product means the normal faces the inside point; swapping two corners
    // reverses the winding.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    mesh.AddFlatTriangle(a, b, c, color);
}

// Corners must go round the outline in order, either way. Swapping b and d walks the same outline
// backwards, whereas swapping b and c would make it cross itself. The first three corners alone
// decide the side.
void QuadOutward(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                 const glm::vec3& inside, const Color& color) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.0f) std::swap(b, d);
    mesh.AddFlatQuad(a, b, c, d, color);
}

// Angle 0 lies on +x and a quarter turn on +z.
glm::vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// With i equal to segments this is the full turn, so the last segment closes against the first, up
// to rounding.
float Angle(int i, int segments) {
    return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
}

// Bands of a surface of revolution between profile points (radius, y), outward from the axis.
void Revolve(Mesh& mesh, const std::vector<glm::vec2>& profile, int segments, const Color& color) {
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        const glm::vec2 lo = profile[p];
        const glm::vec2 hi = profile[p + 1];
        // The reference point sits on the axis at the band's middle height, so for a quad the
        // direction away from it is purely horizontal and gives the outward side even on sloping
        // bands.
        const glm::vec3 inside(0.0f, (lo.y + hi.y) * 0.5f, 0.0f);
        for (int i = 0; i < segments; ++i) {
            const float a0 = Angle(i, segments);
            const float a1 = Angle(i + 1, segments);
            const glm::vec3 l0 = OnCircle(lo.x, a0, lo.y);
            const glm::vec3 l1 = OnCircle(lo.x, a1, lo.y);
            const glm::vec3 h0 = OnCircle(hi.x, a0, hi.y);
            const glm::vec3 h1 = OnCircle(hi.x, a1, hi.y);
            // At a radius of zero the ring shrinks to a point on the axis. One triangle per
            // segment is enough there; a quad would include a second one without area.
            if (lo.x <= 1e-6f) {
                TriangleOutward(mesh, l0, h0, h1, inside, color);
            } else if (hi.x <= 1e-6f) {
                TriangleOutward(mesh, l0, l1, h0, inside, color);
            } else {
                QuadOutward(mesh, l0, h0, h1, l1, inside, color);
            }
        }
    }
}

void Cap(Mesh& mesh, float radius, float y, bool up, int segments, const Color& color) {
    const glm::vec3 centre(0.0f, y, 0.0f);
    // One unit behind the disc, on the solid's side, so the cap faces up or down as asked.
    const glm::vec3 inside = centre - glm::vec3(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        TriangleOutward(mesh, centre, OnCircle(radius, Angle(i, segments), y),
                        OnCircle(radius, Angle(i + 1, segments), y), inside, color);
    }
}

Mesh Finish(Mesh mesh) {
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace

Mesh MeshBuilder::Box(const glm::vec3& size, const Color& color) {
    Mesh mesh;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                            {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                            {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    // Each row only has to go round its face; QuadOutward settles the winding. A size of (2, 4, 6)
    // puts the corners at x ±1, y ±2 and z ±3.
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces)
        QuadOutward(mesh, c[f[0]], c[f[1]], c[f[2]], c[f[3]], glm::vec3(0.0f), color);
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const Color& color) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Mesh mesh;
    const float h = height * 0.5f;
    // Two profile points make one wall band. With 8 segments the wall has 16 triangles and each
    // cap 8, 32 in all.
    Revolve(mesh, {{radius, -h}, {radius, h}}, segments, color);
    Cap(mesh, radius, h, true, segments, color);
    Cap(mesh, radius, -h, false, segments, color);
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const Color& color) {
    segments = std::max(segments, 3);
    Mesh mesh;
    const float h = height * 0.5f;
    // The tip has radius zero, so Revolve makes single triangles and no top cap is needed.
    Revolve(mesh, {{radius, -h}, {0.0f, h}}, segments, color);
    Cap(mesh, radius, -h, false, segments, color);
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings, const Color& color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top one. The pole radii are set to exactly zero because
        // the sine of a rounded pi is not. With 2 rings the profile is (0, -radius), (radius, 0),
        // (0, radius).
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(r == 0 || r == rings ? 0.0f : radius * std::sin(polar),
                             -radius * std::cos(polar));
    }
    Mesh mesh;
    Revolve(mesh, profile, segments, color);
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings,
                          const Color& color) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // The height includes both caps: height 2 with radius 0.5 leaves half = 0.5, a straight part
    // of length 1. A height below twice the radius gives a full sphere, taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float a =
            glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        profile.emplace_back(r == 0 ? 0.0f : radius * std::sin(a), -half - radius * std::cos(a));
    }
    // Counts down so that the profile keeps rising, from the upper rim to the top pole. The jump
    // from the lower rim to this one forms the straight wall.
    for (int r = capRings; r >= 0; --r) {
        const float a =
            glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        if (r == capRings && half <= 0.0f) continue;  // no straight band to add
        profile.emplace_back(r == 0 ? 0.0f : radius * std::sin(a), half + radius * std::cos(a));
    }
    Mesh mesh;
    Revolve(mesh, profile, segments, color);
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ, const Color& color) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Mesh mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const float u0 = static_cast<float>(x) / static_cast<float>(cellsX);
            const float u1 = static_cast<float>(x + 1) / static_cast<float>(cellsX);
            const float v0 = static_cast<float>(z) / static_cast<float>(cellsZ);
            const float v1 = static_cast<float>(z + 1) / static_cast<float>(cellsZ);
            const auto at = [&](float u, float v) {
                return glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            };
            // Every cell owns its four vertices, in an order that faces +y. The uv runs from 0 to
            // 1 over the whole plane, not per cell: with width 4 and cellsX 2, the first cell
            // spans x -2 to 0 and u 0 to 0.5.
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            const glm::vec4 rgba = color.ToVec4();
            mesh.vertices.push_back({at(u0, v0), up, {u0, v0}, rgba});
            mesh.vertices.push_back({at(u0, v1), up, {u0, v1}, rgba});
            mesh.vertices.push_back({at(u1, v1), up, {u1, v1}, rgba});
            mesh.vertices.push_back({at(u1, v0), up, {u1, v0}, rgba});
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    // The arrays were filled directly, without the Mesh operations that raise the version.
    ++mesh.version;
    return Finish(std::move(mesh));
}

Mesh MeshBuilder::Quad(const Color& color) {
    return Plane(1.0f, 1.0f, 1, 1, color);
}

namespace {

// The triangles of `mesh` in [first, end) (index positions, whole triangles) that `keep`
// accepts, with only the vertices they use.
template <class Keep>
Mesh Subset(const Mesh& mesh, std::size_t first, std::size_t end, Keep keep) {
    // Only geometry is carried over; settings such as fartherDetail, inFog and releaseAfterUpload
    // start at their defaults.
    Mesh kept;
    // Old vertex index to new one, UINT32_MAX while not copied. Triangles 4, 5, 6 and 4, 6, 7
    // become 0, 1, 2 and 0, 2, 3, so shared vertices stay shared.
    std::vector<std::uint32_t> remap(mesh.vertices.size(), UINT32_MAX);
    for (std::size_t t = first; t + 2 < end; t += 3) {
        const std::uint32_t* corner = &mesh.indices[t];
        // Must come before `keep`, which would otherwise be handed positions read past the vertex
        // array.
        if (std::max({corner[0], corner[1], corner[2]}) >= mesh.vertices.size()) continue;
        if (!keep(mesh.vertices[corner[0]].position, mesh.vertices[corner[1]].position,
                  mesh.vertices[corner[2]].position))
            continue;
        for (int i = 0; i < 3; ++i) {
            std::uint32_t& to = remap[corner[i]];
            if (to == UINT32_MAX) {
                to = static_cast<std::uint32_t>(kept.vertices.size());
                kept.vertices.push_back(mesh.vertices[corner[i]]);
            }
            kept.indices.push_back(to);
        }
    }
    ++kept.version;
    return Finish(std::move(kept));
}

}  // namespace

Mesh MeshBuilder::WithoutUndersides(const Mesh& mesh) {
    // Allows about 2.5 degrees of tilt, so nearly level undersides go too while sloping ones stay.
    constexpr float kStraightDown = -0.999f;  // the normal's y, unit length
    return Subset(mesh, 0, mesh.indices.size(),
                  [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
                      const glm::vec3 n = glm::cross(b - a, c - a);
                      const float length = glm::length(n);
                      // Triangles without area are kept, and testing the length first avoids
                      // dividing by zero.
                      return length <= 0.0f || n.y / length >= kStraightDown;
                  });
}

std::vector<Mesh> MeshBuilder::Split(const Mesh& mesh, int trianglesPerPiece) {
    // Counted in indices, so pieces break between triangles: 250 triangles at 100 per piece give
    // 100, 100 and 50. Vertices used on both sides of a break are copied into both pieces.
    const std::size_t step = static_cast<std::size_t>(std::max(trianglesPerPiece, 1)) * 3;
    const auto all = [](const glm::vec3&, const glm::vec3&, const glm::vec3&) { return true; };
    std::vector<Mesh> pieces;
    for (std::size_t first = 0; first < mesh.indices.size(); first += step) {
        const std::size_t end = std::min(first + step, mesh.indices.size());
        pieces.push_back(Subset(mesh, first, end, all));
    }
    return pieces;
}

}  // namespace zr
