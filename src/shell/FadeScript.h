#pragma once
// FadeScript: the full-screen fade overlay of a scene, on a UI Image. Each scene has one; the
// one created last is `fadeScript`. It opens every scene with a fade from black. While a fade
// runs the overlay catches the pointer, so the UI behind it cannot be pressed.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zr {

class Image;

class FadeScript : public Component {
  public:
    static Ref<FadeScript> fadeScript;

    // Fades the live overlay to black (true) or from black (false) over the settings' fadeTime
    // of real time, then runs `action`. A newer fade replaces the action of an unfinished one.
    // Without a live overlay the action runs at once (with a warning).
    static void StartFade(bool fadeToBlack, std::function<void()> action);

    std::function<void()> action;  // runs when the current fade ends
    Color colorFrom = Color::Black();
    Color colorTo = Color::Black();
    Ref<Image> image;  // the overlay, on the same object
    bool animate = false;
    float time = 0.0f;  // seconds into the current fade

    // fadeScript = this, takes the Image, starts a fade from black.
    void Awake() override;
    // Advances the fade by the real frame time.
    void LateUpdate() override;

  private:
    void Begin(bool fadeToBlack, std::function<void()> onEnd);
};

}  // namespace zr
