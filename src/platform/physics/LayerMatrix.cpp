/*
 * Edits and reads the layer matrix; Set writes both rows so that it stays symmetric.
 */
#include "platform/physics/LayerMatrix.h"

namespace zr {

void LayerMatrix::Set(int a, int b, bool collide) {
    // Wraps the index into 0 to 31, so layer 33 means layer 1.
    a &= 31;
    b &= 31;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

std::uint32_t LayerMatrix::MaskFor(std::uint32_t layers) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < 32; ++i) {
        if (layers & (1u << i)) mask |= rows_[i];
    }
    return mask;
}

}  // namespace zr
