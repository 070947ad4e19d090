// Pause in a real game scene: what stops, what comes back, and what Escape, the window's focus
// and its close button do in and out of play.

#include "content/PauseUi.h"

#include <gtest/gtest.h>

#include "car/CarMovementController.h"
#include "car/CarSettings.h"
#include "content/GameContent.h"
#include "content/SettingsUi.h"
#include "economy/ButtonClick.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "shell/PlayerSettings.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SettingsFile.h"
#include "support/TestWorld.h"
#include "tools/OptionsHolderManager.h"
#include "world/HitPause.h"

namespace zr::test {
namespace {

// Boots the real game into its game scene and checks what pausing stops, what resuming gives back
// and when quitting is confirmed first. Each test builds a PausedGame, starts play through SA
// where it needs it, acts through input events, button clicks or direct calls to the controller,
// and then reads the clock, audio, panels and settings. Input events are followed by a step before
// anything is checked. SA holds static state, so one game is destroyed before the next is built.
struct PausedGame {
    PausedGame() {
        Random::Seed(3);
        RegisterGameContent(t.world, AppOptions{});
        // Waits for the scene with build index 1. The cap on unscaled time ends the loop after 5
        // seconds if that scene never loads, instead of hanging the test.
        while (t.world.scenes.ActiveBuildIndex() != 1 && t.world.time.unscaledTime < 5.0)
            t.Step();
        t.Step(5);
    }
    // The body runs before the member t is destroyed, so the static state is reset while the world
    // still exists.
    ~PausedGame() { SA::Hide::ResetStaticState(); }

    // Looked up anew on each call: after a restart the same call gives the new scene's controller,
    // where a kept reference would still mean the old one.
    PauseController& Pause() { return *t.world.FindFirst<PauseController>(true); }
    glm::vec3 Car() {
        return t.world.FindFirst<CarMovementController>()->GetTransform().Position();
    }
    CarSettings& Settings() { return *OptionsHolderManager::Instance->CarSettings; }
    // A null reference counts as hidden, and so does an active object under an inactive parent.
    bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }
    // Clicks the press button of the object of that name (`from` or below it).
    void Click(const GameObject& from, const char* name) {
        const Transform* found = from.GetName() == name ? &from.GetTransform()
                                                        : from.GetTransform().FindDescendant(name);
        // A failed assertion returns from this helper alone; the calling test carries on without
        // the click.
        ASSERT_NE(found, nullptr) << name;
        found->GetGameObject().GetComponentInChildren<ButtonClick>()->Click();
    }

