/*
 * Checks how a Pool hands out copies of a prefab, takes them back and grows when dry, and how
 * Pooling builds pools under its own object. Setup has to run first, as it creates the inactive
 * copies under a home object. GetItem then moves a copy from passiveItems to activeItems, and
 * PutItem or PutAll moves it back, inactive and under its home again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/TestWorld.h"
#include "tools/Pool.h"
#include "tools/Pooling.h"

namespace zr {
namespace {

class PoolTest : public ::testing::Test {
  protected:
    PoolTest() {
        // The pool finds its prefab by this name. The build callback adds nothing, since a bare
        // object is enough here.
        t.world.prefabs.Register("Bullet", [](GameObject&) {});
        pool.prefab = {"Bullet"};
    }
    Transform& Home() { return home.GetTransform(); }
    int Children() const { return home.GetTransform().ChildCount(); }
    GameObject* LastChild() const {
        const Transform& h = home.GetTransform();
        return &h.GetChild(h.ChildCount() - 1).GetGameObject();
    }

    test::TestWorld t;
    // Initialised from t, so t must stay declared above it.
    GameObject& home = t.world.CreateGameObject("pools");
    Pool pool;
};

TEST_F(PoolTest, RunningDryGrowsByIncrementAndHandsOutTheLastCreated) {
    pool.Setup(Home());
    // The preload amount is left at its default, which gives five copies.
    ASSERT_EQ(Children(), 5);
    for (Transform* child : Home().Children())
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(pool.GetItem(), nullptr);
    EXPECT_EQ(Children(), 5) << "five requests must not grow the pool";

    // The sixth request finds no passive copy, so five more are made and one of them is handed
    // out: 10 children, 6 active, 4 passive.
    GameObject* sixth = pool.GetItem();
    EXPECT_EQ(Children(), 10);
    EXPECT_EQ(sixth, LastChild());
    EXPECT_FALSE(sixth->ActiveSelf()) << "handed out inactive; the caller activates it";
    EXPECT_EQ(pool.activeItems.size(), 6u);
    EXPECT_EQ(pool.passiveItems.size(), 4u);
}

TEST_F(PoolTest, ReturnedCopyIsHandedOutNextAndPutAllTakesEverythingBack) {
    pool.Setup(Home());
    GameObject& elsewhere = t.world.CreateGameObject("scene");
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) {
        GameObject* item = pool.GetItem();
        // GetItem leaves the parent alone. Moving the copy away here lets the checks below see
        // that returning it restores the home parent.
        item->SetParent(&elsewhere);
        item->SetActive(true);
        out.push_back(item);
    }
    EXPECT_TRUE(pool.PutItem(*out[0]));
    EXPECT_FALSE(out[0]->ActiveSelf());
    EXPECT_EQ(out[0]->GetParent(), &home);
    // passiveItems works as a stack: the copy returned last goes out first.
    EXPECT_EQ(pool.GetItem(), out[0]);

    pool.PutAll();
    EXPECT_TRUE(pool.activeItems.empty());
    EXPECT_EQ(pool.passiveItems.size(), 5u);
    for (GameObject* item : out) {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(item->GetParent(), &home);
    }
    // Stowed in instance-id order, whatever the hashing: the copies handed out next, and the
    // children's order, are the same on every run and in its replays.
    for (std::size_t i = 2; i + 1 < pool.passiveItems.size(); ++i) {
        EXPECT_LT(pool.passiveItems[i]->GetInstanceID(), pool.passiveItems[i + 1]->GetInstanceID());
    }
}

TEST_F(PoolTest, ReturningAForeignOrTwiceReturnedObjectFailsAndChangesNothing) {
    pool.Setup(Home());
    // Carries the same name as the pool's copies but was not made by it, so a match by name would
    // wrongly accept it.
    GameObject& stranger = t.world.CreateGameObject("Bullet");
    t.log.Clear();
    EXPECT_FALSE(pool.PutItem(stranger));
    const auto lines = t.log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "object pool does not containBullet");
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.GetParent(), nullptr);
    EXPECT_EQ(pool.passiveItems.size(), 5u);

    GameObject* item = pool.GetItem();
    ASSERT_TRUE(pool.PutItem(*item));
    // The first return took the item out of the active set, so the second is refused like a
    // foreign object.
    EXPECT_FALSE(pool.PutItem(*item));
    EXPECT_EQ(pool.passiveItems.size(), 5u) << "a double return must not duplicate the copy";
}

TEST_F(PoolTest, DryPoolThatCannotGrowReturnsNullWithAnError) {
    // Neither increment can add a copy. The single preloaded one serves the first request, and the
    // second gets null plus one error.
    for (int increment : {0, -1}) {
        Pool fixed;
        fixed.prefab = {"Bullet"};
        fixed.PreloadAmount = 1;
        fixed.IncrementSize = increment;
        fixed.Setup(Home());
        EXPECT_NE(fixed.GetItem(), nullptr);
        t.log.Clear();
        EXPECT_EQ(fixed.GetItem(), nullptr) << increment;
        EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    }
}

TEST_F(PoolTest, CopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
    pool.PreloadAmount = 2;
    pool.Setup(Home());
    // The back of passiveItems is next in line, so GetItem meets the destroyed copy first and has
    // to pass over it.
    Ref<GameObject> top = pool.passiveItems.back();
    t.world.DestroyImmediate(*top);
    GameObject* item = pool.GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsAlive());
}

TEST_F(PoolTest, PoolingSetsUpRunTimeCopiesUnderItselfAndLeavesTheAssetsAlone) {
    auto bullets = std::make_shared<Pool>(pool);
    auto zombies = std::make_shared<Pool>();
    t.world.prefabs.Register("Zombie", [](GameObject&) {});
    zombies->prefab = {"Zombie"};
    zombies->PreloadAmount = 2;

    GameObject& host = t.world.CreateGameObject("Pooling");
    // PoolSettings is filled after AddComponent, so start-up has to wait for EndBuild or Pooling
    // would find no pools to set up.
    t.world.BeginBuild();
    auto& pooling = host.AddComponent<Pooling>();
    pooling.PoolSettings = {{"Bullets", {bullets}}, {"Zombies", {zombies}}};
    t.world.EndBuild();

    EXPECT_EQ(Pooling::Instance(), &pooling);
    const auto& groups = pooling.PoolSettings;
    // The shared pointer now leads to a copy made by Pooling, so run-time lists never reach the
    // pool passed in.
    EXPECT_NE(groups[0].PoolObjects[0], bullets);
    EXPECT_TRUE(bullets->passiveItems.empty()) << "the asset keeps no run-time state";
    EXPECT_EQ(groups[0].PoolObjects[0]->passiveItems.size(), 5u);
    EXPECT_EQ(groups[1].PoolObjects[0]->passiveItems.size(), 2u);
    // 5 bullets + 2 zombies, created in the order of the settings: children 0 to 4 are bullets, 5
    // and 6 zombies.
    ASSERT_EQ(host.GetTransform().ChildCount(), 7);
    EXPECT_EQ(host.GetTransform().GetChild(0).GetGameObject().GetName(), "Bullet");
    EXPECT_EQ(host.GetTransform().GetChild(6).GetGameObject().GetName(), "Zombie");
}

}  // namespace
}  // namespace zr
