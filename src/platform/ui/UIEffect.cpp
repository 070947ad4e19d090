/*
 * Works out the colour of an effect's copies; alphas of 0.5 and 0.5 multiply to 0.25.
 */
#include "platform/ui/UIEffect.h"

namespace zr {

Color UIEffect::ColorFor(const Color& graphic) const {
    return useGraphicAlpha ? effectColor.WithAlpha(effectColor.a * graphic.a) : effectColor;
}

}  // namespace zr
