/*
 * Checks the order in which a world delivers component hooks while objects are added, stepped,
 * deactivated, instantiated, destroyed and carried across scene loads. The hook cases attach
 * Recorder components that append to one journal owned by the test, advance a TestWorld with Step,
 * and compare the whole journal with the expected sequence, so a missing, extra or reordered hook
 * fails. Clearing the journal between phases limits each comparison to what happened since. The
 * last three cases use no journal and look at background scene loading, child destruction and
 * component look-up instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace zr {
namespace {

// Records every hook it receives into a shared journal as "<name>.<Hook>".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    // Held by reference, so the vector must outlive every recorder, including those still alive
    // when the world is torn down.
    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderFromAddToDestroy) {
    Journal journal;  // outlives the world, whose teardown still reports hooks
    test::TestWorld t;
    GameObject& object = t.world.CreateGameObject("a");
    object.AddComponent<Recorder>(journal, "a");
    // On an active object, Awake and OnEnable run inside AddComponent itself; Start waits for the
    // next step.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    t.Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Destroy only queues the object: the next step still gives it a full Update and LateUpdate
    // before OnDisable and OnDestroy.
    t.world.Destroy(object);
    t.Step();
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    journal.clear();
    t.Step();
    EXPECT_TRUE(journal.empty());
}

// Only components with a per-frame hook are walked each frame; the others still get Start, and
// the walked ones keep their enable order.
TEST(Lifecycle, FrameWalksOnlyComponentsWithFrameHooks) {
    // Overrides Start alone, so it must be left out of the running count and yet be started in its
    // place between the two recorders.
    class Starter : public Component {
      public:
        explicit Starter(Journal& journal) : journal_(journal) {}
        void Start() override { journal_.push_back("b.Start"); }

      private:
        Journal& journal_;
    };
    Journal journal;
    test::TestWorld t;
    // Taken as a baseline, so the difference of 2 below counts just the two recorders whatever the
    // world already held.
    const int before = t.world.RunningComponentCount();
    GameObject& object = t.world.CreateGameObject("o");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<Starter>(journal);
    object.AddComponent<Recorder>(journal, "c");
    EXPECT_EQ(t.world.RunningComponentCount() - before, 2);
    journal.clear();
    t.Step();
    // Each phase finishes for all components before the next one begins, and b drops out after its
    // Start without disturbing the order of a and c.
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "c.Start", "a.Update", "c.Update",
                                "a.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    Journal journal;  // outlives the world, whose teardown still reports hooks
    test::TestWorld t;
    GameObject& parent = t.world.CreateGameObject("parent");
    GameObject& child = t.world.CreateGameObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    t.Step();
    journal.clear();

    parent.SetActive(false);
    // The child hears of its parent's deactivation inside SetActive, before any step.
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    // The child's own flag is left alone and only the state derived from its ancestors turns
    // false, which is how reactivating the parent can bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    t.Step();
    EXPECT_EQ(journal, (Journal{"child.OnDisable"})) << "no Update while inactive";

    journal.clear();
    parent.SetActive(true);
    t.Step();
    EXPECT_EQ(journal, (Journal{"child.OnEnable", "child.Update", "child.LateUpdate"}))
        << "Start runs only once";
}

TEST(Lifecycle, ComponentsOfInactiveObjectsAwakeWhenFirstActivated) {
    Journal journal;  // outlives the world, whose teardown still reports hooks
    test::TestWorld t;
    GameObject& object = t.world.CreateGameObject("a");
    // Must come before AddComponent, which on an active object would run Awake at once.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    EXPECT_TRUE(journal.empty());
    // Disabling the component before it has awoken separates two hooks that otherwise arrive
    // together: activation brings Awake, and OnEnable is held back until SetEnabled(true).
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake"})) << "a disabled component awakes but is not enabled";
    recorder.SetEnabled(true);
    t.Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InstantiateAwakesTheWholeTreeAfterItIsBuilt) {
    Journal journal;  // outlives the world, whose teardown still reports hooks
    test::TestWorld t;
    // No real child count is -1, so this value surviving would show that Awake never ran.
    int childrenSeenInAwake = -1;
    class CountsChildren : public Component {
      public:
        explicit CountsChildren(int& seen) : seen_(seen) {}
        void Awake() override { seen_ = GetTransform().ChildCount(); }

      private:
        int& seen_;
    };
    t.world.prefabs.Register("Zombie", [&](GameObject& root) {
        // Added before the bone exists, so a count of 1 proves that Awake was held back until the
        // builder had returned; an immediate Awake would have seen 0 children.
        root.AddComponent<CountsChildren>(childrenSeenInAwake);
        root.AddComponent<Recorder>(journal, "root");
        GameObject& bone = t.world.CreateGameObject("Hip", &root);
        bone.AddComponent<Recorder>(journal, "hip");
    });
    GameObject* zombie = t.world.Instantiate("Zombie", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(childrenSeenInAwake, 1);
    // Hooks are paired per component, root before child: the root's OnEnable comes before the
    // hip's Awake, not after every Awake in the tree.
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "hip.Awake", "hip.OnEnable"}));
    EXPECT_EQ(zombie->GetTransform().Position(), glm::vec3(1, 2, 3));

    // An unknown prefab name gives null and an error line that contains the name, rather than an
    // empty object.
    EXPECT_EQ(t.world.Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Nothing"));
}

TEST(Lifecycle, SceneLoadKeepsOnlySurvivors) {
    Journal journal;  // outlives the world, whose teardown still reports hooks
    test::TestWorld t;
    t.world.scenes.Register(0, "First", [&](World& w) {
        w.CreateGameObject("scenery").AddComponent<Recorder>(journal, "scenery");
        GameObject& shell = w.CreateGameObject("shell");
        shell.AddComponent<Recorder>(journal, "shell");
        shell.DontDestroyOnLoad();
    });
    t.world.scenes.Register(1, "Second", [&](World& w) {
        w.CreateGameObject("level").AddComponent<Recorder>(journal, "level");
    });
    // LoadNow builds the scene without waiting for a frame. The step then gets Start out of the
    // way, so the journal cleared below will hold only per-frame and teardown hooks.
    t.world.scenes.LoadNow(t.world, 0);
    t.Step();
    journal.clear();

    // Load just files a request, so the active index stays 0 until the step has run its frame.
    t.world.scenes.Load(1);
    EXPECT_EQ(t.world.scenes.ActiveBuildIndex(), 0) << "loads wait for the end of the frame";
    t.Step();
    EXPECT_EQ(t.world.scenes.ActiveBuildIndex(), 1);
    EXPECT_NE(t.world.Find("shell"), nullptr);
    EXPECT_EQ(t.world.Find("scenery"), nullptr);
    ASSERT_NE(t.world.Find("level"), nullptr);
    // The old scene finishes its frame, then the scenery is torn down, and only then is the new
    // scene built. The shell shows no OnDisable or OnDestroy because it survives, and the level
    // shows no Start because it is created after this frame's updates.
    const Journal expected{"scenery.Update",   "shell.Update",      "scenery.LateUpdate",
                           "shell.LateUpdate", "scenery.OnDisable", "scenery.OnDestroy",
                           "level.Awake",      "level.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    test::TestWorld t;
    t.world.scenes.Register(0, "Loading", [](World&) {});
    t.world.scenes.Register(1, "Game", [](World& w) { w.CreateGameObject("game"); });
    t.world.scenes.LoadNow(t.world, 0);
    auto operation = t.world.scenes.LoadAsync(1);
    operation->allowSceneActivation = false;
    // Running five frames past the nominal load time shows that 0.9 is a hold and not a load still
    // in progress.
    t.Step(SceneLoader::kBackgroundLoadFrames + 5);
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(t.world.Find("game"), nullptr);
    operation->allowSceneActivation = true;
    t.Step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_NE(t.world.Find("game"), nullptr);
}

TEST(Lifecycle, DestroyImmediateDuringIterationOfChildrenRemovesEveryChild) {
    test::TestWorld t;
    GameObject& parent = t.world.CreateGameObject("parent");
    for (int i = 0; i < 5; ++i)
        t.world.CreateGameObject("c" + std::to_string(i), &parent);
    Transform& transform = parent.GetTransform();
    // Ends only because DestroyImmediate detaches the child before it returns; with a deferred
    // destroy the count would stay at 5 and the loop would never finish. Taking the last child
    // visits indices 4, 3, 2, 1, 0.
    while (transform.ChildCount() > 0) {
        t.world.DestroyImmediate(transform.GetChild(transform.ChildCount() - 1).GetGameObject());
    }
    EXPECT_EQ(transform.ChildCount(), 0);
}

TEST(Lifecycle, FindsComponentsInHierarchyOrderIncludingInactiveOnRequest) {
    struct Tag : Component {
        explicit Tag(int id) : id(id) {}
        int id;
    };
    test::TestWorld t;
    GameObject& root = t.world.CreateGameObject("root");
    GameObject& a = t.world.CreateGameObject("a", &root);
    GameObject& a1 = t.world.CreateGameObject("a1", &a);
    GameObject& b = t.world.CreateGameObject("b", &root);
    // The ids number the nodes depth first, so hierarchy order reads as 0, 1, 2, 3.
    root.AddComponent<Tag>(0);
    a.AddComponent<Tag>(1);
    a1.AddComponent<Tag>(2);
    b.AddComponent<Tag>(3);
    // Takes a1 out as well, since it sits below a; the default look-up therefore loses both 1 and
    // 2.
    a.SetActive(false);

    auto ids = [](const std::vector<Tag*>& tags) {
        std::vector<int> out;
        for (Tag* tag : tags)
            out.push_back(tag->id);
        return out;
    };
    EXPECT_EQ(ids(root.GetComponentsInChildren<Tag>(true)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Tag>()), (std::vector<int>{0, 3}));
    EXPECT_EQ(root.GetComponentInChildren<Component>()->GetGameObject().GetName(), "root");
    // The upward search starts at the object itself, so a1's own tag wins over the one on its
    // parent, even though a1 is inactive in the hierarchy here.
    EXPECT_EQ(a1.GetComponentInParent<Tag>()->id, 2);
}

}  // namespace
}  // namespace zr
