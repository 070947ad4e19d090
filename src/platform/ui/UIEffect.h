#pragma once
// UIEffect: a copy of a graphic drawn behind it, shifted and recoloured (Shadow, Outline).
// Enabled flag = the component's; the renderer draws each Offsets() entry in effectColor
// (its alpha times the graphic's alpha when useGraphicAlpha) before the graphic itself.

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zr {

// Up to four shifts, held in place: drawing an effect every frame allocates nothing.
struct EffectOffsets {
    std::array<glm::vec2, 4> shifts{};
    std::size_t count = 0;
    const glm::vec2* begin() const { return shifts.data(); }
    const glm::vec2* end() const { return shifts.data() + count; }
};

class UIEffect : public Component {
  public:
    glm::vec2 effectDistance{1.0f, -1.0f};  // canvas units
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    bool useGraphicAlpha = true;

    // Shifts of the copies, in canvas units.
    virtual EffectOffsets Offsets() const = 0;
    // effectColor for a graphic of colour `graphic`.
    Color ColorFor(const Color& graphic) const;
};

}  // namespace zr
