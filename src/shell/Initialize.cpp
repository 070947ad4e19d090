#include "shell/Initialize.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/SA.h"
#include "shell/SAHide.h"

namespace zr {

void Initialize::Awake() {
    Init();
}

void Initialize::Init() {
    World& world = GetWorld();
    if (SA::Init) {
        // Start-up ran already in this app run.
        SetEnabled(false);
        GetGameObject().SetActive(false);
        world.Destroy(GetGameObject());
        return;
    }
    if (world.scenes.ActiveBuildIndex() != 0) {
        // SA::LoadScene needs the shell, which does not exist yet.
        world.scenes.Load(0);
        return;
    }
    SA::Hide::ResetStaticState();
    SA::Init = this;
    GetGameObject().DontDestroyOnLoad();
    LogInfo("SA: start-up in scene {} \"{}\"", world.scenes.ActiveBuildIndex(),
            world.scenes.ActiveName());
    SA::Hide::Initialize();
}

}  // namespace zr
