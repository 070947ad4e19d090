/*
 * Empties a frame's lists for refilling and counts the draw calls and triangles they stand for.
 */
#include "platform/render/DrawList.h"

namespace zr {

void DrawList::Clear() {
    // Camera, light and settings values stay as they were; DrawListBuilder::Build overwrites them.
    hasCamera = false;
    instances.clear();
    bones.clear();
    opaque.clear();
    shadows.clear();
    transparent.clear();
    spriteVertices.clear();
    spriteIndices.clear();
    particles.clear();
    trails.clear();
    uiVertices.clear();
    uiIndices.clear();
    ui.clear();
    culledRenderers = 0;
}

int DrawList::DrawCallCount() const {
    const std::size_t calls = opaque.size() + shadows.size() + transparent.size() +
                              particles.size() + trails.size() + ui.size() + (hasCamera ? 1 : 0);
    return static_cast<int>(calls);
}

int DrawList::TriangleCount() const {
    std::size_t triangles = hasCamera ? 2 : 0;
    for (const auto* batches : {&opaque, &shadows, &transparent}) {
        for (const MeshBatch& batch : *batches) {
            if (batch.mesh)
                triangles += static_cast<std::size_t>(batch.mesh->TriangleCount()) *
                             static_cast<std::size_t>(batch.instanceCount);
        }
    }
    // Particles and trails share one index list. A quad's six indices count as two triangles.
    triangles += (spriteIndices.size() + uiIndices.size()) / 3;
    return static_cast<int>(triangles);
}

}  // namespace zr
