/*
 * Taps, types and submits into an integer input field on a test canvas and checks focus, text and
 * the end-of-edit event. The fixture builds a new field for a test, and its helpers queue input
 * and then step the world, since input is handled during a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

class InputFieldTest : public UiTest {
  protected:
    InputFieldTest() {
        GameObject& canvas = MakeCanvas();
        Image& box = MakeImage(canvas, {300.0f, 80.0f}, {0.0f, 200.0f}, "field");
        field = &box.GetGameObject().AddComponent<InputField>();
        field->contentType = ContentType::IntegerNumber;
        Text& shown =
            MakeElement(box.GetGameObject(), {300.0f, 80.0f}).GetGameObject().AddComponent<Text>();
        // The text covers the whole box; taking it out of raycasts lets a tap reach the field
        // beneath.
        shown.SetRaycastTarget(false);
        field->textComponent = &shown;
        field->onEndEdit.AddListener([this](const std::string& value) { ended.push_back(value); });
        world.Step();
    }
    void TapField() {
        // Centre of the box: the middle of the 720 x 1280 canvas, (360, 640), raised by 200.
        world.input.Tap(Window({360.0f, 840.0f}));
        world.Step();
    }
    void Type(const std::string& text) {
        world.input.Type(text);
        world.Step();
    }

    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndIntegerFieldsKeepDigits) {
    Type("5");
    EXPECT_EQ(field->GetText(), "");

    TapField();
    ASSERT_TRUE(field->IsFocused());
    // A minus sign is kept at the front only; the letters, the space and the second minus are
    // dropped.
    Type("-1a2-3 x");
    EXPECT_EQ(field->GetText(), "-123");
    EXPECT_EQ(field->textComponent->GetText(), "-123");
}

TEST_F(InputFieldTest, BackspaceAndSubmitEndTheEdit) {
    TapField();
    Type("42");
    InputFrame frame;
    frame.backspace = true;
    world.world.Step(world.dt, frame);
    EXPECT_EQ(field->GetText(), "4");
    // Clears backspace, or the submit frame could delete the 4 as well.
    frame = {};
    frame.submit = true;
    world.world.Step(world.dt, frame);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"4"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    TapField();
    // The box spans 210 to 510 across and 800 to 880 up, so this tap misses it.
    world.input.Tap(Window({20.0f, 20.0f}));
    world.Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 1u);
    Type("7");
    EXPECT_EQ(field->GetText(), "");
}

}  // namespace
}  // namespace zr::test
