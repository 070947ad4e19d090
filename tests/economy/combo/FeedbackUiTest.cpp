#include <gtest/gtest.h>

#include <algorithm>

#include "content/FeedbackUi.h"
#include "content/KillCoins.h"
#include "economy/ComboController.h"
#include "economy/EconomyFixture.h"
#include "economy/FeedbackManager.h"
#include "economy/FeedbackSettings.h"
#include "economy/FeedbackTextController.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/ZombieController.h"

namespace zr::test {
namespace {

class FeedbackUiTest : public EconomyTest {
  protected:
    FeedbackUiTest() : EconomyTest(0.0625f) {
        GameObject& canvas = MakeCanvas();
        canvasRoot = &canvas;
        RectTransform& screen = RectTransform::Of(canvas);
        t.world.assets = AssetLibrary();  // the shipped assets
        combo = BuildComboUi(screen);
        feedback = BuildFeedbackUi(screen, LoadFeedbackSettings(t.world));
        t.Step();
    }
    // A zombie's death as it reaches this feedback: the kill counted and saved, then the text.
    void Kill() {
        Record().deathZombie += 1;
        SA::Save();
        BusSystem::CallCreateEnemyKillCounterText();
        BusSystem::CallGetCombo();
    }
    std::vector<FeedbackTextController*> KillTexts() const {
        return feedback.spawnPos->GetGameObject().GetComponentsInChildren<FeedbackTextController>(
            true);
    }

    ComboUi combo;
    FeedbackUi feedback;
    GameObject* canvasRoot = nullptr;
};

TEST_F(FeedbackUiTest, ShippedSettingsAndPraiseWords) {
    ASSERT_TRUE(feedback.manager->feedbackSettings);
    const FeedbackSettings& shipped = *feedback.manager->feedbackSettings;
    EXPECT_TRUE(shipped.IsActiveFeedback);
    EXPECT_GT(shipped.FeedbacksDeactivationDelay, shipped.FeedbackScaleAnimationDuration);
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);

    const char* words[] = {"NICE!", "GREAT!", "AWESOME!", "UNSTOPPABLE!"};
    for (const FeedbackTypes type : EnumValues<FeedbackTypes>()) {
        BusSystem::CallActivateCollectFeedback(type, false);
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject& display = *feedback.feedbacks[i];
            EXPECT_EQ(display.ActiveSelf(), i == static_cast<std::size_t>(type)) << i;
            EXPECT_EQ(display.GetComponent<Text>()->GetText(), words[i]);
        }
    }
    t.StepSeconds(shipped.FeedbacksDeactivationDelay + 0.0625f);
    for (GameObject* display : feedback.feedbacks)
        EXPECT_FALSE(display->ActiveSelf());
}

