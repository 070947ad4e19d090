/*
 * Drives the collect feedback displays through bus requests and checks which display is active, at
 * what scale and for how long. The fixture builds one hidden display per feedback type under a
 * manager with a 1 s hide delay, then steps a world whose 1/16 s frames land exactly on the
 * deadlines. The tests read results back from the manager's own display list, so its order has to
 * match the enum.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/FeedbackManager.h"
#include "economy/FeedbackSettings.h"
#include "platform/math/Random.h"

namespace zr::test {
namespace {

class FeedbackTest : public EconomyTest {
  protected:
    FeedbackTest() : EconomyTest(0.0625f) {
        settings->IsActiveFeedback = true;
        settings->FeedbacksDeactivationDelay = 1.0f;
        settings->FeedbackScaleAnimationDuration = 0.25f;
        GameObject& host = t.world.CreateGameObject("Feedback");
        manager = &host.AddComponent<FeedbackManager>();
        manager->feedbackSettings = settings;
        // The enum's name list sets the order, so a type's numeric value is also its index in the
        // manager's list; Scale() and the direct use of slot 2 depend on that.
        for (const char* name : EnumInfo<FeedbackTypes>::names) {
            GameObject& display = t.world.CreateGameObject(name, &host);
            display.SetActive(false);
            manager->feedbacks.emplace_back(display);
        }
        t.Step();
    }
    // The names of the displays shown, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const Ref<GameObject>& display : manager->feedbacks) {
            if (display->ActiveSelf()) shown.push_back(display->GetName());
        }
        return shown;
    }
    glm::vec3 Scale(FeedbackTypes type) const {
        return manager->feedbacks[static_cast<std::size_t>(type)]->GetTransform().LocalScale();
    }
    using Names = std::vector<std::string>;

    std::shared_ptr<FeedbackSettings> settings = std::make_shared<FeedbackSettings>();
    FeedbackManager* manager = nullptr;
};

TEST_F(FeedbackTest, LatestRequestShowsOneDisplayAndPostponesTheHiding) {
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Low, false);
    EXPECT_EQ(Shown(), Names{"Low"});
    EXPECT_EQ(Scale(FeedbackTypes::Low), glm::vec3(0.0f));
    t.StepSeconds(0.25f);
    EXPECT_EQ(Scale(FeedbackTypes::Low), glm::vec3(1.0f));

    t.StepSeconds(0.25f);
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::High, false);
    EXPECT_EQ(Shown(), Names{"High"});
    // Low was requested 0.5 s before High, so Low's own 1 s deadline falls inside this wait; High
    // still showing at 0.9375 s means the newer request replaced the older timer.
    t.StepSeconds(0.9375f);
    EXPECT_EQ(Shown(), Names{"High"});
    t.Step();
    EXPECT_EQ(Shown(), Names{});

    // Switched off: a request neither shows anything nor delays the pending hide.
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Middle, false);
    t.StepSeconds(0.5f);
    settings->IsActiveFeedback = false;
    // Middle's delay is half elapsed here. Had this request restarted it, Middle would still show
    // after the next 0.5 s.
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::VeryHigh, false);
    EXPECT_EQ(Shown(), Names{"Middle"});
    t.StepSeconds(0.5f);
    EXPECT_EQ(Shown(), Names{});

    // Hiding all at once leaves the pending hide running: it still fires on time.
    settings->IsActiveFeedback = true;
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Low, false);
    BusSystem::CallDeActivateAllCollectFeedbacks();
    EXPECT_EQ(Shown(), Names{});
    // Turned on by hand to give the pending hide something to act on: it clears a display that no
    // request showed, not just Low, for which it was started.
    manager->feedbacks[2]->SetActive(true);
    t.StepSeconds(0.9375f);
    EXPECT_EQ(Shown(), Names{"High"});
    t.Step();
    EXPECT_EQ(Shown(), Names{});
}

TEST_F(FeedbackTest, PopOffRandomPicksAndBadIndices) {
    settings->IsFeedbackScaleAnimation = false;
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Middle, false);
    t.StepSeconds(0.5f);
    EXPECT_EQ(Scale(FeedbackTypes::Middle), glm::vec3(0.0f));  // stays unscaled without the pop

    // The fixed seed keeps the picks repeatable. Each request names Low, so four distinct names
    // can only come from the random flag.
    Random::Seed(7);
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        BusSystem::CallActivateCollectFeedback(FeedbackTypes::Low, true);
        const Names shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        picked.insert(shown[0]);
    }
    EXPECT_EQ(picked.size(), 4u);

    // 9 lies past the four displays: the one left by the last random pick is hidden, nothing
    // replaces it and one error is logged.
    BusSystem::CallActivateCollectFeedback(static_cast<FeedbackTypes>(9), false);
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    t.StepSeconds(1.0f);

    manager->feedbackSettings.reset();  // no settings: requests are ignored
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Low, false);
    EXPECT_EQ(Shown(), Names{});
}

TEST_F(FeedbackTest, DisabledManagerHearsNothing) {
    manager->SetEnabled(false);
    BusSystem::CallActivateCollectFeedback(FeedbackTypes::Low, false);
    BusSystem::CallCreateEnemyKillCounterText();
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);  // no kill text attempted without a template
}

}  // namespace
}  // namespace zr::test
