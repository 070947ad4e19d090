// Start-up and the loading scene's hand-over to the game scene.

#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/AdScript.h"
#include "shell/Development.h"
#include "shell/EventScript.h"
#include "shell/FadeScript.h"
#include "shell/Initialize.h"
#include "shell/LoadFillBar.h"
#include "shell/LoadScript.h"
#include "shell/OtherSettings.h"
#include "shell/SA.h"
#include "shell/SAHide.h"
#include "shell/SDKScript.h"
#include "shell/session/ShellFixture.h"

namespace zr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Startup, BuildsThePersistentShellInOrderAndHandsOverToTheGameScene) {
    ShellWorld shell;
    shell.Boot();
    // Boot leaves the first Initialize in SA::Init. The pointer is kept so the check after the
    // scene change can tell the same component from a rebuilt one.
    Initialize* init = SA::Init.Get();
    ASSERT_NE(init, nullptr);
    GameObject& object = init->GetGameObject();
    EXPECT_TRUE(object.SurvivesSceneLoad());

    const auto& components = object.Components();
    const std::vector<const std::type_info*> expected = {
        &typeid(Initialize),  &typeid(LoadScript),    &typeid(EventScript), &typeid(AdScript),
        &typeid(Development), &typeid(OtherSettings), &typeid(SDKScript),   &typeid(SA)};
    // An ASSERT, because the loop below indexes components by the expected size and would run past
    // the end of a shorter list.
    ASSERT_EQ(components.size(), expected.size());
    // typeid of the dereferenced component gives its dynamic type, so the position and the exact
    // class must both match; a subclass in the same place would fail.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(typeid(*components[i]), *expected[i]) << "component " << i;
    EXPECT_EQ(SA::instance.Get(), object.GetComponent<SA>());
    EXPECT_EQ(shell.device->vsync, false);
    EXPECT_EQ(shell.device->targetFrameRate, 60);
    EXPECT_EQ(LoadScript::_loadOperation, 1);  // "Init"

    ASSERT_TRUE(shell.StepUntilScene(1));
    // The shell object and its components outlive the loading scene.
    EXPECT_EQ(SA::Init.Get(), init);
    EXPECT_TRUE(SA::instance);
    // Boot left this at 1; it has to be back at 0 by the time scene 1 is in.
    EXPECT_EQ(LoadScript::_loadOperation, 0);
    EXPECT_TRUE(FadeScript::fadeScript);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Info, "handing over to the game scene"));
    EXPECT_EQ(shell.t.log.Count(LogLevel::Error), 0);
}

