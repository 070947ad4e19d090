// The session facade: play sessions, their notifications, the saved level and the panels.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "shell/HapticGate.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/session/ShellFixture.h"

namespace zr::test {
namespace {

// Records what the session notifications deliver, and the level they see.
class Listener : public Component {
  public:
    // Points at the fixture's list and must be set before a notification arrives, since the
    // handlers use it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnStart() { journal->push_back(GetGameObject().GetName() + " start"); }
    void OnEnd(bool win) {
        // Stores the level as it is while the handler runs. "A win 0" followed by a level of 1
        // shows that the level rises only after the handlers.
        journal->push_back(GetGameObject().GetName() + (win ? " win " : " lose ") +
                           std::to_string(SA::GetLevel()));
    }
    void Subscribe() {
        SA::onStart.Subscribe(this, &Listener::OnStart);
        SA::onEnd.Subscribe(this, &Listener::OnEnd);
    }
};

// Boots a scene without a panel manager. A request for a panel then leaves a "Panel not found"
// warning, which the tests use as evidence that the panel was asked for, or by its absence that it
// was not.
class Session : public ::testing::Test {
  protected:
    Session() : shell("", BareGameScene) { shell.BootToGame(); }
    Listener& AddListener(const std::string& name) {
        auto& l = shell.t.world.CreateGameObject(name).AddComponent<Listener>();
        // Set before subscribing, so no notification can reach a listener without a journal.
        l.journal = &journal;
        l.Subscribe();
        return l;
    }
    // Goes through the file each time, so it shows what was written and not what is in memory.
    int SavedLevel() { return SaveFile(SA::Hide::savePath).Load().record.level; }
    bool Logged(const std::string& text) { return shell.t.log.Contains(LogLevel::Warning, text); }

    ShellWorld shell;
    std::vector<std::string> journal;
};

TEST_F(Session, StartRunsHandlersInOrderOnceAndShowsTheGamePanels) {
    AddListener("A");
    AddListener("B");
    SA::StartGame(true);
    SA::StartGame(true);  // already running: ignored
    EXPECT_TRUE(SA::IsGame());
    EXPECT_EQ(journal, (std::vector<std::string>{"A start", "B start"}));
    // Two starts but one warning: the ignored call did not ask for the panels again.
    EXPECT_EQ(shell.t.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Logged("SA: Panel not found: game"));
}

TEST_F(Session, WinRaisesAndSavesTheLevelAfterTheHandlersRan) {
    AddListener("A");
    SA::StartGame(false);
    // The arguments are the result, the delay before the panels in seconds, whether to end without
    // a running session, and whether to show panels.
    SA::EndGame(true, 0, false, true);
    EXPECT_FALSE(SA::IsGame());
    EXPECT_EQ(journal.back(), "A win 0");  // the handlers saw the level just played
    EXPECT_EQ(SA::GetLevel(), 1);
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_TRUE(Logged("SA: Panel not found: win"));
}

TEST_F(Session, SavesInsideABatchBecomeOneWriteWhenTheOutermostEnds) {
    SA::SaveData->moneys = 7;
    // Puts 7 on disk as the baseline that must stay there while the batch is open.
    SA::Save();
    {
        SA::SaveBatch outer;
        SA::SaveData->moneys = 8;
        SA::Save();
        {
            // Ending the inner batch must not write, because the outer one is still open; the file
            // is checked right after it closes.
            SA::SaveBatch inner;
            SA::SaveData->level = 3;
            SA::Save();
        }
        EXPECT_EQ(SaveFile(SA::Hide::savePath).Load().record.moneys, 7);  // nothing yet
        SA::SaveData->carBumperIndex = 0;  // changed after the last save asked for: kept too
    }
    const SaveData saved = SaveFile(SA::Hide::savePath).Load().record;
    // Compares the whole record, including the bumper index changed after the last Save. The write
    // must therefore take the record as it is when the outer batch ends, not a copy made at the
    // time of Save.
    EXPECT_EQ(saved, *SA::SaveData);
    EXPECT_EQ(saved.moneys, 8);
    { SA::SaveBatch nothingAsked; }
    SA::SaveData->moneys = 9;  // a batch that ended leaves single changes saving at once
    SA::Save();
    EXPECT_EQ(SaveFile(SA::Hide::savePath).Load().record.moneys, 9);
}

TEST_F(Session, LoseChangesAndSavesNothing) {
    SA::StartGame(false);
    SA::EndGame(false, 0, false, true);
    EXPECT_EQ(SA::GetLevel(), 0);
    // The file does not exist at all, so neither the boot nor the loss wrote one.
    EXPECT_FALSE(std::filesystem::exists(SA::Hide::savePath));
    EXPECT_TRUE(Logged("SA: Panel not found: lose"));
}

TEST_F(Session, EndGameOutsideASessionIsIgnoredUnlessForced) {
    AddListener("A");
    // No session has been started, so the call must stop before the handlers, the level and the
    // panels.
    SA::EndGame(true, 0, false, true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SA::GetLevel(), 0);
    EXPECT_EQ(shell.t.log.Count(LogLevel::Warning), 0);

    // Forcing raises and saves the level as a normal win does. The last argument leaves out the
    // panels, which keeps the warning count at 0.
    SA::EndGame(true, 0, true, false);  // forced, no panels
    EXPECT_EQ(journal, (std::vector<std::string>{"A win 0"}));
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(shell.t.log.Count(LogLevel::Warning), 0);
}

TEST_F(Session, EndDelayRunsOnRealTimeWhileGameTimeIsPaused) {
    // With a scale of 0 a delay counted in game time would never end. The panel must be missing at
    // 1.4 s and requested by 1.6 s, either side of the 1.5 s delay.
    shell.t.world.time.timeScale = 0.0f;
    SA::StartGame(false);
    SA::EndGame(false, 1.5f, false, true);
    shell.t.StepSeconds(1.4f);
    EXPECT_FALSE(Logged("SA: Panel not found: lose"));
    shell.t.StepSeconds(0.2f);
    EXPECT_TRUE(Logged("SA: Panel not found: lose"));
}

TEST_F(Session, HandlersOfDestroyedComponentsAreSkipped) {
    Listener& gone = AddListener("Gone");
    AddListener("Kept");
    // The listener never unsubscribes, so the notification has to notice by itself that its target
    // is gone; calling it would use a destroyed component.
    shell.t.world.DestroyImmediate(gone.GetGameObject());
    SA::StartGame(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"Kept start"}));
}

