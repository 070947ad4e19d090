/*
 * Applies the loading style and colour from the settings to its object's Image on the first
 * Update, then stays idle until enabled again.
 */
#include "ui/LoadBlackImage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/SA.h"

namespace zr {

void LoadBlackImage::Init() {
    auto* image = GetGameObject().GetComponent<Image>();
    if (!image) return;
    const SettingsData::LoadSettings& load = SA::Settings.loadSettings;
    image->SetEnabled(load.loadingStyle == LoadingStyle::black);
    image->SetColor(load.loadingColor);
}

void LoadBlackImage::Update() {
    SetEnabled(false);
    Init();
}

}  // namespace zr
