/*
 * Puts a one-time step in front of the game scene's builder: the builder is registered again under
 * the same index inside a wrapper that writes the save on its first run, and later builds go
 * straight to the wrapped builder.
 */
#include "content/StartLevel.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/SA.h"

namespace zr {

namespace {
constexpr int kGameScene = 1;
}

std::string CheckStartLevel(int level) {
    if (level < 1) return "the first level is 1; got " + std::to_string(level);
    return {};
}

void StartAtLevel(World& world, int level) {
    if (const std::string problem = CheckStartLevel(level); !problem.empty()) {
        LogError("--level: {}", problem);
        return;
    }
    const SceneBuilder* found = world.scenes.Builder(kGameScene);
    if (!found) {
        LogError("--level: there is no game scene to start at level {}", level);
        return;
    }
    auto pending = std::make_shared<bool>(true);
    // Holds a copy of the builder, since registering the same index may replace what `found`
    // points to. The flag is shared, so copies of this callable still write the save only once.
    world.scenes.Register(kGameScene, "Game", [game = *found, pending, level](World& w) {
        if (*pending) {
            *pending = false;
            if (!SA::SaveData) SA::SaveData.emplace();
            SA::SaveData->level = level - 1;
            SA::Save();
            LogInfo("Starting at level {}", level);
        }
        game(w);
    });
}

}  // namespace zr
