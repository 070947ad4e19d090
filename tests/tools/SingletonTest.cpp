/*
 * Checks three ways of keeping one reachable instance of a component. With Singleton the first
 * instance stays and a later one removes just itself; with PersistentSingleton the later one's
 * object goes too, and the first survives scene loads. OptionsHolderManager instead lets the
 * newest instance take over. The duplicates are claimed or rejected while being added, but leave
 * the world by the end of the next frame.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "tools/OptionsHolderManager.h"
#include "tools/PersistentSingleton.h"
#include "tools/Singleton.h"

namespace zr {
namespace {

class Registry : public Singleton<Registry> {
  public:
    // Counted over every Registry, destroyed ones included.
    static inline int enables = 0;
    static inline int updates = 0;
    // Counted per instance, unlike the statics, to tell which one was initialised.
    int initialized = 0;
    void Initialize() override { ++initialized; }
    void OnEnable() override { ++enables; }
    void Update() override { ++updates; }
};

class Shell : public PersistentSingleton<Shell> {};

TEST(Singleton, SecondInstanceRemovesOnlyItselfAndNeverRuns) {
    test::TestWorld t;
    // The counters are static and outlive a test, so each test that reads them starts by clearing
    // them.
    Registry::enables = Registry::updates = 0;
    auto& first = t.world.CreateGameObject("first").AddComponent<Registry>();
    GameObject& host = t.world.CreateGameObject("second");
    Ref<Registry> second = &host.AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), &first);
    // The duplicate is turned down during AddComponent: it still exists here, yet Initialize was
    // not called. The step below then removes it.
    EXPECT_EQ(second->initialized, 0);
    t.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(host.IsAlive()) << "the duplicate's object stays";
    EXPECT_EQ(first.initialized, 1);
    EXPECT_EQ(Registry::enables, 1);
    EXPECT_EQ(Registry::updates, 1);

    // A destroyed instance counts as absent: the next one takes over.
    t.world.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(Registry::Instance(), nullptr);
    // The object that carried the rejected duplicate can hold the new instance, which is
    // initialised normally.
    auto& third = host.AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), &third);
    EXPECT_EQ(third.initialized, 1);
}

TEST(Singleton, DuplicateMadeDuringASceneLoadDoesNotRunAFrame) {
    test::TestWorld t;
    t.world.scenes.Register(1, "Game", [](World& world) {
        world.CreateGameObject("a").AddComponent<Registry>();
        world.CreateGameObject("b").AddComponent<Registry>();
    });
    Registry::enables = Registry::updates = 0;
    // Both instances are made within one load, before any frame runs, so the second must be
    // stopped before its first OnEnable and Update.
    t.world.scenes.LoadNow(t.world, 1);
    t.Step();
    EXPECT_EQ(t.world.FindAll<Registry>(true).size(), 1u);
    EXPECT_EQ(Registry::enables, 1);
    EXPECT_EQ(Registry::updates, 1);
}

TEST(PersistentSingleton, FirstSurvivesLoadsAndLaterOnesTakeTheirObjectWithThem) {
    test::TestWorld t;
    t.world.scenes.Register(
        0, "Loading", [](World& world) { world.CreateGameObject("shell").AddComponent<Shell>(); });
    t.world.scenes.LoadNow(t.world, 0);
    Shell* first = Shell::Instance();
    ASSERT_NE(first, nullptr);
    // Loading the same scene again builds a second shell while the first is still alive. The step
    // lets its removal finish before counting.
    t.world.scenes.LoadNow(t.world, 0);
    t.Step();
    EXPECT_EQ(Shell::Instance(), first);
    EXPECT_EQ(t.world.FindAll<Shell>(true).size(), 1u);
    EXPECT_TRUE(first->GetGameObject().SurvivesSceneLoad());
}

TEST(OptionsHolderManager, LastCreatedWinsAndADestroyedOneReadsNull) {
    test::TestWorld t;
    t.world.CreateGameObject("a").AddComponent<OptionsHolderManager>();
    GameObject& b = t.world.CreateGameObject("b");
    auto& second = b.AddComponent<OptionsHolderManager>();
    EXPECT_EQ(OptionsHolderManager::Instance, &second);
    t.world.DestroyImmediate(b);
    // Instance does not fall back to the manager on "a", although that one still exists.
    EXPECT_FALSE(OptionsHolderManager::Instance);
}

}  // namespace
}  // namespace zr
