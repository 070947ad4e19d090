/*
 * Runs tween animations in worlds that step 0.1 s at a time, so ten steps cover a tween of one
 * second. An animation starts by itself unless it is paused first or autoPlay is off, and then
 * drives its object's transform or a colour bound to it. The last test reads the settings from
 * JSON.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenAnimation.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// The least a fade needs to bind to: a component whose colour can be read and set. It starts white
// and opaque.
class FakeText : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

  private:
    Color color_ = Color::White();
};

// Linear over one second, so each 0.1 s step moves the object by 0.5 and the expected positions
// are easy to work out.
TweenAnimationSettings Rise() {
    return {.type = TweenAnimationType::LocalMove,
            .endValue = {0, 5, 0},
            .duration = 1.0f,
            .ease = Ease::Linear};
}

TEST(TweenAnimation, PlaysOnStartUnlessPausedFirst) {
    test::TestWorld t{0.1f};
    GameObject& playing = t.world.CreateGameObject("playing");
    GameObject& paused = t.world.CreateGameObject("paused");
    playing.AddComponent<TweenAnimation>(Rise());
    paused.AddComponent<TweenAnimation>(Rise()).Pause();
    t.Step(5);
    // Five steps amount to about 2.5; the check only asks for clear movement.
    EXPECT_GT(playing.GetTransform().LocalPosition().y, 1.0f);
    EXPECT_EQ(paused.GetTransform().LocalPosition().y, 0.0f);
}

TEST(TweenAnimation, RestartPlaysFromTheStartEveryTime) {
    test::TestWorld t{0.1f};
    GameObject& text = t.world.CreateGameObject("income");
    text.GetTransform().SetLocalPosition({0, 3, 0});
    TweenAnimationSettings settings = Rise();
    // The end value is added to the starting height: 3 + 5 = 8.
    settings.isRelative = true;
    settings.autoPlay = false;
    auto& animation = text.AddComponent<TweenAnimation>(settings);
    t.Step(3);
    EXPECT_EQ(text.GetTransform().LocalPosition().y, 3.0f) << "no autoplay";
    for (int round = 0; round < 2; ++round) {
        // The second round must begin at 3 again. Starting from where the first one ended would
        // give 10.5 after five steps instead of 5.5.
        animation.Restart();
        t.Step(5);
        EXPECT_NEAR(text.GetTransform().LocalPosition().y, 5.5f, 1e-4f);
        // Runs to 1.5 s, past the end, so the value must hold at 8 and playing must have stopped.
        t.Step(10);
        EXPECT_NEAR(text.GetTransform().LocalPosition().y, 8.0f, 1e-4f);
        EXPECT_FALSE(animation.IsPlaying());
    }
    animation.Restart();
    t.Step(2);
    animation.Pause();
    t.Step(5);
    // Two steps give 3 + 2 * 0.5 = 4; the five steps after the pause add nothing.
    EXPECT_NEAR(text.GetTransform().LocalPosition().y, 4.0f, 1e-4f);
}

TEST(TweenAnimation, FadeNeedsABoundTargetAndStopsWithIt) {
    test::TestWorld t{0.1f};
    GameObject& object = t.world.CreateGameObject("label");
    TweenAnimationSettings settings{
        .type = TweenAnimationType::Fade, .endFloat = 0.0f, .duration = 1.0f, .ease = Ease::Linear};
    auto& unbound = object.AddComponent<TweenAnimation>(settings);
    t.Step();
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "need a bound target"));
    EXPECT_FALSE(unbound.IsPlaying());

    GameObject& other = t.world.CreateGameObject("other");
    auto& text = other.AddComponent<FakeText>();
    auto& fade = other.AddComponent<TweenAnimation>(settings);
    // Bound before the first step, since a fade that starts without a target only warns and stops.
    fade.BindColor(text);
    t.Step(5);
    EXPECT_NEAR(text.GetColor().a, 0.5f, 1e-4f);
    // Removed halfway through the fade, which must then stop by itself. The text reference may not
    // be used after this.
    t.world.DestroyImmediate(text);
    t.Step(5);
    EXPECT_FALSE(fade.IsPlaying());
}

TEST(TweenAnimation, SettingsReadFromJson) {
    const Json json = Json::parse(R"({"type": 4, "endValue": [2, 2, 2], "duration": 0.5,
        "ease": "OutBack", "loops": -1, "loopType": 1, "autoPlay": false, "speed": 3})");
    JsonReport report{"anim.json", {}, {}};
    TweenAnimationSettings settings;
    // The unknown key "speed" doesn't make the read fail; it leaves one warning that names it.
    ASSERT_TRUE(ReadJsonValue(json, settings, "", report));
    EXPECT_EQ(settings.type, TweenAnimationType::Scale);
    EXPECT_EQ(settings.endValue, glm::vec3(2));
    EXPECT_EQ(settings.ease, Ease::OutBack);
    EXPECT_EQ(settings.loops, -1);
    EXPECT_EQ(settings.loopType, LoopType::Yoyo);
    EXPECT_FALSE(settings.autoPlay);
    // Must be an ASSERT, because the next line indexes the first warning.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("speed"), std::string::npos);
}

}  // namespace
}  // namespace zr
