#include "platform/ui/Outline.h"

namespace zr {

std::vector<glm::vec2> Outline::Offsets() const {
    const glm::vec2 d = effectDistance;
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

}  // namespace zr
