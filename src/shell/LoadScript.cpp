/*
 * Keeps a static count of open operations and raises loadEnd when a change leaves it at zero.
 * Changes go through AddLoadOperation, which updates the count even without a live script and
 * otherwise has the live one check it. Awake opens the first operation before Start creates the
 * loader.
 */
#include "shell/LoadScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/AsyncLoad.h"
#include "shell/DirectlyLoad.h"
#include "shell/SA.h"

namespace zr {

Ref<LoadScript> LoadScript::loadScript;
int LoadScript::_loadOperation = 0;
float LoadScript::loadProgress = 0.0f;

void LoadScript::AddLoadOperation(bool add, const std::string& debug) {
    if (!add && _loadOperation <= 0) {
        // Letting the count go below zero would make the next open release the loader.
        LogWarning("SA: Load operation \"{}\" closed, but none is open", debug);
        return;
    }
    _loadOperation += add ? 1 : -1;
    if (LoadScript* live = loadScript.Get()) {
        live->CheckLoadOperations();
    } else {
        LogWarning("SA: Load operation \"{}\" changed without a LoadScript", debug);
    }
}

void LoadScript::CheckLoadOperations() {
    // Opening an operation also gets here, but leaves the count at 1 or more, so only a close can
    // raise loadEnd.
    if (_loadOperation > 0) return;
    loadEnd.Raise();
}

void LoadScript::CheckLoadType() {
    World& world = GetWorld();
    GameObject& loader = world.CreateGameObject("Loader");
    if (SA::Settings.loadSettings.loadingType == LoadingType::async) {
        loader.AddComponent<AsyncLoad>();
    } else {
        loader.AddComponent<DirectlyLoad>();
    }
}

void LoadScript::Awake() {
    loadScript = this;
    AddLoadOperation(true, "Init");
}

void LoadScript::Start() {
    CheckLoadType();
}

}  // namespace zr
