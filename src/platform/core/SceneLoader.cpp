/*
 * Swaps a world's objects for those of a registered scene. Load and LoadAsync only record a
 * request; EndOfFrame carries it out through Switch, while LoadNow switches on the spot. Each of
 * the three checks the index first, because Switch does not.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace zr {

void SceneLoader::Register(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = Scene{std::move(name), std::move(builder)};
}

const SceneBuilder* SceneLoader::Builder(int buildIndex) const {
    const auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? nullptr : &it->second.builder;
}

std::string SceneLoader::ActiveName() const {
    const auto it = scenes_.find(activeIndex_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneLoader::Load(int buildIndex) {
    if (!Contains(buildIndex)) {
        LogError("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    // A second call before EndOfFrame replaces the first; only the last index is loaded.
    pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneIndex = buildIndex;
    if (!Contains(buildIndex)) {
        LogError("LoadSceneAsync: no scene with build index {}", buildIndex);
        operation->isDone = true;
        return operation;
    }
    background_ = operation;
    backgroundFrames_ = 0;
    return operation;
}

void SceneLoader::EndOfFrame(World& world) {
    if (background_) {
        AsyncOperation& op = *background_;
        // One call either moves progress, by about 0.3, or activates, so the switch comes at least
        // a call after 0.9 is reached.
        if (op.progress < 0.9f) {
            ++backgroundFrames_;
            op.progress = std::min(0.9f, 0.9f * static_cast<float>(backgroundFrames_) /
                                             static_cast<float>(kBackgroundLoadFrames));
        } else if (op.allowSceneActivation) {
            // Detached before Switch, so a LoadAsync made by the scene's builder is not wiped.
            auto finished = std::move(background_);
            background_.reset();
            Switch(world, finished->sceneIndex);
            finished->progress = 1.0f;
            finished->isDone = true;
        }
    }
    // Runs after the background switch: when both are due, the pending scene ends up active.
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        pendingIndex_ = -1;
        Switch(world, index);
    }
}

void SceneLoader::LoadNow(World& world, int buildIndex) {
    if (!Contains(buildIndex)) {
        LogError("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    Switch(world, buildIndex);
}

void SceneLoader::Switch(World& world, int buildIndex) {
    world.UnloadSceneObjects();
    // Set before the builder runs, so ActiveBuildIndex already gives the new scene during the
    // build.
    activeIndex_ = buildIndex;
    LogInfo("Scene {} \"{}\" loaded", buildIndex, scenes_[buildIndex].name);
    world.BeginBuild();
    scenes_[buildIndex].builder(world);
    world.EndBuild();
}

}  // namespace zr
