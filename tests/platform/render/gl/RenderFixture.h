#pragma once
// A window's GL context with the world's RenderSystem drawing into an off-screen target, and
// pixel look-ups on what it drew.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderTarget.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/SdlWindow.h"
#include "support/TestWorld.h"

namespace zr::test {

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        window = SdlWindow::Open({.title = "render test", .width = kSize, .height = kSize});
        ASSERT_TRUE(window) << "no GL window: run under xvfb-run";
        render = &t.world.AddSystem<RenderSystem>(t.world);
        ASSERT_TRUE(render->Initialize());
        ASSERT_TRUE(target.Create({kSize, kSize}));
        render->SetViewport({kSize, kSize});
    }

    void TearDown() override {
        if (render) render->Shutdown();
        target.Destroy();
        window.reset();
    }

    // Steps one frame (the render hook draws into the target) and reads it back.
    void Draw() {
        target.Bind();
        t.Step();
        RenderTarget::Unbind();
        ASSERT_TRUE(target.ReadPixels(pixels));
        EXPECT_EQ(render->Stats().glErrors, 0);
    }

    // x right, y down from the top left, in pixels.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }

    static void ExpectNear(const Color& actual, const Color& expected, float tolerance,
                           const char* what) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    }

    TestWorld t;
    std::unique_ptr<SdlWindow> window;
    RenderSystem* render = nullptr;
    RenderTarget target;
    std::vector<std::uint8_t> pixels;
};

}  // namespace zr::test
