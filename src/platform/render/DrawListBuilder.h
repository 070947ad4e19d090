#pragma once
// DrawListBuilder: gathers what a camera sees of a world into a DrawList: the view, the light
// and render settings, mesh renderers (culled against the view and where the fog hides them
// against the floor, far ones as their meshes' simpler stand-ins, batched by mesh and look,
// transparent ones sorted back to front), blob shadows, particles and trails. Reads the world's
// registries (renderers, shadows, particle and trail lists), never the scene tree. Pure CPU work;
// keeps its scratch buffers between frames.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/particles/TrailRenderer.h"
#include "platform/render/DrawList.h"

namespace zr {

class Camera;
class SkinnedMeshRenderer;
class World;

class DrawListBuilder {
  public:
    DrawListBuilder();
    // Clears `list` and fills it for `camera` drawing into `viewportSize` pixels.
    void Build(World& world, const Camera& camera, glm::vec2 viewportSize, DrawList& list);

  private:
    struct Key {
        const Mesh* mesh;
        const Texture* texture;
        BlendMode blend;
        bool unlit;
        bool doubleSided;
        bool vertexColors;
        bool skinned;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Sorted {
        float depth;
        int batch;
        InstanceData data;
        int order;  // place in the frame's renderer order, the tie-break
    };
    // Gives a list the room a big horde's frame needs, once.
    static void MakeRoom(DrawList& list);
    void AddRenderers(World& world, DrawList& list);
    // Whether a sphere lies where the fog makes it look exactly like the floor behind it (see
    // RenderSettings::floorHalfSize).
    bool HiddenInFog(const glm::vec3& centre, float radius) const;
    // Whether all of a sphere lies past the fog's end.
    bool FullyFogged(const glm::vec3& centre, float radius) const;
    // Appends the bones' matrices to list.bones; the index of the first.
    static int AddBones(const SkinnedMeshRenderer& body, DrawList& list);
    void AddShadows(World& world, DrawList& list);
    void AddParticles(World& world, DrawList& list);
    void AddTrails(World& world, DrawList& list);
    static void AddSpriteBatch(std::vector<SpriteBatch>& batches, std::shared_ptr<const Texture>,
                               BlendMode blend, int firstIndex, int indexCount);

    // This frame's batch for a key: an open-addressed table kept between frames, where an entry
    // stamped with an older frame is empty. Starting a frame empties it at once, keys of meshes
    // gone with an old level take no room, and steady play makes no nodes.
    struct Slot {
        Key key{};
        int batch = -1;
        std::uint64_t frame = 0;
    };
    // The slot of `key` this frame; batch -1 when it is new.
    Slot& BatchSlot(const Key& key);
    void GrowBatchSlots();
    std::vector<Slot> batchSlots_;  // a power of two in size, at most half full
    std::size_t batchesThisFrame_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<MeshBatch> batchLooks_;  // one per key this frame
    std::vector<float> batchReach_;      // largest world radius among each key's instances
    std::vector<int> itemBatch_;
    std::vector<InstanceData> items_;
    std::vector<int> counts_;
    std::vector<int> order_;
    std::vector<Sorted> transparent_;
    std::vector<TrailPoint> trailPoints_;
    std::shared_ptr<const Mesh> shadowMesh_;
    std::shared_ptr<const Texture> softDot_;
    glm::vec4 planes_[6];
    // This frame's eye, view axis and what HiddenInFog needs of the settings (off: no floor or
    // no fog).
    bool fogOn_ = false;
    bool fogHides_ = false;
    glm::vec3 eye_{0.0f};
    glm::vec3 viewAxis_{0.0f, 0.0f, 1.0f};
    float fogEnd_ = 0.0f;
    float floorHeight_ = 0.0f;
    float floorReach_ = 0.0f;  // how far the floor surely reaches from the eye, within the view
};

}  // namespace zr
