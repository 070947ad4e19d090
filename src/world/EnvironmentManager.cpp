/*
 * Chooses the environment for a level and applies it: its template, light, fog, sky and ground
 * colours, and the path to drive on. SpawnEnvironment does this in one pass and records its choice
 * in currentEnvironmentIndex, which SetPath and SetLevelLightOptions read through CurrentOption.
 * The light's rotation waits for SA::onStart, so SpawnEnvironment has to run before that event for
 * the turn to match the level.
 */
#include "world/EnvironmentManager.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"
#include "shell/SA.h"
#include "world/EnvironmentSettings.h"
#include "world/SplineManager.h"

namespace zr {

void EnvironmentManager::OnEnable() {
    SA::onStart.Subscribe(this, &EnvironmentManager::SetLevelLightOptions);
}

void EnvironmentManager::OnDisable() {
    SA::onStart.Unsubscribe(this, &EnvironmentManager::SetLevelLightOptions);
}

// Gives each block of perLevel levels one index and wraps at perLevel - count + 1. With perLevel 5
// and count 3 the wrap is at 3: levels 1 to 5 give 0, 6 to 10 give 1, 11 to 15 give 2, and 16
// starts again at 0. A result outside the list becomes -1.
int EnvironmentManager::EnvironmentIndexFor(int levelName, int perLevel, int count) {
    const int modulus = perLevel - count + 1;
    // Keeps zero out of the division and the remainder below; more environments than perLevel also
    // end here.
    if (perLevel < 1 || modulus < 1) return -1;
    const int index = ((levelName - 1) / perLevel) % modulus;
    return index >= 0 && index < count ? index : -1;
}

void EnvironmentManager::SpawnEnvironment(int levelName) {
    EnvironmentSettings* settings = environmentSettings.get();
    if (!settings) {
        LogError("EnvironmentManager: no environment settings; the scene stays as built");
        return;
    }
    // Switched-off settings are a valid choice, so the scene stays as built without an error.
    if (!settings->IsActive) return;
    const int count = static_cast<int>(settings->EnvironmentOptions.size());
    if (count == 0) {
        LogError("EnvironmentManager: the environment settings list no environments");
        return;
    }
    int index = EnvironmentIndexFor(levelName, settings->ChangeEnvironmentPerLevel, count);
    if (index < 0) {
        LogError(
            "EnvironmentManager: ChangeEnvironmentPerLevel {} with {} environments gives no "
            "environment for template {}; using environment 0",
            settings->ChangeEnvironmentPerLevel, count, levelName);
        index = 0;
    }
    // Saves only when the index changes, so staying in the same environment writes nothing. Save
    // data is created first if there is none yet.
    if (index != SA::GetEnvironmentIndex()) {
        if (!SA::SaveData) SA::SaveData.emplace();
        SA::SaveData->environmentIndex = index;
        SA::Save();
    }
    // Must be set before SetPath below, which finds its option through this index.
    currentEnvironmentIndex = index;
    const EnvironmentOptions& option =
        settings->EnvironmentOptions[static_cast<std::size_t>(index)];

    for (int i = 0; i < count; ++i) {
        if (i != index) continue;
        // An option without a template spawns nothing, but its light, fog and path settings still
        // apply.
        if (!option.Environment.IsSet()) continue;
        Transform* parent = holder.Get();
        GetWorld().Instantiate(option.Environment.name,
                               parent ? &parent->GetGameObject() : nullptr);
    }

    RenderSettings& look = RenderSettings::Of(GetWorld());
    // The light and the ground are optional; a missing one is skipped and the rest of the look is
    // still set.
    if (Light* light = levelLight.Get()) light->color = option.LightColor;
    look.skybox = option.SkyBox;
    look.fogColor = option.FogColor;
    look.fog = option.ActiveFog;
    look.ambientLight = option.AmbientColor;
    look.fogStartDistance = option.FogStartDistance;
    look.fogEndDistance = option.FogEndDistance;
    if (MeshRenderer* renderer = ground.Get(); renderer && renderer->material) {
        renderer->material->color = option.GroundColor;
    }

    SetPath();
}

void EnvironmentManager::SetPath() {
    const EnvironmentOptions* option = CurrentOption();
    if (!option) return;
    // Collected once and then kept; a list that already has entries is used as it is. PathIndex
    // counts through this list, so the order of markers, and of the paths under each, decides
    // which path it means.
    if (paths.empty()) {
        for (SplineManager* marker : GetWorld().FindAll<SplineManager>(true)) {
            for (SplinePath* path :
                 marker->GetGameObject().GetComponentsInChildren<SplinePath>(true))
                paths.emplace_back(path);
        }
    }
    // All paths go off first, so that only the chosen one is active afterwards, whichever was on
    // before.
    for (const auto& path : paths) {
        if (SplinePath* p = path.Get()) p->GetGameObject().SetActive(false);
    }
    int pathIndex = option->PathIndex;
    // A reference whose path is gone is treated like an index out of range: with 3 paths, both
    // PathIndex 4 and a lost entry lead to path 0.
    if (pathIndex < 0 || pathIndex >= static_cast<int>(paths.size()) || !paths[pathIndex]) {
        if (paths.empty()) {
            LogError("EnvironmentManager: the scene has no path to drive on");
            return;
        }
        LogError("EnvironmentManager: PathIndex {} is outside the {} paths; using path 0",
                 pathIndex, paths.size());
        pathIndex = 0;
    }
    SplinePath* chosen = paths[static_cast<std::size_t>(pathIndex)].Get();
    // Path 0 can be gone too; the follower then keeps the path it had.
    if (!chosen) return;
    chosen->GetGameObject().SetActive(true);
    if (PathFollower* follower = pathFollower.Get()) {
        follower->SetPath(chosen);
    } else {
        LogWarning("EnvironmentManager: no path follower to put on the level path");
    }
}

// Only the rotation is left for this point; SpawnEnvironment has already set the light's colour.
void EnvironmentManager::SetLevelLightOptions() {
    const EnvironmentOptions* option = CurrentOption();
    if (!option || !option->ActiveLightChange) return;
    Light* light = levelLight.Get();
    if (!light) return;
    Tweens::Of(GetWorld()).LocalRotate(light->GetTransform(), option->LevelLightRotation, 0.5f);
}

// Null when there are no settings, they are switched off, or the index does not fit the list; both
// callers then change nothing. The result points into the settings' own list.
const EnvironmentOptions* EnvironmentManager::CurrentOption() const {
    const EnvironmentSettings* settings = environmentSettings.get();
    if (!settings || !settings->IsActive) return nullptr;
    const auto& options = settings->EnvironmentOptions;
    if (currentEnvironmentIndex < 0 || currentEnvironmentIndex >= static_cast<int>(options.size()))
        return nullptr;
    return &options[static_cast<std::size_t>(currentEnvironmentIndex)];
}

}  // namespace zr
