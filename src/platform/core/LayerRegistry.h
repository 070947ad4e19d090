#pragma once
// Layer registry: layer names to numbers 0..31, and masks built from names.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zr {

class LayerRegistry {
  public:
    LayerRegistry();
    // The layer's number, or -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    // The layer's name, or "" for an unnamed or out-of-range layer.
    std::string LayerToName(int layer) const;
    // Names a layer: at `layer` when given (0..31), else in the first free slot from 8 up.
    // Returns the layer number, or -1 when none is free. Naming an existing name returns it.
    int Define(const std::string& name, int layer = -1);
    // Mask with the bit of every named layer set; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<const char*> names) const;

  private:
    std::array<std::string, 32> names_;
};

}  // namespace zr
