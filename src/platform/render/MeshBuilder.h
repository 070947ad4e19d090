#pragma once
// MeshBuilder: the low-poly shapes the game is made of, flat-shaded (per-face normals), centred
// on the origin with Y up. Sizes are world units; `segments` count the sides around the Y axis.

#include <vector>

#include "platform/render/Mesh.h"

namespace zr {

class MeshBuilder {
  public:
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f), const Color& color = Color::White());
    // Axis along Y, from -height/2 to +height/2, with both caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 10,
                         const Color& color = Color::White());
    // Base at -height/2, tip at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 10,
                     const Color& color = Color::White());
    // `rings` counts the bands from pole to pole.
    static Mesh Sphere(float radius = 0.5f, int segments = 10, int rings = 6,
                       const Color& color = Color::White());
    // Total height including the two half-sphere caps (at least 2 * radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 8,
                        int capRings = 2, const Color& color = Color::White());
    // In the XZ plane facing +Y, split into cellsX by cellsZ quads; uv spans 0..1.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1,
                      const Color& color = Color::White());
    // A quad in the XZ plane facing +Y (blob shadows, particles): one unit square.
    static Mesh Quad(const Color& color = Color::White());

    // `mesh` without its triangles that face straight down (caps and bases): a camera above
    // them only ever sees their backs. Vertices nobody uses any more are dropped.
    static Mesh WithoutUndersides(const Mesh& mesh);
    // `mesh` cut into runs of at most `trianglesPerPiece` triangles, in index order, each with
    // its own vertices and bounds: a long mesh built in order along a path (the road) becomes
    // pieces the camera can cull one by one.
    static std::vector<Mesh> Split(const Mesh& mesh, int trianglesPerPiece);
};

}  // namespace zr