// One row of the table below: a pair of loading settings and the moment they should lead to. The
// handover is written as a sum of phases, so a changed duration shows which term to adjust.
struct Timeline {
    const char* name;
    int loadingType;   // 0 directly, 1 async
    int loadingStyle;  // 0 black, 1 loadingScreen
    float handover;    // seconds of real time after start-up at which the game scene arrives
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages.
// Without it a parameter would be shown as raw bytes.
void PrintTo(const Timeline& timeline, std::ostream* out) {
    *out << timeline.name;
}

class LoadingTimeline : public ::testing::TestWithParam<Timeline> {};

TEST_P(LoadingTimeline, GameSceneArrivesOnTime) {
    const Timeline& c = GetParam();
    ShellWorld shell(LoadSettingsJson(c.loadingType, c.loadingStyle));
    shell.Boot();
    // Three frames, 0.05 s, on either side of the expected moment. DirectPlain is due at 0.625 s,
    // so scene 0 must still be there after 0.575 s and scene 1 about 0.1 s later. AsyncBar, the
    // longest row, is due at about 2.06 s.
    const float margin = 3 * kFrame;
    shell.t.StepSeconds(c.handover - margin);
    EXPECT_EQ(shell.Scene(), 0) << "handed over early";
    // StepSeconds counts from the time already reached, so this covers both margins and ends just
    // past the expected moment.
    shell.t.StepSeconds(2 * margin);
    EXPECT_EQ(shell.Scene(), 1) << "not handed over by " << c.handover + margin << " s";
    EXPECT_EQ(shell.t.log.Count(LogLevel::Error), 0);
    EXPECT_EQ(shell.t.log.Count(LogLevel::Warning), 0);
}

// F = fadeTime 0.375 s; the bar is full 2^(1/3) ~ 1.26 s after it starts filling.
INSTANTIATE_TEST_SUITE_P(
    Styles, LoadingTimeline,
    ::testing::Values(
        // "Init" closes at 0.25 s, then one fade to black.
        Timeline{"DirectPlain", 0, 0, 0.25f + 0.375f},
        // The bar starts at 0.1 s and holds the screen until full, then one fade.
        Timeline{"DirectBar", 0, 1, 0.1f + 1.26f + 0.375f},
        // The load begins after the fade-in and is ready 3 frames later; then the bar fills.
        Timeline{"AsyncBar", 1, 1, 0.375f + 3 * kFrame + 1.26f + 0.375f},
        // Released during the fade-in, before the load began: the release begins it.
        Timeline{"AsyncPlain", 1, 0, 0.25f + 0.375f}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading type 1 with style 1 is the AsyncBar row above. The bar must wait for the scene and not
// start with the screen.
TEST(Startup, BackgroundBarStaysEmptyUntilTheSceneIsReady) {
    ShellWorld shell(LoadSettingsJson(1, 1));
    shell.Boot();
    Image* fill = LoadFillBar::loadFillBar->fillImage.Get();
    ASSERT_NE(fill, nullptr);
    // 0.35 s falls just short of the 0.375 s fade-in that comes before the load.
    shell.t.StepSeconds(0.35f);  // still fading in; the load has not begun
    EXPECT_LT(LoadScript::GetLoadProgress(), 1.0f);
    EXPECT_EQ(fill->GetFillAmount(), 0.0f);
    // This makes 0.55 s in all. The scene is ready at about 0.375 + 0.05 = 0.425 s, so the bar has
    // run for some 0.125 s of the 1.26 s it needs and must be strictly between empty and full.
    shell.t.StepSeconds(0.2f);  // ready now, and filling
    EXPECT_EQ(LoadScript::GetLoadProgress(), 1.0f);
    EXPECT_GT(fill->GetFillAmount(), 0.0f);
    EXPECT_LT(fill->GetFillAmount(), 1.0f);
}

// The graphic drawn on top at a screen point, under the fade overlay.
Graphic* TopmostAt(World& world, glm::vec2 point) {
    // The last match wins, so this is the topmost graphic only as long as canvases and graphics
    // are both walked from back to front. It stays null when nothing visible covers the point.
    Graphic* top = nullptr;
    for (Canvas* canvas : UISystem::Of(world).Canvases()) {
        // The caller samples while the fade-in is still running, when the overlay could be
        // reported in place of the loading graphics.
        if (canvas->GetGameObject().GetName() == "Fade Canvas") continue;
        for (Graphic* graphic : UISystem::CollectGraphics(*canvas)) {
            // A graphic with zero alpha draws nothing, so it must not hide the one beneath it even
            // though its rectangle contains the point.
            if (graphic->GetColor().a > 0.0f &&
                graphic->GetRectTransform()->ScreenRect().Contains(point)) {
                top = graphic;
            }
        }
    }
    return top;
}

TEST(Startup, PlainLoadingStyleShowsTheLoadingColourAndTheBarStyleItsBar) {
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style == 0 ? "plain" : "bar");
        ShellWorld shell(R"({"$type": "SettingsData", "loadSettings": {"loadingStyle": )" +
                         std::to_string(style) + R"(, "loadingColor": [0.2, 0.4, 0.6, 1]}})");
        shell.Boot();
        // Three frames are about 0.05 s, which is before the bar starts to fill at 0.1 s.
        shell.t.Step(3);
        const glm::vec2 bar =
            RectTransform::Of(*shell.t.world.Find("Loading Bar")).ScreenRect().Center();
        // In the plain style the bar's own centre has to show the loading colour too, so a bar
        // left visible would fail here. In the bar style something else must cover the colour at
        // both points.
        for (const glm::vec2 point : {glm::vec2{360.0f, 640.0f}, bar}) {
            Graphic* top = TopmostAt(shell.t.world, point);
            ASSERT_NE(top, nullptr);
            if (style == 0) {
                EXPECT_EQ(top->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
            } else {
                EXPECT_NE(top->GetColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
            }
        }
        if (style == 1) {
            // Now about 0.85 s in. The bar started at 0.1 s and is not full before about 1.36 s,
            // so the loading screen is still up.
            shell.t.StepSeconds(0.8f);  // the bar fills on top of the loading screen
            const Graphic* top = TopmostAt(shell.t.world, bar);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->GetGameObject().GetName(), "Fill");
        }
    }
}

TEST(Startup, SecondInitializeRemovesItsObject) {
    ShellWorld shell("", [](World& world) {
        BuildFadeOverlay(world);
        world.CreateGameObject("Stray Init").AddComponent<Initialize>();
    });
    shell.BootToGame();
    Initialize* first = SA::Init.Get();
    // The stray object may still exist when the scene arrives; one more frame lets its removal
    // finish before the lookup.
    shell.t.Step();
    EXPECT_EQ(shell.t.world.Find("Stray Init"), nullptr);
    EXPECT_EQ(SA::Init.Get(), first);
    EXPECT_EQ(shell.t.world.FindAll<Initialize>(true).size(), 1u);
    // The stray Initialize must go without first adding a second set of shell components, which a
    // lone count of Initialize would not show.
    EXPECT_EQ(shell.t.world.FindAll<LoadScript>(true).size(), 1u);
}

TEST(Startup, LaunchInTheGameSceneGoesThroughTheLoadingSceneFirst) {
    ShellWorld shell("", [](World& world) {
        BuildFadeOverlay(world);
        world.CreateGameObject("Game Init").AddComponent<Initialize>();
    });
    // Enters scene 1 directly, without Boot, so no shell exists yet when the scene's own
    // Initialize appears.
    shell.t.world.scenes.LoadNow(shell.t.world, 1);
    EXPECT_FALSE(SA::Init);  // start-up waits for the loading scene
    shell.t.Step();
    EXPECT_EQ(shell.Scene(), 0);
    ASSERT_TRUE(SA::Init);
    // The surviving Initialize belongs to the loading scene's object, not to the "Game Init" that
    // triggered the detour.
    EXPECT_EQ(SA::Init->GetGameObject().GetName(), "Shell");
    ASSERT_TRUE(shell.StepUntilScene(1));
    shell.t.Step();
    // Scene 1 has now been built a second time with another "Game Init", which has to give way to
    // the running shell.
    EXPECT_EQ(shell.t.world.FindAll<Initialize>(true).size(), 1u);
}

TEST(Startup, SettingsAssetFallsBackToDefaults) {
    struct Case {
        const char* name;
        std::string json;  // empty: no asset
        bool logsError;
    };
    const Case cases[] = {
        {"missing", "", false},
        {"another type", R"({"$type": "CarSettings", "otherSettings": {"fadeTime": 9}})", false},
        {"broken JSON", R"({"otherSettings": {"fadeTime": )", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld shell(c.json);
        shell.Boot();
        // The asset of another type carries a fadeTime of 9, so reading 0.375 here shows that none
        // of its values were taken.
        EXPECT_FLOAT_EQ(SA::Settings.otherSettings.fadeTime, 0.375f);
        EXPECT_EQ(SA::Settings.uiSettings.levelText, "LEVEL");
        EXPECT_EQ(SA::Settings.loadSettings.loadingType, LoadingType::directly);
        EXPECT_TRUE(SA::Settings.loadSettings.loadSaveData);
        EXPECT_EQ(shell.t.log.Count(LogLevel::Error) > 0, c.logsError);
        // Start-up has to complete even when the settings could not be parsed.
        EXPECT_TRUE(shell.StepUntilScene(1));
    }
}

TEST(Startup, SettingsAssetOverridesFieldByField) {
    // The asset sets only some fields. The colour is a hex string here and an array in the loading
    // style test; both forms are accepted.
    ShellWorld shell(R"({"$type": "SettingsData",
        "otherSettings": {"fadeTime": 0.5},
        "uiSettings": {"levelText": "STAGE", "textStyles": "TextStyles"},
        "loadSettings": {"loadingColor": "#FF0000", "loadingType": "fast"}})");
    shell.Boot();
    EXPECT_FLOAT_EQ(SA::Settings.otherSettings.fadeTime, 0.5f);
    // Absent from the asset, so it keeps its default although fadeTime beside it was replaced.
    EXPECT_FLOAT_EQ(SA::Settings.otherSettings.imageFadeInTime, 0.25f);
    EXPECT_EQ(SA::Settings.uiSettings.levelText, "STAGE");
    EXPECT_EQ(SA::TextSettingsData, "TextStyles");
    EXPECT_EQ(SA::Settings.loadSettings.loadingColor, Color(1, 0, 0, 1));
    // A wrongly typed field keeps its default and names itself.
    EXPECT_EQ(SA::Settings.loadSettings.loadingType, LoadingType::directly);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Error, "loadSettings.loadingType"));
}

}  // namespace
}  // namespace zr::test
