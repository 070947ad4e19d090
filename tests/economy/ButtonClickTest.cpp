#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "EconomyFixture.h"
#include "economy/ButtonClick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr::test {
namespace {

// A 200 x 200 press button in the middle of the screen, counting its action's runs.
class ButtonClickTest : public EconomyTest {
  protected:
    ButtonClickTest() : EconomyTest(0.01f) {
        GameObject& canvas = MakeCanvas();
        GameObject& object = t.world.CreateGameObject("Button", &canvas);
        RectTransform::Of(object).SetSizeDelta({200.0f, 200.0f});
        object.AddComponent<Image>();
        button = &object.AddComponent<ButtonClick>();
        button->onClick.AddListener([this] { ++runs; });
        HapticGate::open = true;
        t.world.time.timeScale = 0.0f;  // the animation runs on real time
        t.Step();
    }
    glm::vec3 Scale() const { return button->GetTransform().LocalScale(); }
    void Press() { t.Press(Window({360.0f, 640.0f})); }

    ButtonClick* button = nullptr;
    int runs = 0;
};

TEST_F(ButtonClickTest, PressShrinksReleaseClicksAndGrowsBack) {
    button->GetTransform().SetLocalScale(glm::vec3(2.0f));
    Press();
    t.Step();
    EXPECT_NEAR(glm::length(glm::vec3(2.0f) - Scale()), 0.03f, 1e-4f);  // 3 units/s
    t.Step(30);
    EXPECT_EQ(Scale(), glm::vec3(1.75f));  // 0.875 of the rest scale, held
    EXPECT_EQ(runs, 0);

    t.Release();
    t.Step();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(device->haptics.size(), 1u);
    EXPECT_EQ(device->haptics[0], HapticKind::LightImpact);
    t.Step(30);
    EXPECT_EQ(Scale(), glm::vec3(2.0f));
    EXPECT_FALSE(button->startAnimate);
}

TEST_F(ButtonClickTest, HoldAndSingleClickModes) {
    button->callOnHold = true;
    Press();
    t.Step();
    EXPECT_EQ(runs, 1);  // on the press
    t.Release();
    t.Step();
    EXPECT_EQ(runs, 1);  // not again on the click

    button->callOnHold = false;
    button->singleClick = true;
    for (int i = 0; i < 2; ++i) {
        t.input.Tap(Window({360.0f, 640.0f}));
        t.Step();
        button->SetEnabled(false);
        button->SetEnabled(true);
    }
    EXPECT_EQ(runs, 2);  // once in the component's life, whatever enables it again
}

TEST_F(ButtonClickTest, ButtonHiddenMidPressComesBackAtItsRestScale) {
    // A purchase greys its card on the click, while the press animation is running.
    button->onClick.AddListener([this] { button->GetGameObject().SetActive(false); });
    Press();
    t.Step(10);
    t.Release();
    t.Step();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));

    button->GetGameObject().SetActive(true);
    button->SetEnabled(false);  // a disabled button gets nothing
    t.input.Tap(Window({360.0f, 640.0f}));
    t.Step();
    EXPECT_EQ(runs, 1);
    button->SetEnabled(true);
    Press();
    t.Step(50);
    EXPECT_EQ(Scale(), glm::vec3(0.875f));  // the rest scale it took was the real one
}

}  // namespace
}  // namespace zr::test
