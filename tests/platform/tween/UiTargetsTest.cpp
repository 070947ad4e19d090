/*
 * Runs the fade and fill tweens, and the tween component, on the real UI image and text for their
 * full duration and checks that the end values land exactly.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

TEST(UiTweens, FadeAndFillDriveTheRealImageAndText) {
    test::TestWorld t{0.1f};
    GameObject& hud = t.world.CreateGameObject("hud");
    Image& bar = hud.AddComponent<Image>();
    Text& label = hud.AddComponent<Text>();
    bar.SetFillAmount(0.0f);
    Fill(bar, 1.0f, 0.5f);
    Fade(label, 0.0f, 0.5f);
    GameObject& icon = t.world.CreateGameObject("icon");
    Image& iconImage = icon.AddComponent<Image>();
    auto& blink = icon.AddComponent<TweenAnimation>(TweenAnimationSettings{
        .type = TweenAnimationType::Fade, .endFloat = 0.25f, .duration = 0.5f});
    // The component gets its target here, before the first frame; the test makes no call to start
    // it. Five frames of 0.1 s are the 0.5 s of all three.
    blink.BindColor(iconImage);
    t.Step(5);
    EXPECT_EQ(bar.GetFillAmount(), 1.0f);
    EXPECT_EQ(label.GetColor().a, 0.0f);
    EXPECT_EQ(iconImage.GetColor().a, 0.25f);
}

}  // namespace
}  // namespace zr
