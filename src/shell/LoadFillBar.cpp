/*
 * Animates a fill image and holds a load operation open until the animation ends. Start opens the
 * operation and schedules Now, which either finishes at once or lets LateUpdate advance the fill.
 * FillFinished gives the operation back and disables the component.
 */
#include "shell/LoadFillBar.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "shell/LoadScript.h"
#include "shell/SA.h"
#include "shell/SAHide.h"

namespace zr {

Ref<LoadFillBar> LoadFillBar::loadFillBar;

void LoadFillBar::Awake() {
    loadFillBar = this;
    if (!fillImage) {
        LogError("SA: Set fillImage in Load Scene.");
        SetEnabled(false);
        return;
    }
    fillImage->SetFillAmount(0.0f);
}

void LoadFillBar::Start() {
    LoadScript::AddLoadOperation(true, "Fill Bar");
    // The delayed callback holds a Ref and checks it, since the bar may be gone when the timer
    // fires.
    Ref<LoadFillBar> self = this;
    StartRoutine(SA::Timer(0.1f, [self] {
        if (LoadFillBar* bar = self.Get()) bar->Now();
    }));
}

void LoadFillBar::Now() {
    SA::Hide::Log("Start Load");
    if (SA::Settings.loadSettings.loadingStyle == LoadingStyle::black) {
        FillFinished();
        return;
    }
    loadType = SA::Settings.loadSettings.loadingType;
    startFill = true;
}

void LoadFillBar::LateUpdate() {
    if (!startFill) return;
    const bool async = loadType == LoadingType::async;
    // In background loading the bar waits for the scene to be ready.
    if (async && LoadScript::loadProgress != 1.0f) return;
    time += GetWorld().time.unscaledDeltaTime;
    // At full progress, 1 s gives 0.5, and the bar is full once the cube of the time reaches 2,
    // after about 1.26 s.
    const float fill = std::clamp(0.5f * time * time * time, 0.0f, 1.0f) * LoadScript::loadProgress;
    if (Image* bar = fillImage.Get()) bar->SetFillAmount(fill);
    if (fill < 1.0f) return;
    if (async) {
        LogInfo("LoadBarFinished()");
    } else {
        SA::Hide::Log("Load Bar Finished");
    }
    FillFinished();
}

void LoadFillBar::FillFinished() {
    startFill = false;
    LoadScript::AddLoadOperation(false, "Fill Bar");
    SetEnabled(false);
}

}  // namespace zr
