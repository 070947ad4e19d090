#include "shell/FadeScript.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "shell/SA.h"

namespace zr {

Ref<FadeScript> FadeScript::fadeScript;

namespace {
// Taken as the program initialises, before main: what the launch stamp below counts from.
const std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
bool launchStamped = false;

// The first time the game scene's fade-in ends, its menu takes taps: log how long the launch
// took (the figure to watch when start-up work changes).
void StampLaunch(World& world, bool fadedToBlack) {
    if (launchStamped || fadedToBlack || world.scenes.ActiveBuildIndex() != 1) return;
    launchStamped = true;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - launched;
    LogInfo("SA: the game scene takes taps {:.3f} s after launch", since.count());
}
}  // namespace

void FadeScript::StartFade(bool fadeToBlack, std::function<void()> action) {
    FadeScript* live = fadeScript.Get();
    if (!live) {
        // Without an overlay there is nothing to wait for; the scene change must still happen.
        LogWarning("SA: No fade overlay in this scene; the fade is skipped");
        if (action) action();
        return;
    }
    live->Begin(fadeToBlack, std::move(action));
}

void FadeScript::Begin(bool fadeToBlack, std::function<void()> onEnd) {
    colorFrom = Color(0, 0, 0, fadeToBlack ? 0.0f : 1.0f);
    colorTo = Color(0, 0, 0, fadeToBlack ? 1.0f : 0.0f);
    time = 0.0f;
    animate = true;
    if (Image* overlay = image.Get()) {
        overlay->SetColor(colorFrom);
        overlay->SetRaycastTarget(true);
    }
    action = std::move(onEnd);
}

void FadeScript::Awake() {
    fadeScript = this;
    image = GetGameObject().GetComponent<Image>();
    if (!image)
        LogWarning("SA: FadeScript on {} has no Image", SA::GetHierachyPath(GetGameObject()));
    StartFade(false, nullptr);
}

void FadeScript::LateUpdate() {
    if (!animate) return;
    time += GetWorld().time.unscaledDeltaTime;
    const float fadeTime = SA::Settings.otherSettings.fadeTime;
    // A zero (or negative) fade time ends the fade on its first frame.
    const float t = fadeTime > 0.0f ? std::clamp(time / fadeTime, 0.0f, 1.0f) : 1.0f;
    if (Image* overlay = image.Get()) overlay->SetColor(Lerp(colorFrom, colorTo, t));
    if (time < fadeTime) return;
    time = 0.0f;
    animate = false;
    if (Image* overlay = image.Get()) overlay->SetRaycastTarget(false);
    StampLaunch(GetWorld(), colorTo.a > 0.5f);
    // Taken out first: the action may start the next fade, which stores its own.
    std::function<void()> finished = std::exchange(action, nullptr);
    if (finished) finished();
}

}  // namespace zr
