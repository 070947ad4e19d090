/*
 * Keeps a scene node's links, cached activity and component lifecycle in step while it is
 * activated, re-parented or destroyed. Activity flags are refreshed through the subtree before any
 * activation hook runs, so the first hook already reads settled flags. Hooks may change the tree
 * during a walk, hence the index loops and repeated state checks. Children are held twice, as
 * owning pointers here and as transforms in the parent's transform, and both lists must change
 * together.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace zr {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    ++world.liveObjects_;
}

GameObject::~GameObject() {
    --world_->liveObjects_;
    // Children go first so that none outlives its parent's transform.
    children_.clear();
    for (auto& c : components_)
        world_->Unlist(*c);
    components_.clear();
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = GetParent();
    const bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // Children already agree with our old state; only a change reaches them.
    if (active == activeInHierarchy_) return;
    // Stored before the loop, because each child works out its own state from this flag.
    activeInHierarchy_ = active;
    for (auto& child : children_)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent only the object's own flag flips; its state in the hierarchy stays
    // the same and no hooks run.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            // During a build, components not yet awoken are passed over here; Attach has queued
            // them in pendingAwake_.
            if (!world_->IsBuilding() || c.awoken_) world_->AwakeAndEnable(c);
        } else {
            world_->Disable(c);
            world_->routines.StopAllOf(c);
        }
        // A hook may have flipped our state; stop following a stale direction.
        if (ActiveInHierarchy() != nowActive) return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // A hook above may have switched this child off already (its own flag is then false
        // though its components still run): a deactivation still reaches them.
        if (child.activeSelf_ || !nowActive) child.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The back pointers are set before anything else, since the hooks that may run at the end of
    // this method reach the object, transform and world through them.
    added.owner_ = this;
    added.transform_ = &transform_;
    added.world_ = world_;
    // Most objects hold a few components: one allocation for them, not one per doubling.
    constexpr std::size_t kFirstRoom = 4;
    if (components_.empty()) components_.reserve(kFirstRoom);
    components_.push_back(std::move(component));
    world_->List(added);
    if (world_->IsBuilding()) {
        // Awake waits until later in a build. Outside one it runs at once, or not at all for now
        // if the object is inactive.
        world_->pendingAwake_.emplace_back(&added);
    } else if (ActiveInHierarchy()) {
        world_->AwakeAndEnable(added);
    }
}

GameObject* GameObject::GetParent() const {
    Transform* parent = transform_.Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == GetParent()) return;
    for (GameObject* node = parent; node; node = node->GetParent()) {
        // Moving A under its own grandchild C walks C, B, A, meets A and leaves everything as it
        // was.
        if (node == this) return;  // would make a cycle
    }
    const bool wasActive = ActiveInHierarchy();
    // The world pose is read while the old parent is still linked; after the move it would be
    // measured against the new one.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    // This local pointer owns the object until one of the branches below puts it in its new list.
    std::unique_ptr<GameObject> self = world_->Detach(*this);
    if (parent) {
        transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&transform_);
        parent->children_.push_back(std::move(self));
    } else {
        transform_.parent_ = nullptr;
        world_->roots_.push_back(std::move(self));
    }
    // Needs the new parent link in place, as the state is derived from the parent's.
    RefreshActiveInHierarchy();
    world_->TouchHierarchy();
    transform_.Changed();
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5. The lower
        // bound avoids dividing by a parent scale of zero.
        transform_.SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    const bool nowActive = ActiveInHierarchy();
    // Hooks come last, so they find the links and the pose in their final state.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::SetSiblingIndex(int index) {
    // Serves both lists of owning pointers and lists of raw ones: &*e yields the plain address for
    // either.
    auto reorder = [index](auto& list, auto* item) {
        auto it =
            std::find_if(list.begin(), list.end(), [item](const auto& e) { return &*e == item; });
        if (it == list.end()) return;
        auto moved = std::move(*it);
        list.erase(it);
        const int size = static_cast<int>(list.size());
        // The index counts places after the item was taken out: moving A to 2 in A B C D leaves B
        // C D, then gives B C A D. A negative or too large index means last.
        const int at = index < 0 || index > size ? size : index;
        list.insert(list.begin() + at, std::move(moved));
    };
    if (GameObject* parent = GetParent()) {
        reorder(parent->children_, this);
        reorder(parent->transform_.children_, &transform_);
    } else {
        reorder(world_->roots_, this);
    }
    world_->TouchHierarchy();
}

int GameObject::RootIndex() const {
    const auto& roots = world_->roots_;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

int GameObject::HierarchyOrder() const {
    world_->NumberHierarchy();
    return hierarchyOrder_;
}

void GameObject::HierarchyPath(std::vector<int>& path) const {
    path.clear();
    const GameObject* node = this;
    // Collected from the object upwards, then reversed. The second child of the first child of the
    // third root pushes 1, 0, 2 and ends as 2, 0, 1.
    for (; node->GetParent(); node = node->GetParent())
        path.push_back(node->GetTransform().GetSiblingIndex());
    path.push_back(node->RootIndex());
    std::reverse(path.begin(), path.end());
}

void GameObject::DontDestroyOnLoad() {
    if (GetParent()) SetParent(nullptr, true);
    survivesLoad_ = true;
}

// Runs in two passes around the children: own OnDisable calls, then the whole subtree's hooks,
// then own OnDestroy calls. By the time a parent's OnDestroy runs, component look-ups already skip
// everything its children held.
void GameObject::RunDestroyHooks() {
    const bool active = ActiveInHierarchy();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (active) world_->Disable(c);
        world_->routines.StopAllOf(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RunDestroyHooks();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        // Set before the hook, so a routine started from inside OnDestroy is refused. A component
        // that never awoke gets the mark but no OnDestroy.
        c.destroyed_ = true;
        if (c.awoken_) c.OnDestroy();
    }
}

// Recursion makes one call on the top object reach every child and component below it.
void GameObject::CutLifelines() {
    for (auto& child : children_)
        child->CutLifelines();
    for (auto& c : components_)
        c->CutLifeline();
    CutLifeline();
}

}  // namespace zr
