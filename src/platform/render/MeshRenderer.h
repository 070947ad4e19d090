#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. Disable the component
// to hide the object; swap the material for another look (a dead zombie's grey).

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zr {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;

    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> newMaterial) { material = std::move(newMaterial); }

    void OnEnable() override;
    void OnDisable() override;

    // A SkinnedMeshRenderer: drawn from its bones, not from its own transform.
    bool IsSkinned() const { return skinned_; }

  protected:
    bool skinned_ = false;

  private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
};

}  // namespace zr
