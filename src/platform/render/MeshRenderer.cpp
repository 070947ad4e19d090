/*
 * Keeps this component listed in its world's registry exactly while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace zr {

void MeshRenderer::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

}  // namespace zr
