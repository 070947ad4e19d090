#pragma once
// GameObject: a node of the scene graph. It owns its transform, its components and its
// children; a scene owns its root objects. Create objects through World or Instantiate.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeSlot.h"

namespace zr {

class World;

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Layer number 0..31 (names in the world's layer registry).
    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date on every activation and re-parenting, so reading it costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs OnDisable below this object and stops their routines.
    void SetActive(bool active);

    // Adds a component; its Awake and OnEnable run now when the object is active
    // (or when the object's build finishes, inside Instantiate and scene builders).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.typeSlot_ = TypeSlot<T>();
        added.frameHooks_ = FrameHooksOf<T>();
        Attach(std::move(component));
        return added;
    }

    // Look-ups in hierarchy order: own components first, then children depth first.
    // Matching is as by dynamic_cast, so interfaces work; each answer per concrete type is
    // remembered, so repeated look-ups compare no type names. Destroyed components are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* match = As<T>(*c)) return match;
        }
        return nullptr;
    }
    // The component as a T, or null.
    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return &component;
        } else {
            return Matches<T>(component) ? Cast<T>(component) : nullptr;
        }
    }

  private:
    template <class T>
    static bool Matches(Component& component) {
        auto& table = TypeMatchTable<T>();
        const auto slot = static_cast<std::size_t>(component.typeSlot_);
        if (slot >= table.size()) return dynamic_cast<T*>(&component) != nullptr;
        if (table[slot] == 0) table[slot] = dynamic_cast<T*>(&component) != nullptr ? 2 : 1;
        return table[slot] == 2;
    }
    // Only for a component known to be a T.
    template <class T>
    static T* Cast(Component& component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(&component);
        } else {
            return dynamic_cast<T*>(&component);
        }
    }

  public:
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectBelow(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &transform_; node; node = node->Parent()) {
            if (T* found = node->GetGameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Hierarchy (see Transform for the pose-keeping rule).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* GetParent() const;
    void SetSiblingIndex(int index);
    int RootIndex() const;
    // The object's address in the scene: its root's index, then sibling indices down to it.
    // Lexicographic order of these is depth-first order. Reuses path's capacity.
    void HierarchyPath(std::vector<int>& path) const;
    // The object's place in a depth-first walk over the roots: sorting by it is sorting by
    // HierarchyPath. Numbered again, all at once, the first time it is asked after the
    // hierarchy moved.
    int HierarchyOrder() const;

    // Kept alive across scene loads (root objects only; the object is moved to the root).
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return survivesLoad_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

  private:
    friend class World;
    friend class Component;
    // A hook named in T with the base's type is the base's own (T does not override it).
    template <class T>
    static constexpr unsigned char FrameHooksOf() {
        using Hook = void (Component::*)();
        using Touch = void (Component::*)(Collider&);
        using Hit = void (Component::*)(const Collision&);
        const bool physics = !std::is_same_v<decltype(&T::OnTriggerEnter), Touch> ||
                             !std::is_same_v<decltype(&T::OnTriggerStay), Touch> ||
                             !std::is_same_v<decltype(&T::OnTriggerExit), Touch> ||
                             !std::is_same_v<decltype(&T::OnCollisionEnter), Hit>;
        return (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : 1) |
               (std::is_same_v<decltype(&T::Update), Hook> ? 0 : 2) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : 4) | (physics ? 8 : 0);
    }
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void RefreshActiveInHierarchy();
    void RunDestroyHooks();
    void CutLifelines();
    template <class T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* match = As<T>(*c)) found.push_back(match);
        }
    }
    template <class T>
    void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        CollectOwn(found);
        for (const Transform* child : transform_.Children()) {
            child->GetGameObject().CollectBelow(found, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;  // same order as transform_.children_
    int layer_ = 0;
    mutable int hierarchyOrder_ = 0;  // see HierarchyOrder; numbered by the world
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    bool destroyRequested_ = false;
};

}  // namespace zr