TEST_F(FeedbackUiTest, KillsShowTheComboAndFloatingCounters) {
    EXPECT_FALSE(combo.comboText->GetGameObject().ActiveSelf());
    // The one kill text is built hidden with the scene: the first kill only shows it.
    ASSERT_EQ(KillTexts().size(), 1u);
    FeedbackTextController* built = KillTexts()[0];
    EXPECT_FALSE(built->GetGameObject().ActiveSelf());
    Record().deathZombie = 36;
    Kill();
    EXPECT_TRUE(combo.comboText->GetGameObject().ActiveSelf());
    EXPECT_EQ(combo.comboText->GetText(), "1X COMBO");
    ASSERT_EQ(KillTexts().size(), 1u);
    EXPECT_EQ(KillTexts()[0], built);
    EXPECT_TRUE(built->GetGameObject().ActiveSelf());
    EXPECT_EQ(built->thisText->GetText(), "+ 37");
    EXPECT_EQ(built->initialPosition, feedback.spawnPos->Position());
    t.Step();
    Kill();
    EXPECT_EQ(combo.comboText->GetText(), "2X COMBO");

    // Only the newest count shows, no stack of numbers: the one text shows the new count.
    const auto texts = KillTexts();
    ASSERT_EQ(texts.size(), 1u);
    FeedbackTextController& last = *texts[0];
    EXPECT_TRUE(last.GetGameObject().ActiveSelf());
    EXPECT_EQ(last.thisText->GetText(), "+ 38");
    const glm::vec3 start = feedback.spawnPos->Position();
    EXPECT_EQ(last.initialPosition, start);
    EXPECT_EQ(last.GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float shownAlpha = last.thisText->GetColor().a;
    // The combo counter grows with the combo and pulses on each kill; the newest count stays
    // still for a moment, then hops up a little while fading out, and is left in place.
    const float pulsed = combo.comboText->GetTransform().LocalScale().x;
    t.StepSeconds(last.moveAndFadeDelay - 0.0625f);
    EXPECT_EQ(last.GetTransform().Position(), start);
    t.StepSeconds(0.5f);
    const float settled = combo.comboText->GetTransform().LocalScale().x;
    EXPECT_GT(pulsed, settled);
    EXPECT_NEAR(settled, combo.controller->ComboScale(), 1e-3f);
    EXPECT_GT(settled, 1.0f);
    t.StepSeconds(std::max(last.moveDuration, last.fadeDuration));
    EXPECT_EQ(last.thisText->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(last.GetTransform().Position().y, start.y + last.moveAmount);
    EXPECT_FLOAT_EQ(last.GetTransform().Position().x, start.x);
    EXPECT_EQ(KillTexts().size(), 1u);

    // Shown again by a later kill, in the middle of its hop and after it: opaque at the start
    // with the new count, and the earlier hop neither goes on nor comes back.
    for (const float after : {last.moveAndFadeDelay + 0.25f, 0.0f}) {
        Kill();
        EXPECT_EQ(last.thisText->GetColor().a, shownAlpha);
        EXPECT_EQ(last.GetTransform().Position(), start);
        t.StepSeconds(after);
    }
    EXPECT_EQ(last.thisText->GetText(), "+ 40");
    t.StepSeconds(last.moveAndFadeDelay - 0.3f);
    EXPECT_EQ(last.GetTransform().Position(), start);
    EXPECT_EQ(last.thisText->GetColor().a, shownAlpha);
    EXPECT_EQ(KillTexts().size(), 1u);
}

// A kill's money flies from the corpse to the money counter as a few coins on real time;
// money from anything but a kill flies nowhere.
TEST_F(FeedbackUiTest, KillMoneyFliesToTheCounterAsCoins) {
    GameObject& eye = t.world.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    GameObject& counter = t.world.CreateGameObject(KillCoins::kTargetName, canvasRoot);
    counter.GetTransform().SetPosition({650, 1230, 0});
    GameObject& zombie = t.world.CreateGameObject("Zombie");
    zombie.GetTransform().SetPosition({0, 0, 15});
    ZombieController& dead = zombie.AddComponent<ZombieController>();
    t.Step();

    KillCoins& coins = *feedback.coins;
    BusSystem::CallAddMoneys(5);
    EXPECT_EQ(coins.Flying(), 0) << "no kill behind this money";
    dead.isDead = true;
    BusSystem::CallAddMoneys(5);
    EXPECT_EQ(coins.Flying(), coins.maxCoinsPerKill);
    t.world.time.timeScale = 0.0f;  // a pause does not hold them back
    t.StepSeconds(0.25f);
    EXPECT_EQ(coins.Flying(), coins.maxCoinsPerKill);
    t.StepSeconds(coins.flightSeconds + coins.stagger * coins.maxCoinsPerKill);
    EXPECT_EQ(coins.Flying(), 0) << "arrived";
    BusSystem::CallAddMoneys(5);
    EXPECT_EQ(coins.Flying(), 0) << "that corpse has paid";
}

TEST_F(FeedbackUiTest, KillTextOutlivingItsCopyOrTemplateFailsQuietly) {
    Kill();
    t.world.DestroyImmediate(KillTexts()[0]->GetGameObject());
    t.StepSeconds(3.5f);  // its routine wakes up with the copy gone

    feedback.manager->feedbackText = Prefab{"NoSuchText"};
    Kill();
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "NoSuchText"));
    EXPECT_TRUE(KillTexts().empty());
}

}  // namespace
}  // namespace zr::test
