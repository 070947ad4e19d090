#pragma once
// Shared set-up for the UI tests: a headless world with a UI system and helpers that build
// elements the way scene builders do.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

namespace zr::test {

class UiTest : public ::testing::Test {
  protected:
    UiTest() : ui(world.world.AddSystem<UISystem>(world.world)) {}

    void SetScreen(float width, float height) { ui.screen.SetSize(width, height); }

    GameObject& MakeCanvas(int sortingOrder = 0, float match = 0.0f) {
        GameObject& object = world.world.CreateGameObject("canvas");
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        object.AddComponent<CanvasScaler>().matchWidthOrHeight = match;
        return object;
    }

    // An element of `size` at anchor and pivot (0.5, 0.5) plus `position`.
    RectTransform& MakeElement(GameObject& parent, glm::vec2 size, glm::vec2 position = {},
                               const char* name = "element") {
        GameObject& object = world.world.CreateGameObject(name, &parent);
        RectTransform& rect = RectTransform::Of(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Image& MakeImage(GameObject& parent, glm::vec2 size, glm::vec2 position = {},
                     const char* name = "image") {
        RectTransform& rect = MakeElement(parent, size, position, name);
        return rect.GetGameObject().AddComponent<Image>();
    }

    // Window pixels (origin upper left) of a canvas point on a 720 x 1280 screen.
    static glm::vec2 Window(glm::vec2 screen) { return {screen.x, 1280.0f - screen.y}; }

    TestWorld world;
    UISystem& ui;
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace zr::test
