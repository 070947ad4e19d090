#pragma once
// SkinnedMeshRenderer: one mesh for a whole jointed body, drawn as one instance posed by its
// bones. Every vertex names its bone (Vertex::bone, an index into `bones`) and is given in
// that bone's space, so a ragdoll or an animated figure needs no mesh update: the bones'
// transforms are the pose. Culled by a sphere of `reach` (at scale 1) round the first bone.
// A missing bone leaves its vertices at the world origin's pose; no bone at all: not drawn.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace zr {

class SkinnedMeshRenderer final : public MeshRenderer {
  public:
    SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                        std::vector<Ref<Transform>> bones, float reach)
        : MeshRenderer(std::move(mesh), std::move(material)),
          bones(std::move(bones)),
          reach(reach) {
        skinned_ = true;
    }

    std::vector<Ref<Transform>> bones;
    float reach = 1.0f;  // no vertex lies further from the first bone's origin
};

}  // namespace zr
