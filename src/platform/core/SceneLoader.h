#pragma once
// Scenes by build index: registered builders, the active index, and loads that take effect at
// the end of the frame (at once) or after a few frames in the background with held activation.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zr {

class World;

using SceneBuilder = std::function<void(World& world)>;

// A background scene load. Progress climbs to 0.9 while loading; the scene is switched in at
// the end of the frame in which activation is allowed, and progress then reads 1.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

class SceneLoader {
  public:
    // Frames a background load takes to reach 0.9.
    static constexpr int kBackgroundLoadFrames = 3;

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool Contains(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    // The builder registered for that index; null when there is none.
    const SceneBuilder* Builder(int buildIndex) const;
    int ActiveBuildIndex() const { return activeIndex_; }
    std::string ActiveName() const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }

    // Replaces the current scene at the end of this frame. Unknown indices log an error.
    void Load(int buildIndex);
    // Starts a background load; the returned operation reports progress.
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);

    // End of frame: advances background loads and performs the due load (if any).
    void EndOfFrame(World& world);
    // Replaces the current scene now (start-up, tests).
    void LoadNow(World& world, int buildIndex);

  private:
    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    void Switch(World& world, int buildIndex);

    std::map<int, Scene> scenes_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> background_;
    int backgroundFrames_ = 0;
};

}  // namespace zr
