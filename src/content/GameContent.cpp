/*
 * Sets the start-up options before anything is built, then loads the shared assets, registers both
 * scenes and loads the first at once.
 */
#include "content/GameContent.h"

#include "content/GameAssets.h"
#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "content/PauseUi.h"
#include "shell/SAHide.h"

namespace zr {

void RegisterGameContent(World& world, const AppOptions& options) {
    SA::Hide::developerBuild = options.developer;
    PauseController::openOnLoad = options.openPanel;
    std::shared_ptr<const GameAssets> assets = LoadGameAssets(world);
    world.scenes.Register(0, "Loading", BuildLoadingScene);
    // The captured pointer keeps the assets alive for each rebuild of the scene.
    world.scenes.Register(1, "Game", [assets](World& w) { BuildGameScene(w, *assets); });
    world.scenes.LoadNow(world, 0);
}

}  // namespace zr
