#include "content/GameContent.h"

#include "content/GameScene.h"
#include "content/LoadingScene.h"

namespace zr {

void RegisterGameContent(World& world, const AppOptions& /*options*/) {
    world.scenes.Register(0, "Loading", BuildLoadingScene);
    world.scenes.Register(1, "Game", BuildGameScene);
    world.scenes.LoadNow(world, 0);
}

}  // namespace zr
