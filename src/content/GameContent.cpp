#include "content/GameContent.h"

#include "platform/log/Log.h"

namespace zr {

void RegisterGameContent(World& world, const AppOptions& /*options*/) {
    world.scenes.Register(0, "Loading", [](World& w) {
        w.CreateGameObject("Loading");
        w.scenes.Load(1);
    });
    world.scenes.Register(1, "Game", [](World& w) { w.CreateGameObject("Game"); });
    world.scenes.LoadNow(world, 0);
}

}  // namespace zr
