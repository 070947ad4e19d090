#pragma once
// ImageFadeIn: fades the Image on its object in from transparent black to the image's own
// colour each time it is enabled, over SA::Settings.otherSettings.imageFadeInTime seconds of
// real time. Disabling makes it transparent and rewinds the fade.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace zr {

class Image;

class ImageFadeIn : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The fade step, after every per-frame update.
    void LateUpdate() override;

  private:
    Color _startColor = Color::Clear();
    Color _imageColor = Color::White();
    Ref<Image> _image;
    bool _animate = false;
    float _time = 0.0f;
};

}  // namespace zr
