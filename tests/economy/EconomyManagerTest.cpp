/*
 * Sends balance requests over the bus to a money component and checks the record in memory, the
 * file on disk, the order of events in the journal and the label. A test builds the component with
 * MakeManager and steps one frame to start it; after that a request is answered inside the call
 * itself. Only the animated label needs further steps, of 0.25 s each.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "EconomyFixture.h"
#include "economy/EconomyManager.h"
#include "economy/EconomySettings.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

class EconomyManagerTest : public EconomyTest {
  protected:
    EconomyManagerTest() : EconomyTest(0.25f) {}

    EconomyManager& MakeManager(bool animate = false, float duration = 0.0f) {
        settings->UseMoneyAnimation = animate;
        settings->MoneyAnimationDuration = duration;
        GameObject& object = t.world.CreateGameObject("Money");
        text = &object.AddComponent<Text>();
        auto& manager = object.AddComponent<EconomyManager>();
        manager.economySettings = settings;
        manager.MoneyText = text;
        return manager;
    }

    std::shared_ptr<EconomySettings> settings = std::make_shared<EconomySettings>();
    Text* text = nullptr;
};

TEST_F(EconomyManagerTest, FirstFrameShowsSavesAndRefreshesTheSavedBalance) {
    Record().moneys = 1250;
    MakeManager();
    t.Step();
    // The journal reads the file when the refresh arrives, so 1250 in that line shows that the
    // save came before it. The set event carries the old and the new balance, equal here because
    // nothing was added.
    EXPECT_EQ(journal->lines, (Journal{"set 1250 1250", "refresh saved 1250"}));
    EXPECT_EQ(text->GetText(), "1.3K");
}

// Sums are held at the int32 ends: a wrapped one would turn a fortune into a debt.
TEST_F(EconomyManagerTest, BalanceSaturatesAtItsLimits) {
    MakeManager();
    t.Step();
    const struct {
        int balance;
        int amount;
        int after;
    } cases[] = {
        {INT_MAX - 5, 100, INT_MAX},  {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -100, INT_MIN}, {20, -50, -30},
        {INT_MIN, INT_MAX, -1},       {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        // The balance goes straight into the record, past the component, so the next call has to
        // add to what the record holds now and not to a copy kept earlier.
        Record().moneys = c.balance;
        BusSystem::CallAddMoneys(c.amount);
        EXPECT_EQ(Record().moneys, c.after);
        EXPECT_EQ(Saved().moneys, c.after);
    }
    // The last case ends at -1, and the label shows amounts below 1 as 0.
    EXPECT_EQ(text->GetText(), "0");
}

TEST_F(EconomyManagerTest, KillRewardBecomesOneSavedBalanceChangeThenARefresh) {
    Record().moneys = 10;
    Record().incomeAmount = 3;
    EconomyManager& manager = MakeManager();
    t.Step();
    journal->lines.clear();

    BusSystem::CallAddMoneys(SA::GetIncomeAmount());
    EXPECT_EQ(journal->lines, (Journal{"add 3", "set 10 13", "refresh saved 13"}));
    EXPECT_EQ(SA::GetMoneys(), 13);
    EXPECT_EQ(text->GetText(), "13");  // same frame without the animation

    journal->lines.clear();
    BusSystem::CallAddMoneys(-20);  // nothing is refused; below 1 shows as 0
    BusSystem::CallResetMoneys();
    EXPECT_EQ(journal->lines,
              (Journal{"add -20", "set 13 -7", "refresh saved -7", "set -7 0", "refresh saved 0"}));
    BusSystem::CallAddMoneys(-20);
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_EQ(Saved().moneys, -20);

    manager.SetEnabled(false);  // unsubscribed: requests go unanswered
    journal->lines.clear();
    BusSystem::CallAddMoneys(5);
    BusSystem::CallResetMoneys();
    BusSystem::CallSetMoneys(1, 2);
    // The journal has its own subscription and still hears both calls. No set or refresh follows
    // the add, and the bare set event leaves the record at -20.
    EXPECT_EQ(journal->lines, (Journal{"add 5", "set 1 2"}));
    EXPECT_EQ(SA::GetMoneys(), -20);
}

TEST_F(EconomyManagerTest, AnimatedCountRunsOnRealTimeWhileTheBalanceIsSavedAtOnce) {
    MakeManager(true, 1.0f);
    t.Step();
    t.world.time.timeScale = 0.0f;  // a paused game still counts
    BusSystem::CallAddMoneys(1000);
    EXPECT_EQ(Saved().moneys, 1000);
    EXPECT_EQ(text->GetText(), "0");
    t.Step();
    EXPECT_EQ(text->GetText(), "250");  // linear
    t.Step();
    EXPECT_EQ(text->GetText(), "500");

    // A second change starts its own count from the first one's target; the first keeps
    // running but the later count is written last and finishes last.
    BusSystem::CallAddMoneys(1000);
    t.Step();
    // The first count has reached 750 and the second 1000 + 250 = 1250, which is what the label
    // shows. Two steps later the second is at 1750, hence 1.8K.
    EXPECT_EQ(text->GetText(), "1.3K");
    t.Step(2);
    EXPECT_EQ(text->GetText(), "1.8K");
    t.Step(4);
    EXPECT_EQ(text->GetText(), "2.0K");
    EXPECT_EQ(SA::GetMoneys(), 2000);
}

}  // namespace
}  // namespace zr::test
