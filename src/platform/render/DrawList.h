#pragma once
// DrawList: one frame's drawing, built on the CPU and handed to the GL backend. Phases in
// draw order: opaque world, sky, blob shadows, transparent world, particles, trails, UI.
// Meshes are drawn instanced: one batch per mesh and look, each instance its own matrix,
// colour and emission.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace zr {

struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
};

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Texture> texture;  // null: white
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    bool vertexColors = true;
    // Posed by bones: each instance's emission.w is the index of its first bone in `bones`.
    bool skinned = false;
    int firstInstance = 0;
    int instanceCount = 0;
};

// Camera-facing particles and trail ribbons: world-space, unlit, fogged.
struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct SpriteBatch {
    std::shared_ptr<const Texture> texture;  // null: white
    BlendMode blend = BlendMode::Alpha;
    int firstIndex = 0;
    int indexCount = 0;
};

// UI quads. Images sample `texture` (unit 0); text samples the coverage of the font `atlas`
// (unit 1), so texts and plain images share batches. Corners are rounded in the shader from
// uv times rectSize (canvas units) and cornerRadius.
struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 rectSize{0.0f};
    float cornerRadius = 0.0f;
    float fromAtlas = 0.0f;  // 1: text glyph
};

struct UiBatch {
    std::shared_ptr<const Texture> texture;  // null: white
    std::shared_ptr<const Texture> atlas;    // null: none
    glm::mat4 viewProjection{1.0f};          // pixels to clip space, or a world camera's
    bool depthTest = false;                  // world-space canvases hide behind the world
    int firstIndex = 0;
    int indexCount = 0;
};

struct DrawList {
    bool hasCamera = false;
    glm::vec2 viewportSize{0.0f};  // pixels
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{0.0f};                   // colour times intensity; zero: no light
    RenderSettings settings;

    std::vector<InstanceData> instances;
    // Skinned bodies' bone matrices: three texels (the rows of the 3x4 local-to-world matrix)
    // per bone, in rows of kBoneTextureWidth texels (padded), as the GPU reads them.
    static constexpr int kBoneTextureWidth = 768;
    std::vector<glm::vec4> bones;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> shadows;
    std::vector<MeshBatch> transparent;

    std::vector<SpriteVertex> spriteVertices;
    std::vector<std::uint32_t> spriteIndices;
    std::vector<SpriteBatch> particles;
    std::vector<SpriteBatch> trails;

    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<UiBatch> ui;

    int culledRenderers = 0;  // outside the view this frame

    // Empties every list, keeping the allocations.
    void Clear();
    // Draw calls the backend will issue for this list (sky included when there is a camera).
    int DrawCallCount() const;
    // Triangles those calls draw (the sky's two included).
    int TriangleCount() const;
};

}  // namespace zr
