#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "content/ShowcaseScene.h"
#include "platform/app/App.h"
#include "platform/window/RenderSystem.h"
#include "platform/window/WindowedFrontend.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Share of pixels in the box [x0, x1) × [y0, y1) that pass `test`.
    template <class Test>
    float Share(int x0, int y0, int x1, int y1, Test test) const {
        int hits = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                hits += test(At(x, y)) ? 1 : 0;
        }
        return static_cast<float>(hits) / static_cast<float>((x1 - x0) * (y1 - y0));
    }
};

Png Load(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
    if (!data) return png;
    png.rgb.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 3);
    stbi_image_free(data);
    return png;
}

TEST(ShowcaseRender, ScreenshotShowsSkyRoadAndTitle) {
    TempFolder folder;
    AppOptions options;
    options.dataDir = folder.Path().string();
    options.screenshot = (folder.Path() / "shot.png").string();
    options.frames = 120;
    options.showcase = true;
    options.quiet = true;
    App app(options);
    ASSERT_EQ(app.Run([](World& world, const AppOptions& o) { BuildShowcaseScene(world, o); },
                      MakeWindowedFrontend),
              0);

    const RenderSystem* render = app.GetWorld().FindSystem<RenderSystem>();
    ASSERT_TRUE(render);
    EXPECT_EQ(render->Stats().glErrors, 0);
    EXPECT_GT(render->Stats().drawCalls, 5);
    EXPECT_LE(render->Stats().drawCalls, 200);
    // The window is gone but the world lives on: a further frame must draw nothing, safely.
    app.GetWorld().Step(1.0f / 60.0f);

    const Png shot = Load(options.screenshot);
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // Sky: blue at the top, blue stronger than red.
    const glm::ivec3 top = shot.At(40, 4);
    EXPECT_GT(top.b, 200);
    EXPECT_GT(top.b - top.r, 40);
    // Road: dark grey asphalt over most of a patch in the lower middle, between the car and
    // the crowd.
    const float asphalt = shot.Share(250, 640, 470, 720, [](glm::ivec3 c) {
        return c.r > 45 && c.r < 120 && std::abs(c.r - c.g) < 15 && c.b - c.r >= 0 &&
               c.b - c.r < 30;
    });
    EXPECT_GT(asphalt, 0.6f);
    // Grass on both sides somewhere below the horizon.
    const float grass =
        shot.Share(0, 560, 80, 640, [](glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 30; });
    EXPECT_GT(grass, 0.5f);
    // Title: white letters with their dark outline near the top centre.
    const float letters = shot.Share(
        140, 70, 580, 170, [](glm::ivec3 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    const float outline = shot.Share(140, 70, 580, 170,
                                     [](glm::ivec3 c) { return c.r < 60 && c.g < 60 && c.b < 70; });
    EXPECT_GT(letters, 0.12f);
    EXPECT_GT(outline, 0.03f);
    // The car: red in the lower third.
    const float red = shot.Share(100, 780, 620, 1040,
                                 [](glm::ivec3 c) { return c.r > 150 && c.g < 90 && c.b < 90; });
    EXPECT_GT(red, 0.1f);
}

}  // namespace
}  // namespace zr::test
