/*
 * In a release build, Awake deactivates the whole game object, not just this component.
 */
#include "shell/DisableOnRelease.h"

#include "platform/core/GameObject.h"
#include "shell/SA.h"

namespace zr {

void DisableOnRelease::Awake() {
    if (SA::Settings.releaseSettings.buildType == BuildType::release) {
        GetGameObject().SetActive(false);
    }
}

}  // namespace zr
