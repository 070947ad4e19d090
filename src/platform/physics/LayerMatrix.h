#pragma once
// LayerMatrix: which of the 32 layers collide with which; a symmetric bit matrix.

#include <array>
#include <cstdint>

namespace zr {

class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }
    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    // Layers that any of the `layers` bits collide with.
    std::uint32_t MaskFor(std::uint32_t layers) const;

  private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace zr
