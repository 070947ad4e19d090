/*
 * Tests how component subscriptions to the static bus lists follow enabling, scene reloads and
 * destruction. The listeners count calls in static members, which can still be read once the
 * component is gone. The fixture zeroes the counters and empties the bus, since both outlast a
 * single test.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr {
namespace {

// Follows the game's convention: handlers on when enabled, off when disabled.
class MoneyListener : public Component {
  public:
    static inline int calls = 0;
    static inline int lastCaller = 0;
    void OnEnable() override { BusSystem::OnAddMoneys.Subscribe(this, &MoneyListener::AddMoneys); }
    void OnDisable() override {
        BusSystem::OnAddMoneys.Unsubscribe(this, &MoneyListener::AddMoneys);
    }
    void AddMoneys(std::int32_t) {
        ++calls;
        lastCaller = GetInstanceID();
    }
};

// Forgets to unsubscribe: the list must still never call it once it is destroyed.
class CarelessListener : public Component {
  public:
    static inline int calls = 0;
    void Awake() override { BusSystem::OnGetCombo.Subscribe(this, &CarelessListener::GetCombo); }
    void GetCombo() { ++calls; }
};

class BusSubscriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BusSystem::ClearAll();
        MoneyListener::calls = 0;
        CarelessListener::calls = 0;
    }
    void TearDown() override { BusSystem::ClearAll(); }
    test::TestWorld t;
};

TEST_F(BusSubscriptionTest, EnableDisableEnableLeavesOneEntry) {
    GameObject& object = t.world.CreateGameObject("economy");
    auto& listener = object.AddComponent<MoneyListener>();
    // One off-and-on round through the component, then one through its object. A missed
    // unsubscribe would leave extra entries, and one raise would then call the handler more than
    // once.
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(BusSystem::OnAddMoneys.Count(), 1);
    BusSystem::CallAddMoneys(10);
    EXPECT_EQ(MoneyListener::calls, 1);
}

TEST_F(BusSubscriptionTest, AfterSceneReloadOnlyTheNewComponentIsCalled) {
    t.world.scenes.Register(1, "Game", [](World& world) {
        world.CreateGameObject("economy").AddComponent<MoneyListener>();
    });
    t.world.scenes.LoadNow(t.world, 1);
    Ref<MoneyListener> first = t.world.FindFirst<MoneyListener>();
    // Unlike LoadNow, Load takes effect during the next step.
    t.world.scenes.Load(1);
    t.Step();
    // The reference turns false once its component is destroyed, which proves that the reload
    // replaced it.
    ASSERT_FALSE(first);
    MoneyListener* second = t.world.FindFirst<MoneyListener>();
    ASSERT_NE(second, nullptr);

    BusSystem::CallAddMoneys(1);
    EXPECT_EQ(MoneyListener::calls, 1);
    // The count alone could come from the old component; the ID shows that the new one answered.
    EXPECT_EQ(MoneyListener::lastCaller, second->GetInstanceID());
    EXPECT_EQ(BusSystem::OnAddMoneys.Count(), 1);
}

TEST_F(BusSubscriptionTest, DestroyedReceiverThatNeverUnsubscribedIsSkipped) {
    GameObject& object = t.world.CreateGameObject("careless");
    object.AddComponent<CarelessListener>();
    BusSystem::CallGetCombo();
    t.world.DestroyImmediate(object);
    // The first raise brought the count to 1. This one must leave it there.
    BusSystem::CallGetCombo();
    EXPECT_EQ(CarelessListener::calls, 1);

    // The next change to the list drops the dead entry instead of carrying it forever.
    t.world.CreateGameObject("fresh").AddComponent<CarelessListener>();
    EXPECT_EQ(BusSystem::OnGetCombo.Count(), 1);
}

}  // namespace
}  // namespace zr
