/*
 * Enabled lights sit in their world's RenderRegistry, so one that is switched off no longer counts
 * when Main picks.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"

namespace zr {

void Light::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void Light::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

Light* Light::Main(World& world) {
    auto& lights = RenderRegistry::Of(world).Lights();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace zr
