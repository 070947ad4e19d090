/*
 * Feeds nitro and speed reports over the bus to a HUD put together by hand and reads the fills,
 * the number and the icon's animation as time passes in steps of 0.05 s. The speed number changes
 * inside the call, while the bars move over the following frames. A later report has to replace
 * whatever an earlier one left running, and several tests send one midway to check that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EconomyFixture.h"
#include "economy/UIManager.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// Builds the HUD with plain images and a looping scale tween on the nitro icon, then runs one
// frame so that the manager has started before a test sends its first report.
class UIManagerTest : public EconomyTest {
  protected:
    UIManagerTest() : EconomyTest(0.05f) {
        GameObject& hud = t.world.CreateGameObject("Hud");
        auto& manager = hud.AddComponent<UIManager>();
        hud_ = &manager;
        GameObject& icon = t.world.CreateGameObject("Icon", &hud);
        // A rest scale other than 1 shows that the manager goes back to the scale it found and not
        // to a fixed one.
        icon.GetTransform().SetLocalScale(glm::vec3(2.0f));
        manager.nitroIcon = icon.GetTransform();
        // The loop is endless and does not start by itself, so the manager alone decides when it
        // plays and when it stops.
        manager.nitroAnimation = icon.AddComponent<TweenAnimation>(TweenAnimationSettings{
            .type = TweenAnimationType::Scale,
            .endValue = glm::vec3(3.0f),
            .loops = -1,
            .autoPlay = false,
        });
        manager.nitroIconFill = icon.AddComponent<Image>();
        manager.nitroFill = t.world.CreateGameObject("Nitro", &hud).AddComponent<Image>();
        manager.speedFill = t.world.CreateGameObject("Speed", &hud).AddComponent<Image>();
        manager.speedText = t.world.CreateGameObject("Number", &hud).AddComponent<Text>();
        t.Step();
    }
    UIManager& Hud() { return *hud_; }
    float Fill(const Ref<Image>& image) const { return image->GetFillAmount(); }
    bool Playing() { return Hud().nitroAnimation->IsPlaying(); }

    UIManager* hud_ = nullptr;
};

TEST_F(UIManagerTest, FirstFrameEmptiesTheMeters) {
    EXPECT_EQ(Fill(Hud().nitroFill), 0.0f);
    // The bar is truly empty only until the first report; from then on even a standing car shows
    // 0.1.
    EXPECT_EQ(Fill(Hud().speedFill), 0.0f);
    EXPECT_EQ(Fill(Hud().nitroIconFill), 0.0f);
    EXPECT_EQ(Hud().speedText->GetText(), "0");
    EXPECT_EQ(Hud().startIcon, glm::vec3(2.0f));
}

TEST_F(UIManagerTest, FullNitroFillsTheIconThenAnimatesUntilTheMeterDrops) {
    BusSystem::CallSetNitroFill(5.0f, 10.0f, 0.35f);
    t.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(Fill(Hud().nitroFill), 0.5f);

    BusSystem::CallSetNitroFill(10.0f, 10.0f, 0.35f);
    // The stages follow one another: at 0.45 s the bar is full but the icon is still filling, and
    // by 0.55 s the icon is full too and its loop has begun.
    t.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Fill(Hud().nitroFill), 1.0f);
    EXPECT_LT(Fill(Hud().nitroIconFill), 1.0f);
    EXPECT_FALSE(Playing());
    t.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Fill(Hud().nitroIconFill), 1.0f);
    EXPECT_TRUE(Playing());
    t.StepSeconds(0.5f);
    EXPECT_NE(Hud().nitroIcon->LocalScale(), glm::vec3(2.0f));

    // Nitro fires: the bar drains over the boost, the icon empties and returns to rest.
    BusSystem::CallSetNitroFill(0.0f, 2.0f, 2.0f);
    t.Step();
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Fill(Hud().nitroIconFill), 0.0f);
    t.StepSeconds(0.25f);
    EXPECT_EQ(Hud().nitroIcon->LocalScale(), glm::vec3(2.0f));
    EXPECT_GT(Fill(Hud().nitroFill), 0.5f);
    // The three waits add up to 0.05 + 0.25 + 1.75 = 2.05 s, just past the 2 s drain.
    t.StepSeconds(1.75f);
    EXPECT_EQ(Fill(Hud().nitroFill), 0.0f);
}

TEST_F(UIManagerTest, MeterDroppingBeforeTheIconIsFullNeverStartsTheAnimation) {
    BusSystem::CallSetNitroFill(10.0f, 10.0f, 0.35f);
    t.StepSeconds(0.2f);
    // The drop comes 0.2 s into a 0.35 s fill, so the icon's fill and loop are still to come and
    // have to be cancelled. The second that follows is longer than they would have needed.
    BusSystem::CallSetNitroFill(0.0f, 2.0f, 2.0f);
    t.StepSeconds(1.0f);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Fill(Hud().nitroIconFill), 0.0f);
}

TEST_F(UIManagerTest, SpeedNumberAndBarFollowTheReports) {
    Hud().speedMin = 10.0f;
    Hud().speedMax = 250.0f;
    struct Case {
        float current, max;
        const char* shown;
        float bar;
    };
    // The number is speedMin plus the ratio times the range, cut to a whole number: 9.324 / 28 =
    // 0.333, and 10 + 0.333 x 240 = 89.92 shows 89. The bar is the ratio plus 0.1, held at 1. A
    // top speed of 0 gives no ratio, so the number is 0 and not speedMin.
    const Case cases[] = {
        {14.0f, 28.0f, "130", 0.6f}, {9.324f, 28.0f, "89", 0.433f}, {0.0f, 28.0f, "10", 0.1f},
        {40.0f, 28.0f, "250", 1.0f},  // above the top speed: clamped number, full bar
        {0.0f, 0.0f, "0", 0.1f},      // the finish line's report
    };
    for (const Case& c : cases) {
        BusSystem::CallSetCarSpeedMeter(c.current, c.max);
        EXPECT_EQ(Hud().speedText->GetText(), c.shown) << c.current;
        t.StepSeconds(0.25f);  // longer than any chase (0.2 s per whole bar)
        EXPECT_NEAR(Fill(Hud().speedFill), c.bar, 1e-3f) << c.current;
    }
}

// The number is only rewritten when it changes; whatever wrote "0" in between (the finish
// line, a new start, another text) the next report shows its number again.
TEST_F(UIManagerTest, SpeedNumberShowsEveryReportAfterTheFinishOrARestart) {
    Hud().speedMin = 10.0f;
    Hud().speedMax = 250.0f;
    Text& other = t.world.CreateGameObject("Other", &Hud().GetGameObject()).AddComponent<Text>();
    // Each entry runs between two equal reports. The last one swaps in a fresh label that has
    // never shown the number.
    const std::function<void()> between[] = {
        [] {},
        [] { BusSystem::CallSetCarSpeedMeter(0.0f, 0.0f); },
        [this] { Hud().Start(); },
        [this, &other] { Hud().speedText = other; },
    };
    for (const auto& interrupt : between) {
        BusSystem::CallSetCarSpeedMeter(14.0f, 28.0f);
        BusSystem::CallSetCarSpeedMeter(14.0f, 28.0f);
        EXPECT_EQ(Hud().speedText->GetText(), "130");
        interrupt();
        // Comparing this report only with the last number computed would find 130 again, skip the
        // write and leave the label as the interruption left it.
        BusSystem::CallSetCarSpeedMeter(14.0f, 28.0f);
        EXPECT_EQ(Hud().speedText->GetText(), "130");
        // 10 + 14.1 / 28 x 240 = 130.86, which is cut to 130 and not rounded to 131.
        BusSystem::CallSetCarSpeedMeter(14.1f, 28.0f);  // the same whole number
        EXPECT_EQ(Hud().speedText->GetText(), "130");
        BusSystem::CallSetCarSpeedMeter(9.324f, 28.0f);
        EXPECT_EQ(Hud().speedText->GetText(), "89");
    }
}

TEST_F(UIManagerTest, SpeedBarChasesInTimeProportionalToTheGap) {
    BusSystem::CallSetCarSpeedMeter(14.0f, 28.0f);  // ratio 0.5 from an empty bar: 0.1 s
    t.Step();
    EXPECT_GT(Fill(Hud().speedFill), 0.0f);
    EXPECT_LT(Fill(Hud().speedFill), 0.6f);
    t.Step();
    EXPECT_FLOAT_EQ(Fill(Hud().speedFill), 0.6f);

    // Each report replaces the running tween; the finish line's empties the bar at once.
    BusSystem::CallSetCarSpeedMeter(28.0f, 28.0f);
    // One frame leaves the chase towards the full bar unfinished, so the next report really does
    // interrupt a running tween.
    t.Step();
    BusSystem::CallSetCarSpeedMeter(0.0f, 0.0f);
    t.Step();
    EXPECT_FLOAT_EQ(Fill(Hud().speedFill), 0.1f);
    // Long enough for the interrupted chase to have ended; if it were still alive, it would have
    // pulled the bar up again.
    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Fill(Hud().speedFill), 0.1f);
    EXPECT_EQ(Hud().currentCarSpeed, 0.0f);
}

}  // namespace
}  // namespace zr::test
