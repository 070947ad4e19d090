/*
 * Blends an Image from clear to the colour it had in Awake, stepping in LateUpdate while _animate
 * is set; OnEnable starts the run and OnDisable rewinds it.
 */
#include "ui/ImageFadeIn.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "shell/SA.h"

namespace zr {

void ImageFadeIn::Awake() {
    _image = GetGameObject().GetComponent<Image>();
    // The fade's target, read before OnEnable overwrites the image's colour.
    if (Image* image = _image.Get()) _imageColor = image->GetColor();
    _startColor = Color::Clear();
}

void ImageFadeIn::OnEnable() {
    if (Image* image = _image.Get()) image->SetColor(_startColor);
    _animate = true;
}

void ImageFadeIn::OnDisable() {
    if (Image* image = _image.Get()) image->SetColor(_startColor);
    _time = 0.0f;
}

void ImageFadeIn::LateUpdate() {
    if (!_animate) return;
    // Unscaled time keeps the fade running while game time is paused.
    _time += GetWorld().time.unscaledDeltaTime;
    const float duration = SA::Settings.otherSettings.imageFadeInTime;
    // A zero (or negative) fade time shows the image at once instead of dividing by zero.
    const float f = duration > 0.0f ? std::clamp(_time / duration, 0.0f, 1.0f) : 1.0f;
    if (Image* image = _image.Get()) image->SetColor(Lerp(_startColor, _imageColor, f));
    if (_time > duration) _animate = false;
}

}  // namespace zr
