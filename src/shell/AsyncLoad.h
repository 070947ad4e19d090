#pragma once
// LoadScript::AsyncLoad: the background loader. Once the loading screen has faded in it begins
// loading the game scene in the background and holds its activation; once the load operations
// are done it fades to black and lets the scene appear.
// When the operations are done before the background load has begun (the plain style closes
// its last operation during the fade-in), the release begins the load itself, so the game
// scene always arrives.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneLoader.h"
#include "shell/LoadScript.h"

namespace zr {

class LoadScript::AsyncLoad : public Component {
  public:
    static constexpr int kGameScene = 1;

    std::shared_ptr<AsyncOperation> asyncLoad;  // none until the background load begins

    // Handler of loadEnd: fade to black, then allow the activation. Releases once.
    void Load();
    // Begins the background load and polls it once per frame until it is done.
    Routine LoadYourAsyncScene();

    // Joins loadEnd.
    void Awake() override;
    // Fades the loading screen in; then begins the load, activation held.
    void Start() override;
    // loadProgress = the load's progress / 0.9, so a held load reads exactly 1.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // Starts LoadYourAsyncScene unless the load has begun; activation held.
    void BeginLoad();
    bool released_ = false;
};

}  // namespace zr
