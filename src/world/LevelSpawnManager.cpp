/*
 * Turns the saved, zero-based level counter into one template number, then loads, checks and
 * builds that template. Start fills the play list before the spawn step reads it. Both steps
 * subtract the same tutorial count once the game loops, so the loop number and the template picked
 * stay in step. The chosen template is also kept in obj, which shares its ownership after the
 * build.
 */
#include "world/LevelSpawnManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/SA.h"
#include "world/EnvironmentManager.h"
#include "world/LevelBuilder.h"
#include "world/LevelSpawnRegistry.h"

namespace zr {

void LevelSpawnManager::Awake() {
    scr = this;
}

void LevelSpawnManager::Start() {
    SetValues();
    SpawnLevel();
}

// currentLevel is static, so it would outlive this component if it were not cleared here.
void LevelSpawnManager::OnDestroy() {
    currentLevel.Reset();
}

void LevelSpawnManager::SetValues() {
    const int level = SA::GetLevel();
    levelNumber = level + 1;
    if (levelCount < 1) {
        LogError("LevelSpawnManager: levelCount {} is below 1; 1 is used", levelCount);
        levelCount = 1;
    }
    // Appends without clearing, so it counts on an empty lvlList, as on the one call from Start.
    for (int number = 1; number <= levelCount; ++number)
        lvlList.push_back(number);
    // With 10 templates, counter 9 is the last level of the first pass and counter 10 the first
    // looped one. The tutorials leave the list only then, so first-pass levels still index the
    // full list.
    if (level >= static_cast<int>(lvlList.size())) {
        for (const int tutorial : tutorialLevels) {
            const auto it = std::find(lvlList.begin(), lvlList.end(), tutorial);
            if (it != lvlList.end()) lvlList.erase(it);
        }
        looped = true;
    }
    if (looped) {
        const int played = static_cast<int>(lvlList.size());
        if (played == 0) {
            // Every template is a tutorial: there is nothing to loop over.
            LogError("LevelSpawnManager: the tutorial levels cover all {} templates; no loop",
                     levelCount);
            loops = 0;
        } else {
            // With 10 templates and tutorials 1 and 2, eight templates remain: counter 10 gives
            // (10 - 2) / 8 = 1 and counter 18 gives 2.
            loops = (level - static_cast<int>(tutorialLevels.size())) / played;
        }
    }
}

void LevelSpawnManager::SpawnLevel() {
    if (!spawn) return;
    std::shared_ptr<const LevelTemplate> chosen;
    if (openThis && openThisLevel) {
        chosen = openThisLevel;
    } else {
        const int size = static_cast<int>(lvlList.size());
        if (size == 0) {
            levelName = 1;
        } else {
            int i = SA::GetLevel();
            // In the same case counter 10 becomes 8, and 8 % 8 = 0 picks template 3; counter 17
            // gives index 7, template 10.
            if (looped) i -= static_cast<int>(tutorialLevels.size());
            int index = i % size;
            if (index < 0) {
                // A negative counter (or more tutorial entries than the counter) would index
                // before the list; wrap instead.
                LogError("LevelSpawnManager: play-list position {} is negative; wrapped", i);
                index += size;
            }
            levelName = lvlList[static_cast<std::size_t>(index)];
        }
        chosen = LoadTemplate(levelName);
        // When template 1 itself failed there is nothing else to fall back to, so it is not tried
        // twice.
        if (!chosen && levelName != 1) {
            LogError("LevelSpawnManager: {} is unusable; playing {} instead",
                     LevelTemplate::ResourceName(levelName), LevelTemplate::ResourceName(1));
            levelName = 1;
            chosen = LoadTemplate(levelName);
        }
        if (!chosen) LogError("LevelSpawnManager: no level template could be spawned");
    }
    obj = chosen;
    if (chosen) currentLevel = &LevelBuilder::Build(GetWorld(), chosen);
    if (EnvironmentManager* environment = environmentManager.Get()) {
        environment->SpawnEnvironment(levelName);
    } else {
        LogWarning("LevelSpawnManager: no environment manager to dress level {}", levelName);
    }
}

// Null when the template cannot be loaded or fails a check. Load counts its own errors, so only a
// failed check is counted here, once however many problems are logged.
std::shared_ptr<const LevelTemplate> LevelSpawnManager::LoadTemplate(int number) const {
    const std::string name = LevelTemplate::ResourceName(number);
    auto loaded = LevelTemplate::Load(GetWorld().assets, name);
    if (!loaded) return nullptr;
    const auto problems = LevelSpawnRegistry::Of(GetWorld()).Check(*loaded);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            LogError("{}: {}", GetWorld().assets.PathOf(name).string(), problem);
        LogError("level template {} cannot be played", name);
        GetWorld().assets.CountError();
        return nullptr;
    }
    return std::make_shared<const LevelTemplate>(std::move(*loaded));
}

}  // namespace zr
