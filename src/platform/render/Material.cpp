/*
 * Builds a shared material whose blend mode follows alpha: 0.5 gives Alpha, 1 or more gives
 * Opaque.
 */
#include "platform/render/Material.h"

namespace zr {

std::shared_ptr<Material> Material::Create(const Color& color, std::string name) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    material->blend = color.a < 1.0f ? BlendMode::Alpha : BlendMode::Opaque;
    return material;
}

}  // namespace zr
