/*
 * Grows a mesh's vertex and index arrays and measures them. Each adding operation takes the old
 * vertex count as the base for its new indices, then raises the version so that the renderer
 * uploads again. Adding leaves the bounds alone, so RecalculateBounds has to run after the last
 * edit and before ReleaseArrays empties the arrays.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace zr {

namespace {
// A triangle without area has a cross product near zero, and dividing by that would spoil the
// normal; straight up stands in.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
}
}  // namespace

void Mesh::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const Color& color, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC) {
    const glm::vec3 n = FaceNormal(a, b, c);
    const glm::vec4 rgba = color.ToVec4();
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, uvA, rgba});
    vertices.push_back({b, n, uvB, rgba});
    vertices.push_back({c, n, uvC, rgba});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    ++version;
}

void Mesh::AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d, const Color& color) {
    // Normal from the diagonal cross product, so slightly bent quads still shade as one face.
    const glm::vec3 n = FaceNormal(a, b, c) + FaceNormal(a, c, d);
    // Both halves count equally whatever their area, since each normal has unit length. They
    // cancel out when the quad is folded back onto itself.
    const glm::vec3 normal = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    const glm::vec4 rgba = color.ToVec4();
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, {0, 0}, rgba});
    vertices.push_back({b, normal, {0, 1}, rgba});
    vertices.push_back({c, normal, {1, 1}, rgba});
    vertices.push_back({d, normal, {1, 0}, rgba});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++version;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const Color& tint) {
    // Keeps normals perpendicular under uneven scale: scaling by (2, 1, 1) turns the normal (1, 1,
    // 0) into (0.5, 1, 0) before normalizing. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const glm::vec4 t = tint.ToVec4();
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex moved = v;
        moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        moved.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.normal;
        moved.color = v.color * t;
        vertices.push_back(moved);
    }
    indices.reserve(indices.size() + other.indices.size());
    // One or two leftover indices at the end are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = first + other.indices[i];
        const std::uint32_t b = first + other.indices[i + 1];
        const std::uint32_t c = first + other.indices[i + 2];
        if (mirrored) {
            indices.insert(indices.end(), {a, c, b});
        } else {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    ++version;
}

void Mesh::ReleaseArrays() const {
    // A second call stops here, so the count saved by the first is not overwritten with zero.
    if (!releaseAfterUpload || indices.empty()) return;
    releasedTriangles_ = static_cast<int>(indices.size() / 3);
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<Vertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
}

// Centres the sphere on the bounding box, then reaches to the farthest vertex, so it holds every
// vertex but need not be the smallest such sphere.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsCenter = glm::vec3(0.0f);
        boundsRadius = 0.0f;
        return;
    }
    glm::vec3 lo = vertices.front().position;
    glm::vec3 hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const Vertex& v : vertices)
        radius = std::max(radius, glm::length(v.position - boundsCenter));
    boundsRadius = radius;
}

}  // namespace zr
