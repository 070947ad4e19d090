#pragma once
// LoadFillBar: the optional progress bar of the loading screen. It holds the load operation
// "Fill Bar" until its fill animation is complete (at once in the plain style). The fill is
// 0.5 t^3 of real seconds t, clamped to 1, times the load progress; in background loading it
// only runs while the game scene is ready.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/LoadingType.h"

namespace zr {

class Image;

class LoadFillBar : public Component {
  public:
    static Ref<LoadFillBar> loadFillBar;

    explicit LoadFillBar(Ref<Image> bar = {}) : fillImage(bar) {}

    Ref<Image> fillImage;  // the bar (a filled image)
    LoadingType loadType = LoadingType::directly;
    bool startFill = false;
    float time = 0.0f;  // real seconds the fill has run

    // Starts the fill (or finishes at once in the plain style).
    void Now();
    // Closes "Fill Bar" and disables the bar.
    void FillFinished();

    // loadFillBar = this; without fillImage: an error line and the bar takes no part.
    void Awake() override;
    // Opens "Fill Bar"; Now() 0.1 s of real time later.
    void Start() override;
    // Advances the fill.
    void LateUpdate() override;
};

}  // namespace zr
