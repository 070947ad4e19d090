/*
 * Runs the tutorial manager through whole runs on game time and checks which hints, panels and
 * arrows show, and when steering is taken away and given back. Tests build the manager, step once
 * so that it starts, and only then start the run or send boost events. Results are read from the
 * shown objects, the shared car settings, the saved record and the log of steering resets.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"

namespace zr::test {
namespace {

TEST_F(TutorialTest, FirstLevelRunChainsSwerveHintAndBothObstacleSteps) {
    TutorialManager& manager = MakeManager();
    manager.crashZombiePanelDeActivateDelay = 1.0f;  // scene data; here shorter than the step
    t.Step();
    EXPECT_FALSE(Shown(manager.swerveTutorial));
    EXPECT_FALSE(Shown(arrows->tutorialArrows[0]));

    SA::StartGame(false);
    EXPECT_TRUE(Saved().showedSwerveTutorial);

    // Expected state at one moment. Most checkpoints sit about 0.1 s either side of a change: the
    // steering hint ends near 3 s, the zombie step runs from there to about 7 s and the obstacle
    // step to about 11 s.
    struct Checkpoint {
        float time;  // seconds since the run start
        bool swerve, killPanel, avoidPanel, killArrow, avoidArrow, canSwerve;
    };
    const Checkpoint timeline[] = {
        {0.0f, true, false, false, false, false, true},
        {2.9f, true, false, false, false, false, true},
        {3.1f, false, true, false, true, false, false},
        {4.1f, false, false, false, true, false, false},  // its panel went first
        {5.35f, false, false, false, false, false, false},
        {6.9f, false, false, false, false, false, false},  // steering still off
        {7.1f, false, false, true, false, true, true},
        {10.9f, false, false, true, false, true, true},
        {11.1f, false, false, false, false, false, true},
    };
    float now = 0.0f;
    for (const Checkpoint& c : timeline) {
        SCOPED_TRACE(c.time);
        // Checkpoint times count from the run start, so only the difference is stepped: from 2.9
        // to 3.1 that is 0.2 s.
        t.StepSeconds(c.time - now);
        now = c.time;
        EXPECT_EQ(Shown(manager.swerveTutorial), c.swerve);
        EXPECT_EQ(Shown(manager.obstacleTutorials[0]), c.killPanel);
        EXPECT_EQ(Shown(manager.obstacleTutorials[1]), c.avoidPanel);
        EXPECT_EQ(Shown(arrows->tutorialArrows[0]), c.killArrow);
        EXPECT_EQ(Shown(arrows->tutorialArrows[1]), c.avoidArrow);
        EXPECT_EQ(CanSwerve(), c.canSwerve);
    }
    EXPECT_EQ(resets->durations, (std::vector<float>{0.65f}));
}

TEST_F(TutorialTest, RunEndedDuringTheZombieStepKeepsTheCarStill) {
    MakeManager();
    t.Step();
    SA::StartGame(false);
    // 4 s falls inside the zombie step, while the tutorial itself holds steering off and still has
    // to give it back.
    t.StepSeconds(4.0f);
    SA::EndGame(false, 0.0f, false, false);
    car->SwerveSettings.CanSwerve = false;  // the game manager stops the car at the end
    // This reaches 8 s, past the 7 s mark at which an unbroken run would turn steering on again.
    t.StepSeconds(4.0f);
    EXPECT_FALSE(CanSwerve());
}

TEST_F(TutorialTest, LaterLevelsShowNoHints) {
    for (int level : {1, 2, 7}) {
        SCOPED_TRACE(level);
        Record() = SaveData{};
        Record().level = level;
        SA::Save();
        TutorialManager& manager = MakeManager();
        t.Step();
        SA::StartGame(false);
        BusSystem::CallActivateControlBoostTutorial();
        // 12 s outlasts the whole first-level chain, which ends at about 11 s, so a late hint or
        // steering reset would be caught too.
        t.StepSeconds(12.0f);
        EXPECT_FALSE(Shown(manager.swerveTutorial));
        EXPECT_FALSE(Shown(manager.boostTutorial));
        EXPECT_TRUE(CanSwerve());
        EXPECT_TRUE(resets->durations.empty());
        const SaveData saved = Saved();
        EXPECT_FALSE(saved.showedSwerveTutorial);
        EXPECT_FALSE(saved.showedBoostTutorial);
        SA::EndGame(false, 0.0f, false, false);
        // The next pass builds its own manager; this one must be gone by then, or both would react
        // to the same run.
        t.world.DestroyImmediate(manager.GetGameObject());
    }
}

TEST_F(TutorialTest, BoostHintFollowsTheFullMeterAndTheNitro) {
    TutorialManager& manager = MakeManager();
    t.Step();
    manager.boostTutorial->SetActive(true);  // shown by something else
    BusSystem::CallDeActivateBoostTutorial();
    EXPECT_TRUE(Shown(manager.boostTutorial)) << "no boost hint of ours was shown yet";
    manager.boostTutorial->SetActive(false);

    // The second round shows that the hint is not used up by its first showing: a full meter
    // brings it back and the nitro hides it again.
    for (int round = 0; round < 2; ++round) {
        BusSystem::CallActivateControlBoostTutorial();
        EXPECT_TRUE(Shown(manager.boostTutorial));
        BusSystem::CallDeActivateBoostTutorial();
        EXPECT_FALSE(Shown(manager.boostTutorial));
    }
    EXPECT_TRUE(Saved().showedBoostTutorial);
}

}  // namespace
}  // namespace zr::test
