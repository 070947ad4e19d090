#include <gtest/gtest.h>

#include "content/FeedbackUi.h"
#include "economy/ComboController.h"
#include "economy/EconomyFixture.h"
#include "economy/FeedbackManager.h"
#include "economy/FeedbackSettings.h"
#include "economy/FeedbackTextController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

class FeedbackUiTest : public EconomyTest {
  protected:
    FeedbackUiTest() : EconomyTest(0.0625f) {
        GameObject& canvas = MakeCanvas();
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
    Record().deathZombie = 36;
    Kill();
    EXPECT_TRUE(combo.comboText->GetGameObject().ActiveSelf());
    EXPECT_EQ(combo.comboText->GetText(), "1X COMBO");
    t.Step();
    Kill();
    EXPECT_EQ(combo.comboText->GetText(), "2X COMBO");

    const auto texts = KillTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->thisText->GetText(), "+ 37");
    EXPECT_EQ(texts[1]->thisText->GetText(), "+ 38");
    const glm::vec3 start = feedback.spawnPos->Position();
    EXPECT_EQ(texts[0]->initialPosition, start);
    EXPECT_EQ(texts[0]->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Still for 1.25 s, then up 100 units over 2 s while fading out over 1 s; left in place.
    // The first text is one frame older than the second.
    t.StepSeconds(1.125f);
    FeedbackTextController& first = *texts[0];
    EXPECT_EQ(first.GetTransform().Position(), start);
    t.StepSeconds(1.0625f);
    EXPECT_EQ(first.thisText->GetColor().a, 0.0f);
    EXPECT_GT(first.GetTransform().Position().y, start.y);
    t.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(first.GetTransform().Position().y, start.y + 100.0f);
    EXPECT_FLOAT_EQ(first.GetTransform().Position().x, start.x);
    EXPECT_EQ(KillTexts().size(), 2u);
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
