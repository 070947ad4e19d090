#pragma once
// Screen: the device screen the UI lays out for. The window (or a test) sets it; the UI system
// owns one per world (UISystem::screen). Pixels, origin at the lower-left corner.

#include "platform/ui/Rect.h"

namespace zr {

struct Screen {
    float width = 720.0f;
    float height = 1280.0f;
    // The part not covered by notches, rounded corners or system bars.
    Rect safeArea{0.0f, 0.0f, 720.0f, 1280.0f};

    // New size with the safe area covering the whole screen (a window has no cut-outs).
    void SetSize(float newWidth, float newHeight) {
        width = newWidth;
        height = newHeight;
        safeArea = {0.0f, 0.0f, newWidth, newHeight};
    }
    float Aspect() const { return height > 0.0f ? width / height : 0.0f; }
};

}  // namespace zr
