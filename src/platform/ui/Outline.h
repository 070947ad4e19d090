#pragma once
// Outline: four copies of the graphic behind it, shifted by (±x, ±y) of effectDistance.

#include "platform/ui/UIEffect.h"

namespace zr {

class Outline : public UIEffect {
  public:
    EffectOffsets Offsets() const override;
};

}  // namespace zr
