/*
 * Computes a ground disc's opacity and keeps it registered while enabled.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace zr {

float BlobShadow::CurrentOpacity() const {
    const float height = GetTransform().Position().y - groundHeight;
    // Also guards the division: with fadeHeight 4, height 1 gives 0.75 of opacity.
    if (height < -0.5f || fadeHeight <= 0.0f) return 0.0f;
    return opacity * std::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f);
}

void BlobShadow::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void BlobShadow::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

}  // namespace zr
