#include "shell/AsyncLoad.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/EventScript.h"
#include "shell/FadeScript.h"

namespace zr {

void LoadScript::AsyncLoad::Awake() {
    LogInfo("SA: Loading async");
    if (LoadScript* script = loadScript.Get()) script->loadEnd.Subscribe(this, &AsyncLoad::Load);
}

void LoadScript::AsyncLoad::Start() {
    Ref<AsyncLoad> self = this;
    FadeScript::StartFade(false, [self] {
        if (AsyncLoad* loader = self.Get()) loader->BeginLoad();
    });
}

void LoadScript::AsyncLoad::BeginLoad() {
    if (asyncLoad) return;
    StartRoutine(LoadYourAsyncScene());
    if (asyncLoad) asyncLoad->allowSceneActivation = false;
}

Routine LoadScript::AsyncLoad::LoadYourAsyncScene() {
    asyncLoad = GetWorld().scenes.LoadAsync(kGameScene);
    while (!asyncLoad->isDone)
        co_await NextFrame();
}

void LoadScript::AsyncLoad::LateUpdate() {
    if (!asyncLoad) return;
    // Snap the held state to exactly 1: the bar waits for 1 and 0.9f / 0.9f is not
    // guaranteed after the loader's own float steps.
    const float progress = asyncLoad->progress;
    loadProgress = progress >= 0.9f - 1e-4f ? 1.0f : progress / 0.9f;
}

void LoadScript::AsyncLoad::Load() {
    if (released_) return;
    released_ = true;
    // Released before the fade-in ended: the fade to black below replaces the fade-in's
    // action, so begin the load now or it would never begin.
    BeginLoad();
    Ref<AsyncLoad> self = this;
    FadeScript::StartFade(true, [self] {
        AsyncLoad* loader = self.Get();
        if (!loader) return;
        LogInfo("SA: Loading done; handing over to the game scene");
        if (loader->asyncLoad) loader->asyncLoad->allowSceneActivation = true;
        EventScript::LoadSceneFinished();
    });
}

void LoadScript::AsyncLoad::OnDestroy() {
    if (LoadScript* script = loadScript.Get()) {
        script->loadEnd.Unsubscribe(this, &AsyncLoad::Load);
    }
}

}  // namespace zr
