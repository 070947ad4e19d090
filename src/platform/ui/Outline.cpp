/*
 * Combines effectDistance in its four sign variants: (2, 1) gives (2, 1), (2, -1), (-2, 1) and
 * (-2, -1).
 */
#include "platform/ui/Outline.h"

namespace zr {

EffectOffsets Outline::Offsets() const {
    const glm::vec2 d = effectDistance;
    return {{{{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}}}, 4};
}

}  // namespace zr
