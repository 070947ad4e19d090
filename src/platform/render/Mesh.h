#pragma once
// Mesh: triangles built in code, kept on the CPU (unless released after the upload, see
// releaseAfterUpload); the renderer uploads them on first use.
// Front faces wind clockwise seen from outside, so cross(b - a, c - a) points outwards.
// Flat-shaded meshes give every face its own vertices carrying the face normal.
// A mesh may name simpler stand-ins for the distance (`fartherDetail`): far things cover few
// pixels, and a software renderer pays for every triangle it is handed.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace zr {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplied with the material colour
    float bone = 0.0f;      // skinned meshes: the index of the bone this vertex follows
};

class Mesh;

// From `distance` on (world units from the camera to the bounds centre) `mesh` is drawn
// instead; null or empty: nothing is drawn from there on.
struct MeshDetail {
    float distance = 0.0f;
    std::shared_ptr<const Mesh> mesh;
};

class Mesh {
  public:
    // Mutable only so that the renderer can free a released mesh's arrays (ReleaseArrays).
    mutable std::vector<Vertex> vertices;
    mutable std::vector<std::uint32_t> indices;  // three per triangle

    // Still the mesh's count after ReleaseArrays.
    int TriangleCount() const {
        return indices.empty() ? releasedTriangles_ : static_cast<int>(indices.size() / 3);
    }
    // Adds one triangle with its own three vertices and the face normal.
    void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const Color& color = Color::White(), glm::vec2 uvA = {0, 0},
                         glm::vec2 uvB = {1, 0}, glm::vec2 uvC = {0, 1});
    // Adds a flat quad a-b-c-d (clockwise seen from its front) as two triangles.
    void AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const Color& color = Color::White());
    // Appends another mesh moved by `transform` (normals follow) and tinted by `tint`.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                const Color& tint = Color::White());

    // Bounding sphere in mesh space; recomputed by RecalculateBounds.
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    void RecalculateBounds();
    // Stand-ins by distance, nearest first (see MeshDetail); the renderer picks the last one
    // whose distance is reached.
    std::vector<MeshDetail> fartherDetail;
    // Drawn instead where the whole mesh lies past the fog's end: there it shows only as an
    // outline in the fog colour, and only above the eye line (see RenderSettings::floorHalfSize),
    // so parts always below the eye can go. Null: the detail by distance.
    std::shared_ptr<const Mesh> inFog;
    // Raised on every change made through these operations; the renderer re-uploads then.
    std::uint32_t version = 0;

    // Set where a mesh is made that nothing reads on the CPU once it is drawn (the road, the
    // zombies' bodies) and that is not edited afterwards: the renderer then frees its arrays
    // once they are on the GPU (ReleaseArrays), keeping the triangle count and bounds.
    bool releaseAfterUpload = false;
    // The renderer's call after an upload: frees the arrays when releaseAfterUpload is set.
    void ReleaseArrays() const;

  private:
    mutable int releasedTriangles_ = 0;
};

}  // namespace zr
