#include <gtest/gtest.h>

#include "economy/ComboController.h"
#include "economy/EconomyFixture.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// Frames of 1/16 s add up to whole seconds exactly.
class ComboTest : public EconomyTest {
  protected:
    ComboTest() : EconomyTest(0.0625f) {
        Record().zombieCombo = 3.0f;  // left over from an earlier scene
        SA::Save();
        GameObject& counter = t.world.CreateGameObject("ComboText");
        text = &counter.AddComponent<Text>();
        combo = &t.world.CreateGameObject("Combo").AddComponent<ComboController>();
        combo->comboText = *text;
        combo->comboLeftTime = 1.0f;
        combo->effectNitroIncreaseAmount = 0.5f;
        t.Step();
    }
    bool Shown() const { return text->GetGameObject().ActiveSelf(); }

    Text* text = nullptr;
    ComboController* combo = nullptr;
};

TEST_F(ComboTest, KillsWithinTheWindowBuildTheCountAndTheSavedNitroFactor) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Saved().zombieCombo, 0.0f);  // a new scene starts idle

    // A zombie's death collects nitro before it counts the combo: the k-th kill sees the
    // factor of k - 1 kills.
    const float factorsSeen[] = {0.0f, 0.5f, 1.0f};
    for (int kill = 0; kill < 3; ++kill) {
        EXPECT_EQ(SA::GetZombieCombo(), factorsSeen[kill]) << kill;
        BusSystem::CallGetCombo();
        t.Step(2);
    }
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->GetText(), "3X COMBO");
    EXPECT_EQ(Saved().zombieCombo, 1.5f);

    // The window restarts on every kill; it closes at the first frame ending 1 s after the last.
    t.Step(13);  // 0.125 s already passed: 0.9375 s
    EXPECT_TRUE(Shown());
    t.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(combo->currentComboAmount, 0);
    EXPECT_FALSE(combo->canPassComboTime);
    EXPECT_EQ(Saved().zombieCombo, 0.0f);

    // After the window a kill starts over.
    t.Step(10);
    BusSystem::CallGetCombo();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text->GetText(), "1X COMBO");
    EXPECT_EQ(Saved().zombieCombo, 0.5f);
}

TEST_F(ComboTest, WindowRunsOnScaledTimeAndADisabledControllerIgnoresKills) {
    BusSystem::CallGetCombo();
    t.world.time.timeScale = 0.5f;
    t.Step(31);  // 0.97 s of game time
    EXPECT_TRUE(Shown());
    t.Step();
    EXPECT_FALSE(Shown());
    t.world.time.timeScale = 1.0f;

    combo->SetEnabled(false);
    BusSystem::CallGetCombo();
    EXPECT_EQ(combo->currentComboAmount, 0);
    EXPECT_FALSE(Shown());
    t.world.DestroyImmediate(combo->GetGameObject());
    BusSystem::CallGetCombo();  // no stale handler left behind
    EXPECT_EQ(SA::GetZombieCombo(), 0.0f);
}

}  // namespace
}  // namespace zr::test