    TestWorld t;
};

TEST(Pause, PausingFreezesTheGameAndResumeGivesItAllBack) {
    // Each row pairs a way into the pause with a way out and runs in a game of its own. The
    // actions are plain function pointers, so the lambdas capture nothing and get the game as an
    // argument.
    struct Case {
        const char* name;
        void (*pause)(PausedGame&);
        void (*resume)(PausedGame&);
    };
    const Case cases[] = {
        {"Escape, Escape", [](PausedGame& g) { g.t.input.PressEscape(); },
         [](PausedGame& g) { g.t.input.PressEscape(); }},
        {"focus lost, RESUME", [](PausedGame& g) { g.t.input.LoseFocus(); },
         [](PausedGame& g) { g.Click(*g.Pause().pausePanel, "ResumeButton"); }},
        {"pause button, RESUME",
         [](PausedGame& g) { g.Click(*g.Pause().pauseButton, "PauseButton"); },
         [](PausedGame& g) { g.Click(*g.Pause().pausePanel, "ResumeButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausedGame game;
        SA::StartGame(true);
        game.t.Step(60);
        ASSERT_TRUE(game.Shown(game.Pause().pauseButton));
        c.pause(game);
        game.t.Step();
        ASSERT_TRUE(game.Pause().IsPaused());
        EXPECT_TRUE(game.Shown(game.Pause().pausePanel));
        EXPECT_FALSE(game.Shown(game.Pause().pauseButton));

        // Both values are taken after the step that handled the pause and compared exactly after
        // 62 more steps, so even a tiny advance fails.
        const double time = game.t.world.time.time;
        const glm::vec3 car = game.Car();
        game.t.Press({360, 900});  // a drag while paused steers nothing
        game.t.Step();
        game.t.Drag({600, 900});
        game.t.Step(60);
        game.t.Release();
        game.t.Step();
        EXPECT_EQ(game.t.world.time.time, time);
        EXPECT_EQ(game.Car(), car);
        EXPECT_TRUE(AudioEngine::Of(game.t.world).IsPaused());
        // Steering is switched off in the settings, yet the level still counts as in play: a pause
        // must not end it.
        EXPECT_FALSE(game.Settings().SwerveSettings.CanSwerve);
        EXPECT_TRUE(SA::IsGame());

        c.resume(game);
        game.t.Step();
        EXPECT_FALSE(game.Pause().IsPaused());
        EXPECT_FALSE(game.Shown(game.Pause().pausePanel));
        EXPECT_EQ(game.t.world.time.timeScale, 1.0f);
        EXPECT_TRUE(game.Settings().SwerveSettings.CanSwerve);
        EXPECT_TRUE(game.Settings().MoveForwardSettings.CanMoveForward);
        EXPECT_FALSE(AudioEngine::Of(game.t.world).IsPaused());
        // The flags alone do not prove that the game runs again, so ten steps later the clock and
        // the car must both have moved.
        game.t.Step(10);
        EXPECT_GT(game.t.world.time.time, time);
        EXPECT_NE(game.Car(), car);
    }
}

TEST(Pause, SettingsFromPauseApplyAtOnceAndBackReturnsToPause) {
    PausedGame game;
    SA::StartGame(true);
    game.t.Step(30);
    game.Pause().Pause();
    game.Click(*game.Pause().pausePanel, "SettingsButton");
    game.t.Step();
    SettingsPanelController& settings = *game.Pause().settings;
    ASSERT_TRUE(settings.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(game.Shown(game.Pause().pausePanel));

    game.Click(settings.GetGameObject(), "Toggle");  // the first toggle: sound
    EXPECT_FALSE(PlayerSettings::Current().soundOn);
    // Reads the file from disk again, which shows that the toggle is saved on the click and not
    // when the panel closes.
    EXPECT_FALSE(SettingsFile(game.t.data.Path() / "settings.json").Load().settings.soundOn);
    game.t.input.PressEscape();  // Escape goes back, like BACK
    game.t.Step();
    // One Escape closes one layer: the settings go, the pause panel returns and the game stays
    // paused.
    EXPECT_FALSE(settings.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(game.Shown(game.Pause().pausePanel));
    EXPECT_TRUE(game.Pause().IsPaused());
}

TEST(Pause, OutsidePlayEscapeAsksBeforeQuittingAndTheWindowQuitsAtOnce) {
    {
        PausedGame game;
        game.t.input.PressEscape();  // the menu
        game.t.Step();
        EXPECT_TRUE(game.Shown(game.Pause().confirmPanel));
        EXPECT_FALSE(game.t.world.IsQuitRequested());
        // A click is handled inside the call, so the panel can be checked without a step in
        // between.
        game.Click(*game.Pause().confirmPanel, "NoButton");
        EXPECT_FALSE(game.Shown(game.Pause().confirmPanel));
        game.t.input.LoseFocus();  // nothing to pause in the menu
        game.t.Step();
        EXPECT_FALSE(game.Pause().IsPaused());

        SA::StartGame(true);
        game.t.Step(10);
        game.Pause().Pause();
        // Quitting from the pause panel asks as well: the request must be absent while the
        // question is open and present right after YES.
        game.Click(*game.Pause().pausePanel, "QuitButton");
        EXPECT_TRUE(game.Shown(game.Pause().confirmPanel));
        EXPECT_FALSE(game.t.world.IsQuitRequested());
        game.Click(*game.Pause().confirmPanel, "YesButton");
        EXPECT_TRUE(game.t.world.IsQuitRequested());
    }

    // The block above has ended the first game, and with it reset the static state, before this
    // one is built.
    PausedGame closing;
    SA::StartGame(true);
    closing.Pause().Pause();
    closing.t.input.RequestQuit();  // the window's close button, even while paused
    closing.t.Step();
    // No question is answered on this path: one step after the close request the quit already
    // stands.
    EXPECT_TRUE(closing.t.world.IsQuitRequested());
}

TEST(Pause, AHitPauseCaughtByThePauseDoesNotLeaveSlowMotion) {
    PausedGame game;
    SA::StartGame(true);
    game.t.Step(30);
    HitPause& hit = *game.t.world.FindFirst<HitPause>();
    hit.Pause(0.05f);
    // Makes sure that slow motion is really on when the pause catches it; otherwise the checks
    // below would prove nothing.
    ASSERT_LT(game.t.world.time.timeScale, 1.0f);
    game.Pause().Pause();
    game.t.Step(30);  // the hit pause runs out on real time
    // The end of the hit pause must not lift the 0 that the pause has set.
    EXPECT_EQ(game.t.world.time.timeScale, 0.0f);
    game.Pause().Resume();
    // Resuming has to give 1, not the lowered scale that was in force when Pause was called.
    EXPECT_EQ(game.t.world.time.timeScale, 1.0f);
}

TEST(Pause, RestartWhilePausedReloadsTheLevelWithTimeRunning) {
    PausedGame game;
    SA::StartGame(true);
    game.t.Step(30);
    game.Pause().Pause();
    // The click comes while the clock is stopped, and the reload has to leave it running.
    game.Click(*game.Pause().pausePanel, "RestartButton");
    game.t.Step(60);  // the fade, then the new scene
    // The reloaded level waits for a new start, so play is off although no pause is left.
    EXPECT_FALSE(SA::IsGame());
    EXPECT_EQ(game.t.world.time.timeScale, 1.0f);
    EXPECT_FALSE(AudioEngine::Of(game.t.world).IsPaused());
    EXPECT_FALSE(game.Pause().IsPaused());  // the new scene's controller
}

}  // namespace
}  // namespace zr::test