TEST_F(Session, ReloadEmptiesTheHandlerListsBehindTheFadeAndKeepsTheSessionFlag) {
    AddListener("A");
    SA::StartGame(false);
    SA::ReloadScene(1);
    shell.t.Step();
    EXPECT_EQ(SA::onStart.Count(), 1);  // not before the screen is black
    // The small extra time lets the frame that ends the fade, and the scene change behind it,
    // happen within this step.
    shell.t.StepSeconds(SA::Settings.otherSettings.fadeTime + 0.05f);
    EXPECT_TRUE(SA::onStart.IsEmpty());
    EXPECT_TRUE(SA::onEnd.IsEmpty());
    EXPECT_EQ(shell.t.world.Find("A"), nullptr);  // the scene was replaced
    // A reload does not end a session. Code that reloads in the middle of play still has a running
    // session afterwards, and StartGame would be ignored until EndGame is called.
    EXPECT_TRUE(SA::IsGame());
    EXPECT_TRUE(SA::Init);
}

TEST_F(Session, HapticGate) {
    struct Case {
        const char* name;
        bool gateOpen;
        std::vector<HapticTypes> requests;  // all in one frame
        std::vector<HapticKind> played;
    };
    // An open gate lets one request through and closes. In the second case HeavyImpact plays and
    // Success is dropped; in the third None plays nothing but still closes the gate, so Selection
    // is dropped too.
    const Case cases[] = {
        {"closed gate plays nothing", false, {HapticTypes::LightImpact}, {}},
        {"two in a frame: only the first",
         true,
         {HapticTypes::HeavyImpact, HapticTypes::Success},
         {HapticKind::HeavyImpact}},
        {"None uses up the gate", true, {HapticTypes::None, HapticTypes::Selection}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.device->haptics.clear();
        // The gate is static and each case leaves it closed, so it is set again every time.
        HapticGate::open = c.gateOpen;
        for (HapticTypes request : c.requests)
            SA::PlayHaptic(request);
        EXPECT_EQ(shell.device->haptics, c.played);
        EXPECT_FALSE(HapticGate::open);
    }
}

TEST_F(Session, TimerWaitsRealTime) {
    shell.t.world.time.timeScale = 0.0f;
    int runs = 0;
    SA::instance->StartRoutine(SA::Timer(0.5f, [&runs] { ++runs; }));
    // The checks fall at 0.45 s and 0.55 s, either side of the 0.5 s wait, while game time stands
    // still.
    shell.t.StepSeconds(0.45f);
    EXPECT_EQ(runs, 0);
    shell.t.StepSeconds(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST(SessionUtilities, HSVToRGB) {
    struct Case {
        Color got;
        Color want;
    };
    // The 360 variant takes the hue in degrees and the rest in percent; the other takes all four
    // from 0 to 1. For (240, 50, 100, 25) blue gets the full value 1, red and green get 1 × (1 -
    // 0.5) = 0.5, and alpha is 0.25.
    const Case cases[] = {
        {SA::HSVToRGB360(0, 100, 100, 100), Color(1, 0, 0, 1)},
        {SA::HSVToRGB(0, 0, 1, 0.5f), Color(1, 1, 1, 0.5f)},
        {SA::HSVToRGB360(120, 100, 50, 100), Color(0, 0.5f, 0, 1)},
        {SA::HSVToRGB360(240, 50, 100, 25), Color(0.5f, 0.5f, 1, 0.25f)},
        {SA::HSVToRGB(1, 1, 1, 1), Color(1, 0, 0, 1)},  // a full turn is red again
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.r, c.want.r, 1e-5f);
        EXPECT_NEAR(c.got.g, c.want.g, 1e-5f);
        EXPECT_NEAR(c.got.b, c.want.b, 1e-5f);
        EXPECT_NEAR(c.got.a, c.want.a, 1e-5f);
    }
}

TEST(SessionUtilities, HierarchyPathStartsAtTheRoot) {
    World world;
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B", &a);
    GameObject& c = world.CreateGameObject("C", &b);
    // Names are joined from the root down to the object itself. A root has no parent, so its path
    // is its bare name without a slash.
    EXPECT_EQ(SA::GetHierachyPath(c), "A/B/C");
    EXPECT_EQ(SA::GetHierachyPath(a.GetTransform()), "A");
}

}  // namespace
}  // namespace zr::test
