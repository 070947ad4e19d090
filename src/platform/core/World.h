#pragma once
// World: the running game. Owns the scene objects, the frame loop, time, input, routines,
// prefabs, scenes, layers and the engine services (systems).
//
// Sections: objects and destruction; building (deferred Awake); frame step; services.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerRegistry.h"
#include "platform/core/PrefabRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace zr {

class FrameProfile;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -------------------------------------------------------------------------
    // A new active object at the root of the scene (or under `parent`).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds a registered template. Null (and an error line) for an unknown name.
    GameObject* Instantiate(const std::string& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& prefab, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    // Destruction at the end of the frame, or at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // First object with that name, depth first over the roots (inactive included).
    GameObject* Find(const std::string& name) const;
    // Every component of type T in the world, in hierarchy order. The world keeps its
    // components listed by concrete type, so this costs the matches found, not the scene.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> typed;
        FindAll(typed, includeInactive);
        return typed;
    }
    // Same, into `out` (cleared first): a caller that keeps `out` allocates nothing.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        std::vector<Component*>& found = scratch_;
        found.clear();
        Gather<T>(includeInactive, found);
        SortInHierarchyOrder(found);
        out.clear();
        for (Component* c : found)
            out.push_back(GameObject::As<T>(*c));
    }
    // The first of them in hierarchy order, or null.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        std::vector<Component*>& found = scratch_;
        found.clear();
        Gather<T>(includeInactive, found);
        if (found.empty()) return nullptr;
        if (found.size() > 1) SortInHierarchyOrder(found);
        return GameObject::As<T>(*found.front());
    }

    // --- building ------------------------------------------------------------------------
    // Inside a build, components added to active objects wait; at the end of the outermost
    // build each gets Awake then OnEnable, in the order they were added.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // --- frame -----------------------------------------------------------------------------
    // Runs one frame of `realSeconds` with this input.
    void Step(float realSeconds, const InputFrame& input = {});
    Time time;
    const InputFrame& GetInput() const { return input_; }
    std::int64_t FrameCount() const { return time.frameCount; }

    // Asks the app to stop after this frame (Escape, the window's close button, tests).
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    // --- services --------------------------------------------------------------------------
    AssetLibrary assets;
    std::filesystem::path dataFolder;  // persistent data (save file, analytics, logs)
    PrefabRegistry prefabs;
    SceneLoader scenes;
    LayerRegistry layers;
    RoutineScheduler routines;

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    // The first system that is a T; the answer is remembered (systems are never removed).
    template <class T>
    T* FindSystem() const {
        const auto slot = static_cast<std::size_t>(TypeSlot<T>());
        if (slot < systemCache_.size() && systemCache_[slot]) {
            return static_cast<T*>(systemCache_[slot]);
        }
        for (const auto& s : systems_) {
            if (auto* match = dynamic_cast<T*>(s.get())) {
                if (slot >= systemCache_.size()) systemCache_.resize(slot + 1, nullptr);
                systemCache_[slot] = match;
                return match;
            }
        }
        return nullptr;
    }

    // Objects that survive scene loads are kept; every other root is destroyed.
    void UnloadSceneObjects();
    // Enabled components of active objects that have a per-frame hook.
    int RunningComponentCount() const { return runningCount_; }
    // Scene objects alive now (inactive ones included).
    int LiveObjectCount() const { return liveObjects_; }
    // Changes whenever an object is created, destroyed, re-parented or reordered, so that
    // services can keep what they derive from the hierarchy until it moves.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    void TouchHierarchy() { ++hierarchyVersion_; }
    // Changes whenever a component that overrides a physics hook is enabled: an object may
    // have started to hear physics notifications.
    std::uint64_t HearerVersion() const { return hearerVersion_; }

    // Optional frame-phase timing (--profile); null when off.
    FrameProfile* profile = nullptr;
    // False in a headless run that builds no pictures (no draw lists): work that only shows,
    // and that nothing in play reads back (particle motion), may be left out then.
    bool framesDrawn = true;

  private:
    friend class GameObject;
    friend class Component;
    template <class T>
    void Gather(bool includeInactive, std::vector<Component*>& found) const {
        if (tearingDown_) return;
        for (const std::vector<Component*>& list : byType_) {
            // One type per list: the first answers for all (remembered per type).
            if (list.empty() || !GameObject::As<T>(*list.front())) continue;
            for (Component* c : list) {
                if (c->destroyed_) continue;
                if (includeInactive || c->owner_->ActiveInHierarchy()) found.push_back(c);
            }
        }
    }
    // Depth first over the roots, an object's components in their order.
    void SortInHierarchyOrder(std::vector<Component*>& found) const;
    // Gives every object its depth-first number unless the hierarchy is as last numbered.
    void NumberHierarchy() const;
    void List(Component& component);
    void Unlist(Component& component);

    void AwakeAndEnable(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void RunPendingStarts();
    void ForEachRunning(void (Component::*hook)(), int walk);
    void ProcessDestroyQueue();
    void CompactRunning();
    std::unique_ptr<GameObject> Detach(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Per frame hook (FixedUpdate, Update, LateUpdate): the enabled components of active
    // objects that override it, in enable order. The frame walks only these.
    std::vector<Component*> running_[3];
    int holes_[3] = {0, 0, 0};
    int runningCount_ = 0;  // components in at least one walk
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> startScratch_, awakeScratch_;  // their kept swap partners
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    mutable std::vector<void*> systemCache_;       // by TypeSlot: the system FindSystem found
    std::vector<std::vector<Component*>> byType_;  // by the concrete type's TypeSlot
    mutable std::vector<Component*> scratch_;
    // SortInHierarchyOrder's work space, kept so that a sort allocates nothing in steady play.
    mutable std::vector<std::pair<std::uint64_t, Component*>> sortKeys_;
    mutable std::vector<const GameObject*> numberStack_;  // NumberHierarchy's
    mutable std::uint64_t numberedVersion_ = ~0ull;
    bool tearingDown_ = false;
    int liveObjects_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t hearerVersion_ = 0;
    InputFrame input_;
    float fixedAccumulator_ = 0.0f;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
};

}  // namespace zr
