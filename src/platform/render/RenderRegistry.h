#pragma once
// RenderRegistry: what there is to draw in a world, its render settings and named textures.
// Renderers, shadows and lights enter when enabled and leave when disabled, so a frame walks
// short lists instead of the whole scene.
// Present in every world that has a renderer component, windowed or headless.

#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureLibrary.h"

namespace zr {

class BlobShadow;
class Light;
class MeshRenderer;

class RenderRegistry final : public WorldSystem {
  public:
    // The world's registry, added on first use.
    static RenderRegistry& Of(World& world);

    RenderSettings settings;
    TextureLibrary textures;

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(BlobShadow& shadow);
    void Remove(BlobShadow& shadow);
    void Add(Light& light);
    void Remove(Light& light);

    // Enabled components on active objects; order is not meaningful for renderers and shadows.
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<BlobShadow*>& Shadows() const { return shadows_; }
    // In the order they were enabled.
    const std::vector<Light*>& Lights() const { return lights_; }

  private:
    template <class T>
    static void AddSlotted(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveSlotted(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> renderers_;
    std::vector<BlobShadow*> shadows_;
    std::vector<Light*> lights_;
};

}  // namespace zr
