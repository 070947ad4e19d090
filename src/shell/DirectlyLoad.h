#pragma once
// LoadScript::DirectlyLoad: the direct loader. Fades the loading screen in; once the load
// operations are done, fades to black and loads the game scene in one step.

#include "platform/core/Component.h"
#include "shell/LoadScript.h"

namespace zr {

class LoadScript::DirectlyLoad : public Component {
  public:
    static constexpr int kGameScene = 1;

    // Handler of loadEnd: fade to black, then load the game scene. Releases once.
    void Load();

    // Joins loadEnd; the progress is complete from the start (there is no background load).
    void Awake() override;
    // Fades the loading screen in.
    void Start() override;
    void OnDestroy() override;

  private:
    bool released_ = false;
};

}  // namespace zr
