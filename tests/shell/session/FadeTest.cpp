// The screen fade and the load-operation count.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/FadeScript.h"
#include "shell/LoadFillBar.h"
#include "shell/LoadScript.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/session/ShellFixture.h"

namespace zr::test {
namespace {

// A booted shell in the game scene, with the overlay's fade-in finished.
class Fade : public ::testing::Test {
  protected:
    explicit Fade(const std::string& settings = "") : shell(settings, BareGameScene) {
        shell.BootToGame();
        // Outlasts the fade-in that starts with the scene, so the tests begin with a transparent
        // overlay that lets the pointer through.
        shell.t.StepSeconds(1.0f);
        overlay = FadeScript::fadeScript->image.Get();
    }
    ShellWorld shell;
    Image* overlay = nullptr;
};

TEST_F(Fade, OverlayBlocksThePointerForExactlyTheFade) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsRaycastTarget());
    EXPECT_EQ(overlay->GetColor().a, 0.0f);
    int ended = 0;
    // The first argument picks the direction: true ends on opaque black, false ends fully
    // transparent.
    FadeScript::StartFade(true, [&] { ++ended; });
    EXPECT_TRUE(overlay->IsRaycastTarget());
    // With the default settings 0.2 s lands inside the fade and 0.4 s in total lands past its end.
    // The tests below rely on the same two values.
    shell.t.StepSeconds(0.2f);
    EXPECT_GT(overlay->GetColor().a, 0.0f);
    EXPECT_LT(overlay->GetColor().a, 1.0f);
    EXPECT_TRUE(overlay->IsRaycastTarget());
    EXPECT_EQ(ended, 0);
    shell.t.StepSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(overlay->GetColor(), Color(0, 0, 0, 1));
    EXPECT_FALSE(overlay->IsRaycastTarget());
    shell.t.StepSeconds(0.5f);
    EXPECT_EQ(ended, 1);  // an action runs once
}

TEST_F(Fade, NewerFadeReplacesTheActionAndRestartsFromItsColour) {
    int first = 0, second = 0;
    FadeScript::StartFade(true, [&] { ++first; });
    shell.t.StepSeconds(0.2f);
    // Arrives halfway through the first fade. The colour is checked before the next step, so
    // StartFade itself must set the starting colour instead of continuing from the half-dark one.
    // The first action is dropped, not run early.
    FadeScript::StartFade(false, [&] { ++second; });
    EXPECT_EQ(overlay->GetColor(), Color(0, 0, 0, 1));  // from black again
    shell.t.StepSeconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(overlay->GetColor().a, 0.0f);
}

TEST_F(Fade, ActionMayStartTheNextFade) {
    int second = 0;
    // The inner call happens while the first fade is finishing. Clearing the stored action or the
    // animate flag after running the action would wipe out the fade it has just started.
    FadeScript::StartFade(true, [&] { FadeScript::StartFade(false, [&] { ++second; }); });
    shell.t.StepSeconds(0.4f);
    EXPECT_TRUE(FadeScript::fadeScript->animate);
    shell.t.StepSeconds(0.4f);
    EXPECT_EQ(second, 1);
}

TEST_F(Fade, WithoutOverlayTheActionRunsAtOnce) {
    // With the overlay gone there are no frames to wait for. The action must run inside StartFade,
    // otherwise whatever a caller put behind the fade would never happen.
    shell.t.world.DestroyImmediate(FadeScript::fadeScript->GetGameObject());
    int ended = 0;
    FadeScript::StartFade(true, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "No fade overlay"));
}

class ZeroFade : public Fade {
  protected:
    // The third argument is the fade time. Zero is the edge case where elapsed time divided by
    // duration has no usable value.
    ZeroFade() : Fade(LoadSettingsJson(0, 0, 0.0f)) {}
};

TEST_F(ZeroFade, EndsOnTheFirstFrameAndRunsItsAction) {
    int ended = 0;
    FadeScript::StartFade(true, [&] { ++ended; });
    // Even a fade of no length does not call back from within StartFade; the action waits for the
    // next frame.
    EXPECT_EQ(ended, 0);
    shell.t.Step();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(overlay->GetColor(), Color(0, 0, 0, 1));
    EXPECT_FALSE(overlay->IsRaycastTarget());
}

using Counting = Fade;

// A component that counts loadEnd raises.
class LoadEndCounter : public Component {
  public:
    int runs = 0;
    void OnLoadEnd() { ++runs; }
};

TEST_F(Counting, LoadEndRunsWheneverTheCountReachesZeroAndNeverGoesBelow) {
    auto& counter = shell.t.world.CreateGameObject("Counter").AddComponent<LoadEndCounter>();
    LoadScript::loadScript->loadEnd.Subscribe(&counter, &LoadEndCounter::OnLoadEnd);
    // Booting has closed its own operations by now, so the count below starts from zero: A and B
    // raise it to 2, and the two closes take it to 1 and then 0, where loadEnd is raised.
    ASSERT_EQ(LoadScript::_loadOperation, 0);
    LoadScript::AddLoadOperation(true, "A");
    LoadScript::AddLoadOperation(true, "B");
    LoadScript::AddLoadOperation(false, "A");
    EXPECT_EQ(counter.runs, 0);
    LoadScript::AddLoadOperation(false, "B");
    EXPECT_EQ(counter.runs, 1);
    // An unmatched close must leave the count at 0. At -1, the later opening of D would only bring
    // it back to 0 and closing D would miss the release.
    LoadScript::AddLoadOperation(false, "C");  // none open
    EXPECT_EQ(LoadScript::_loadOperation, 0);
    EXPECT_EQ(counter.runs, 1);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "\"C\" closed, but none is open"));
    LoadScript::AddLoadOperation(true, "D");  // opening never releases
    EXPECT_EQ(counter.runs, 1);
    LoadScript::AddLoadOperation(false, "D");
    EXPECT_EQ(counter.runs, 2);
}

TEST(LoadFillBarSetup, WithoutImageLogsAndHoldsNothing) {
    ShellWorld shell("", BareGameScene);
    shell.Boot();
    GameObject& bar = shell.t.world.CreateGameObject("Bar");
    LoadFillBar& unset = bar.AddComponent<LoadFillBar>();
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Error, "SA: Set fillImage in Load Scene."));
    EXPECT_FALSE(unset.IsEnabled());
    // Gives the unset bar a frame in which it could open an operation; that would make the count
    // 3.
    shell.t.Step();
    EXPECT_EQ(LoadScript::_loadOperation, 2);  // "Init" and the scene's own bar only
    // An operation opened by the unset bar and never closed would keep the loading scene up until
    // this wait times out.
    EXPECT_TRUE(shell.StepUntilScene(1));
}

}  // namespace
}  // namespace zr::test
