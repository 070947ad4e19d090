#pragma once
// Material: how a surface looks. Shared by reference between renderers; swap a renderer's
// material (MeshRenderer::SetMaterial) to change one object's look without touching others.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace zr {

enum class BlendMode : std::int32_t {
    Opaque,    // depth-written, drawn first
    Alpha,     // alpha-blended, drawn back to front after the opaque world
    Additive,  // glows (flames, sparks): adds its colour
};

struct Material {
    std::string name;
    Color color = Color::White();      // multiplies the texture and the mesh's vertex colours
    std::shared_ptr<Texture> texture;  // none: plain colour
    Color emission = Color::Black();   // added after lighting (lamps, glowing barrels)
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;        // ignores the light and ambient
    bool doubleSided = false;  // no back-face culling (leaves, flags, quads seen from behind)
    bool vertexColors = true;  // false: the mesh's vertex colours are ignored (one look over all)

    // A fresh material with that colour.
    static std::shared_ptr<Material> Create(const Color& color, std::string name = {});
};

}  // namespace zr
