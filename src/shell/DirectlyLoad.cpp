#include "shell/DirectlyLoad.h"

#include "platform/log/Log.h"
#include "shell/EventScript.h"
#include "shell/FadeScript.h"
#include "shell/SA.h"
#include "shell/SAHide.h"

namespace zr {

void LoadScript::DirectlyLoad::Awake() {
    SA::Hide::Log("Load direct");
    if (LoadScript* script = loadScript.Get()) script->loadEnd.Subscribe(this, &DirectlyLoad::Load);
    loadProgress = 1.0f;
}

void LoadScript::DirectlyLoad::Start() {
    FadeScript::StartFade(false, nullptr);
}

void LoadScript::DirectlyLoad::Load() {
    // The count may touch zero again later (an operation opened and closed after the
    // release); the game scene is already on its way.
    if (released_) return;
    released_ = true;
    FadeScript::StartFade(true, [] {
        LogInfo("SA: Loading done; handing over to the game scene");
        SA::LoadScene(kGameScene);
        EventScript::LoadSceneFinished();
    });
}

void LoadScript::DirectlyLoad::OnDestroy() {
    if (LoadScript* script = loadScript.Get()) {
        script->loadEnd.Unsubscribe(this, &DirectlyLoad::Load);
    }
}

}  // namespace zr
