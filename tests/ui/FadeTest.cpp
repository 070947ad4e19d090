/*
 * Checks the fade-in of an image and the colouring of the loading overlay, both driven by the
 * static shell settings. Each test sets the values it needs before the component first reads them,
 * then steps the world and compares the colour of the image. ImageFadeIn writes that colour over
 * several frames on each showing, while LoadBlackImage does so once and switches itself off.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "ui/ImageFadeIn.h"
#include "ui/LoadBlackImage.h"

namespace zr::test {
namespace {

// The shell settings are static: each test starts from and restores the defaults.
class FadeTest : public ::testing::Test {
  protected:
    // A frame lasts 0.25 s, so the fade time of 0.5 s used below spans two frames.
    FadeTest() : world(0.25f) { SA::Settings = SettingsData{}; }
    ~FadeTest() override { SA::Settings = SettingsData{}; }
    TestWorld world;
};

// Compares with a tolerance, since faded colours come from float interpolation.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(FadeTest, ImageFadesInOverRealTimeEachTimeItIsShown) {
    SA::Settings.otherSettings.imageFadeInTime = 0.5f;
    const Color own{0.2f, 0.4f, 0.8f, 1.0f};
    GameObject& object = world.world.CreateGameObject("popup");
    world.world.BeginBuild();
    object.AddComponent<Image>().SetColor(own);
    object.AddComponent<ImageFadeIn>();
    world.world.EndBuild();
    Image& image = *object.GetComponent<Image>();
    // Transparent before the first frame, so the image cannot flash at full colour.
    ExpectColor(image.GetColor(), Color::Clear());

    world.world.time.timeScale = 0.0f;  // paused game: the fade still runs
    world.Step();
    // 0.25 s of 0.5 s gives the halfway colour.
    ExpectColor(image.GetColor(), Lerp(Color::Clear(), own, 0.5f));
    world.Step();
    ExpectColor(image.GetColor(), own);
    // Painted red to see whether the next frame still writes the colour. The third frame does, the
    // fourth no longer does.
    image.SetColor(Color::Red());
    world.Step();  // 0.75 s > 0.5 s: the full colour once more, then the fade ends
    ExpectColor(image.GetColor(), own);
    image.SetColor(Color::Red());
    world.Step();
    ExpectColor(image.GetColor(), Color::Red());

    // Hiding makes the image clear again. The next fade heads for the colour it had at the start
    // and not for the red set last.
    object.SetActive(false);
    ExpectColor(image.GetColor(), Color::Clear());
    object.SetActive(true);
    world.Step();
    ExpectColor(image.GetColor(), Lerp(Color::Clear(), own, 0.5f));
}

TEST_F(FadeTest, ZeroFadeTimeShowsTheImageAtOnce) {
    SA::Settings.otherSettings.imageFadeInTime = 0.0f;
    GameObject& object = world.world.CreateGameObject("popup");
    Image& image = object.AddComponent<Image>();
    object.AddComponent<ImageFadeIn>();
    // No time passes and the fade time is zero, so progress cannot be taken as 0 / 0. White is the
    // colour of an Image that was given none.
    world.world.Step(0.0f);
    ExpectColor(image.GetColor(), Color::White());
}

TEST_F(FadeTest, LoadingOverlayFollowsTheLoadSettings) {
    const Color tint{0.1f, 0.2f, 0.3f, 1.0f};
    SA::Settings.loadSettings.loadingColor = tint;
    for (LoadingStyle style : {LoadingStyle::black, LoadingStyle::loadingScreen}) {
        SA::Settings.loadSettings.loadingStyle = style;
        GameObject& object = world.world.CreateGameObject("overlay");
        Image& image = object.AddComponent<Image>();
        auto& loader = object.AddComponent<LoadBlackImage>();
        world.Step();
        EXPECT_EQ(image.IsEnabled(), style == LoadingStyle::black);
        ExpectColor(image.GetColor(), tint);  // coloured even when hidden
        EXPECT_FALSE(loader.IsEnabled());     // runs once
        // Changed after the loader has run, so the overlay must keep the first tint. It is put
        // back below for the next style.
        SA::Settings.loadSettings.loadingColor = Color::Red();
        world.Step();
        ExpectColor(image.GetColor(), tint);
        SA::Settings.loadSettings.loadingColor = tint;
    }
}

}  // namespace
}  // namespace zr::test
