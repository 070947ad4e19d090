/*
 * Runs the life of scene objects and their components, from creation through Awake, enable, Start
 * and the frame hooks to destruction. Step drives a frame: pending starts, fixed steps, updates,
 * routines, late updates, rendering, then queued destruction. Enabling a component enters it in
 * the list of each frame hook it has, and disabling leaves a null there until the frame's end.
 * Work queues are swapped out before they are run, because the hooks they call may add to them.
 * Destruction runs hooks first, then cuts lifelines, then frees the memory.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/FrameProfile.h"
#include "platform/log/Log.h"

namespace zr {

World::World() = default;

World::~World() {
    tearingDown_ = true;  // the roots leave the scene first: searches find nothing from here
    routines.Clear();
    // Objects before systems: components unregister from services as they go.
    auto roots = std::move(roots_);
    // Every tree gets its destroy hooks before any lifeline is cut or object freed, so a hook in
    // one tree can still reach objects in another.
    for (auto& root : roots)
        root->RunDestroyHooks();
    for (auto& root : roots)
        root->CutLifelines();
    roots.clear();
    // Cleared a second time for routines started by the hooks above.
    routines.Clear();
    for (auto& walk : running_)
        walk.clear();
    // Systems go last, since components may still call them while being destroyed; the cache holds
    // raw pointers into this list.
    systems_.clear();
    systemCache_.clear();
}

// --- objects ---------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // The reference stays good when the unique_ptr is moved into a list below, as the object
    // itself does not move.
    GameObject& created = *object;
    if (parent) {
        // Room for a few children at the first: a built tree grows each list once, not by
        // doubling from one.
        constexpr std::size_t kFirstRoom = 4;
        if (parent->children_.empty()) {
            parent->children_.reserve(kFirstRoom);
            parent->transform_.children_.reserve(kFirstRoom);
        }
        // The parent's two child lists run in parallel: children_ owns the objects, the
        // transform's list holds plain pointers in the same order. Detach has to take an object
        // out of both.
        created.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&created.transform_);
        parent->children_.push_back(std::move(object));
        created.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(std::move(object));
    }
    ++hierarchyVersion_;
    return created;
}

namespace {

// Builds template `prefab` under `parent`; `place` poses the new root before the template fills
// it in, so the template's own parts are laid out where the root already stands.
template <class Place>
GameObject* BuildPrefab(World& world, const std::string& prefab, GameObject* parent, Place place) {
    // An unknown name returns before BeginBuild, so the build depth stays balanced.
    const PrefabFactory* factory = world.prefabs.Find(prefab);
    if (!factory) {
        LogError("Instantiate: no template named \"{}\"", prefab);
        return nullptr;
    }
    // Builds nest. If a template instantiates another, the depth goes to 2, the inner EndBuild
    // brings it to 1 and wakes nothing, and the outer one wakes the components of both.
    world.BeginBuild();
    GameObject& root = world.CreateGameObject(prefab, parent);
    place(root);
    (*factory)(root);
    world.EndBuild();
    return &root;
}

}  // namespace

GameObject* World::Instantiate(const std::string& prefab, GameObject* parent) {
    return BuildPrefab(*this, prefab, parent, [](GameObject&) {});
}

GameObject* World::Instantiate(const std::string& prefab, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    return BuildPrefab(*this, prefab, parent, [&](GameObject& root) {
        // The pose is in world space even when a parent is given.
        root.GetTransform().SetPositionAndRotation(position, rotation);
    });
}

// Only queues the object; the flag turns repeated requests into no-ops. The queue holds Refs,
// which ProcessDestroyQueue tests for null before use, as an object may be gone before its turn.
void World::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    destroyComponents_.emplace_back(&component);
}

// Takes the object out of the scene and hands its ownership to the caller, without running hooks.
// Returns null for a root no longer in roots_, as during teardown, when the list has already been
// moved out.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    ++hierarchyVersion_;
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.GetParent()) {
        auto& list = parent->children_;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& c) { return c.get() == &object; });
        owned = std::move(*it);
        list.erase(it);
        auto& transforms = parent->transform_.children_;
        transforms.erase(std::find(transforms.begin(), transforms.end(), &object.transform_));
    } else {
        auto it = std::find_if(roots_.begin(), roots_.end(),
                               [&](const auto& r) { return r.get() == &object; });
        if (it == roots_.end()) return nullptr;
        owned = std::move(*it);
        roots_.erase(it);
    }
    return owned;
}

void World::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive()) return;
    object.RunDestroyHooks();
    object.CutLifelines();
    // Detach after the hooks: they may still look at the hierarchy.
    std::unique_ptr<GameObject> owned = Detach(object);
    // Frees the object together with the children it still owns.
    owned.reset();
}

// Runs the steps in the reverse order of coming to life: disable, stop routines, OnDestroy, then
// removal from the type list and from the owner.
void World::DestroyImmediate(Component& component) {
    if (component.destroyed_) return;
    GameObject& owner = component.GetGameObject();
    if (owner.ActiveInHierarchy()) Disable(component);
    routines.StopAllOf(component);
    // Set before OnDestroy, so that a hook destroying the same component again returns at the top.
    component.destroyed_ = true;
    // OnDestroy pairs with Awake: a component that never awoke gets neither.
    if (component.awoken_) component.OnDestroy();
    component.CutLifeline();
    Unlist(component);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    // Erasing frees the component, so the reference must not be used after this.
    if (it != list.end()) list.erase(it);
}

void World::List(Component& component) {
    const auto slot = static_cast<std::size_t>(component.typeSlot_);
    if (slot >= byType_.size()) byType_.resize(slot + 1);
    // Remembering its place lets Unlist remove the component without a search.
    component.typeIndex_ = static_cast<int>(byType_[slot].size());
    byType_[slot].push_back(&component);
}

// Fills the gap with the last entry: removing B from A B C D leaves A D C. The lists therefore
// keep no order, which is why searches sort their matches.
void World::Unlist(Component& component) {
    const int index = component.typeIndex_;
    if (index < 0) return;
    auto& list = byType_[static_cast<std::size_t>(component.typeSlot_)];
    list[static_cast<std::size_t>(index)] = list.back();
    list[static_cast<std::size_t>(index)]->typeIndex_ = index;
    list.pop_back();
    // Must come after the index update above, which writes to this same component when it is the
    // last in the list.
    component.typeIndex_ = -1;
}

// Numbers objects in depth-first order: a root with children A and B, where A has a child A1,
// gives root 0, A 1, A1 2, B 3. The numbers hold until hierarchyVersion_ changes, so repeated
// searches in a still scene skip the walk.
void World::NumberHierarchy() const {
    if (numberedVersion_ == hierarchyVersion_) return;
    numberedVersion_ = hierarchyVersion_;
    // Depth first without recursion: children pushed last to first pop first to last.
    std::vector<const GameObject*>& stack = numberStack_;
    stack.clear();
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
        stack.push_back(root->get());
    int next = 0;
    while (!stack.empty()) {
        const GameObject* node = stack.back();
        stack.pop_back();
        node->hierarchyOrder_ = next++;
        for (auto child = node->children_.rbegin(); child != node->children_.rend(); ++child)
            stack.push_back(child->get());
    }
}

void World::SortInHierarchyOrder(std::vector<Component*>& found) const {
    if (found.size() < 2) return;
    // An object's own components come before its children, whose numbers are all higher.
    NumberHierarchy();
    std::vector<std::pair<std::uint64_t, Component*>>& keys = sortKeys_;
    keys.clear();
    for (Component* c : found) {
        const GameObject* node = c->owner_;
        const auto& own = node->components_;
        std::uint64_t place = 0;
        while (place < own.size() && own[place].get() != c)
            ++place;
        // The object's number fills the high 32 bits and the component's place the low ones, so
        // component 2 of object 3 sorts after component 1 of object 3 and before component 0 of
        // object 4.
        keys.emplace_back((static_cast<std::uint64_t>(node->hierarchyOrder_) << 32) | place, c);
    }
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keys.size(); ++i)
        found[i] = keys[i].second;
}

GameObject* World::Find(const std::string& name) const {
    // A std::function because a plain lambda cannot call itself by name.
    std::function<GameObject*(GameObject&)> search = [&](GameObject& node) -> GameObject* {
        if (node.GetName() == name) return &node;
        for (auto& child : node.children_) {
            if (GameObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    for (const auto& root : roots_) {
        if (GameObject* found = search(*root)) return found;
    }
    return nullptr;
}

void World::UnloadSceneObjects() {
    // Gathered first, since Detach erases from roots_ and would upset a loop over it. Only the
    // flag on the root counts; its children go or stay with it.
    std::vector<GameObject*> doomed;
    for (const auto& root : roots_) {
        if (!root->survivesLoad_) doomed.push_back(root.get());
    }
    for (GameObject* root : doomed)
        root->RunDestroyHooks();
    for (GameObject* root : doomed) {
        root->CutLifelines();
        Detach(*root).reset();
    }
}

// --- building --------------------------------------------------------------------------------

void World::EndBuild() {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ > 0) return;
    // Loops because an Awake or OnEnable may leave more components waiting.
    while (!pendingAwake_.empty()) {
        // Swapped with a kept buffer (taken out: the calls may build and end here again).
        std::vector<Ref<Component>> pending = std::move(awakeScratch_);
        pending.swap(pendingAwake_);
        for (const auto& ref : pending) {
            Component* c = ref.Get();
            // Checked again at its turn, as an earlier component's Awake may have destroyed or
            // deactivated this one.
            if (c && !c->destroyed_ && c->GetGameObject().ActiveInHierarchy()) {
                AwakeAndEnable(*c);
            }
        }
        // Clearing keeps the capacity, so the buffer handed back serves the next build without a
        // new allocation.
        pending.clear();
        awakeScratch_ = std::move(pending);
    }
}

void World::AwakeAndEnable(Component& component) {
    if (!component.awoken_) {
        // Set before the call, so that re-entry from inside Awake cannot run it twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Awake may have disabled or destroyed the component or deactivated its object, so all three
    // are tested afterwards.
    if (component.enabled_ && !component.destroyed_ &&
        component.GetGameObject().ActiveInHierarchy()) {
        Enable(component);
    }
}

void World::Enable(Component& component) {
    if (component.enableCalled_) return;
    component.enableCalled_ = true;
    if (component.frameHooks_ & 7) ++runningCount_;
    if (component.HearsPhysics()) ++hearerVersion_;
    for (int walk = 0; walk < 3; ++walk) {
        // Bit 0 stands for FixedUpdate, bit 1 for Update and bit 2 for LateUpdate; a value of 5
        // enters the first and third lists.
        if (!(component.frameHooks_ & (1 << walk))) continue;
        component.hookSlot_[walk] = static_cast<int>(running_[walk].size());
        running_[walk].push_back(&component);
    }
    // A component disabled before its Start is skipped in RunPendingStarts and queued again here
    // on the next enable. A double entry does no harm, as started_ lets only one through.
    if (!component.started_) pendingStart_.emplace_back(&component);
    // Called last, so a hook that disables its own component finds the bookkeeping complete.
    component.OnEnable();
}

void World::Disable(Component& component) {
    if (!component.enableCalled_) return;
    component.enableCalled_ = false;
    if (component.frameHooks_ & 7) --runningCount_;
    for (int walk = 0; walk < 3; ++walk) {
        int& slot = component.hookSlot_[walk];
        if (slot < 0) continue;
        // Nulled instead of erased: the list may be in the middle of a walk, and the other
        // components' slots are indexes into it.
        running_[walk][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_[walk];
    }
    component.OnDisable();
}

// --- frame -----------------------------------------------------------------------------------

void World::RunPendingStarts() {
    // A Start may enable further components; the loop starts those in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> pending = std::move(startScratch_);  // as in EndBuild
        pending.swap(pendingStart_);
        for (const auto& ref : pending) {
            Component* c = ref.Get();
            if (c && !c->started_ && c->enableCalled_) {
                c->started_ = true;
                c->Start();
            }
        }
        pending.clear();
        startScratch_ = std::move(pending);
    }
}

void World::ForEachRunning(void (Component::*hook)(), int walk) {
    // Components enabled during the walk wait for the next frame.
    const std::vector<Component*>& list = running_[walk];
    // The count is fixed up front, and entries are read by index because a hook that enables a
    // component can make the vector reallocate.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Null marks a component disabled since the last compaction. One enabled in mid-frame is
        // already listed but stays silent until RunPendingStarts has reached it.
        if (c && c->started_) (c->*hook)();
    }
}

void World::Step(float realSeconds, const InputFrame& input) {
    time.BeginFrame(realSeconds);
    input_ = input;
    if (input.quitRequested) quitRequested_ = true;
    const auto mark = [this](FramePhase phase) {
        if (profile) profile->Mark(phase);
    };

    RunPendingStarts();
    fixedAccumulator_ += time.deltaTime;
    const float frameDelta = time.deltaTime;
    int steps = 0;
    constexpr int kMaxFixedStepsPerFrame = 8;
    // With a fixed step of 0.02, a deltaTime of 0.05 runs two steps and carries 0.01 over. The
    // small tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        time.inFixedStep = true;
        // Hooks read the same deltaTime field in both kinds of update, so it holds the step length
        // here and is put back before anything else runs.
        time.deltaTime = time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        ForEachRunning(&Component::FixedUpdate, 0);
        // By index: a hook may add a system (a trigger callback making the first tween).
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep();
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
        RunPendingStarts();
    }
    // Drops the backlog at the limit, so that one long frame does not load the next ones with
    // catch-up steps: a deltaTime of 0.5 at 0.02 asks for 25 steps, runs 8 and forgets the rest.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;
    mark(FramePhase::FixedSteps);

    ForEachRunning(&Component::Update, 1);
    mark(FramePhase::Update);
    routines.Tick(time);
    mark(FramePhase::Routines);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->AfterRoutines();
        mark(systems_[i]->AfterRoutinesPhase());
    }
    ForEachRunning(&Component::LateUpdate, 2);
    mark(FramePhase::LateUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();

    // Comes after Render, so objects queued during the frame are still there when it is drawn.
    ProcessDestroyQueue();
    scenes.EndOfFrame(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
    // Slots may be moved only here, when no walk over the lists is under way.
    CompactRunning();
    mark(FramePhase::EndOfFrame);
}

void World::ProcessDestroyQueue() {
    // Repeats until both queues are empty, because destroy hooks may queue more. Each pass takes
    // components before objects.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const auto& ref : components) {
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
        }
    }
}

// Closes the gaps while keeping enable order: A, null, B, null, C becomes A, B, C with slots 0, 1,
// 2. The write position never passes the read position, so it works in place.
void World::CompactRunning() {
    for (int walk = 0; walk < 3; ++walk) {
        if (holes_[walk] == 0) continue;
        std::vector<Component*>& list = running_[walk];
        std::size_t write = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->hookSlot_[walk] = static_cast<int>(write);
            list[write++] = c;
        }
        list.resize(write);
        holes_[walk] = 0;
    }
}

}  // namespace zr
