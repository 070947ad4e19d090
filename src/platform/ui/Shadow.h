#pragma once
// Shadow: one copy of the graphic behind it, shifted by effectDistance. (Not a base of
// Outline: looking up a Shadow never finds an Outline.)

#include "platform/ui/UIEffect.h"

namespace zr {

class Shadow : public UIEffect {
  public:
    EffectOffsets Offsets() const override { return {{effectDistance}, 1}; }
};

}  // namespace zr
