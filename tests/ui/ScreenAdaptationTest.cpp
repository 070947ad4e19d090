/*
 * Checks how canvas, camera and panel adapt to the shape of the screen. CanvasModifier picks the
 * scaler's match from the screen size and follows changes, while FOVScaler widens the vertical
 * field of view on screens narrower than 9:16. PanelSafeArea sets its anchors once at start-up, so
 * screen values must be in place before the panel is made. The canvas and panel tests set the
 * UISystem screen, the field of view tests the camera's pixelSize.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"
#include "ui/CanvasModifier.h"
#include "ui/FOVScaler.h"
#include "ui/PanelSafeArea.h"

namespace zr::test {
namespace {

class ScreenAdaptationTest : public ::testing::Test {
  protected:
    Camera& MakeCamera(glm::vec2 pixels) {
        GameObject& object = world.world.CreateGameObject("Main Camera");
        object.SetTag("MainCamera");
        Camera& camera = object.AddComponent<Camera>();
        camera.pixelSize = pixels;
        return camera;
    }
    TestWorld world;
};

TEST_F(ScreenAdaptationTest, CanvasMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        glm::vec2 pixels;
        float match;
    };
    // Match 0 follows the width and 1 the height, chosen by width / height. The cases 0.59 and 0.6
    // enclose the switch: 590 / 1000 still matches the width, 600 / 1000 already the height.
    for (const Case& c : {Case{{720, 1280}, 0.0f},   // 0.5625 -> 0.5
                          Case{{590, 1000}, 0.0f},   // 0.59 -> 0.5
                          Case{{768, 1280}, 1.0f},   // 0.6
                          Case{{600, 1000}, 1.0f},   // 0.6
                          Case{{1080, 2340}, 0.0f},  // 9:19.5
                          Case{{960, 1280}, 1.0f},   // 3:4
                          Case{{1200, 1200}, 1.0f},  // square
                          Case{{1280, 720}, 1.0f}})  // landscape
    {
        TestWorld local;
        // The window sets the screen before the scene is built; a camera made with the
        // scene still has its default 720 x 1280 until it is first drawn.
        UISystem::Of(local.world).screen.SetSize(c.pixels.x, c.pixels.y);
        GameObject& cameraObject = local.world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        GameObject& object = local.world.CreateGameObject("canvas");
        auto& canvas = object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        // These three values differ from what the modifier sets, so the checks below prove that it
        // overwrote them.
        scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
        scaler.referenceResolution = {1, 1};
        scaler.matchWidthOrHeight = 0.5f;
        object.AddComponent<CanvasModifier>();

        // Checked without a step: the modifier has done its work by the time AddComponent returns.
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(scaler.uiScaleMode, ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler.referenceResolution, glm::vec2(720.0f, 1280.0f));
        EXPECT_EQ(canvas.worldCamera.Get(), &camera);
    }
}

TEST_F(ScreenAdaptationTest, CanvasMatchFollowsAResizedWindow) {
    Screen& screen = UISystem::Of(world.world).screen;
    GameObject& object = world.world.CreateGameObject("canvas");
    object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    object.AddComponent<CanvasModifier>();
    world.Step();
    // The screen is still at its default of 720 x 1280, and 0.5625 is below 0.6.
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.0f);
    screen.SetSize(1280, 720);  // turned to landscape
    world.Step();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
    // 720 / 1560 = 0.46, so the match must switch back again and not just once.
    screen.SetSize(720, 1560);
    world.Step();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.0f);
}

TEST_F(ScreenAdaptationTest, CanvasModifierSkipsWhatIsMissing) {
    GameObject& bare = world.world.CreateGameObject("canvas without scaler");
    bare.AddComponent<Canvas>();
    bare.AddComponent<CanvasModifier>();  // nothing to scale, no camera: no crash
    world.Step();

    // Width / height has no value here, so the modifier cannot choose a match.
    UISystem::Of(world.world).screen.SetSize(0, 0);  // a minimised window
    GameObject& object = world.world.CreateGameObject("canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    // Neither 0 nor 1, so any choice made by the modifier would show. The reference resolution
    // does not depend on the screen and is still set.
    scaler.matchWidthOrHeight = 0.3f;
    object.AddComponent<CanvasModifier>();
    world.Step();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.3f);  // no shape: match untouched
    EXPECT_EQ(scaler.referenceResolution, glm::vec2(720.0f, 1280.0f));
}

TEST_F(ScreenAdaptationTest, FieldOfViewKeepsTheHorizontalViewOnNarrowScreens) {
    struct Case {
        glm::vec2 pixels;
        float fov;
    };
    // The base is 60 degrees at 9:16, and the horizontal angle is kept below that shape: tan(v /
    // 2) = tan(30) x 0.5625 / aspect. For 720 x 1440 this is 0.577 x 0.5625 / 0.5 = 0.65, so v =
    // 66. The wider 768 x 1024 stays at 60 and is not narrowed.
    for (const Case& c : {Case{{720, 1280}, 60.0f}, Case{{768, 1024}, 60.0f},
                          Case{{720, 1440}, 66.0f}, Case{{720, 1560}, 70.3f}}) {
        TestWorld local;
        GameObject& cameraObject = local.world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.pixelSize = c.pixels;
        // Far from the results, to show that the angle is set from the fixed base and not scaled
        // from the present value.
        camera.fieldOfView = 10.0f;
        cameraObject.AddComponent<FOVScaler>();
        local.Step();
        EXPECT_NEAR(camera.fieldOfView, c.fov, 0.05f) << c.pixels.x << "x" << c.pixels.y;
    }
}

TEST_F(ScreenAdaptationTest, FieldOfViewFollowsTheScreenOnlyWhenAsked) {
    Camera& camera = MakeCamera({720, 1280});
    auto& scaler = camera.GetGameObject().AddComponent<FOVScaler>();
    world.Step();
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.01f);
    camera.pixelSize = {720, 1440};
    world.Step();
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.01f);  // orientation changes are not followed
    // With the flag set the new shape is picked up on the next frame, and 720 x 1440 gives 66 as
    // in the table above.
    scaler.updateInEditor = true;
    world.Step();
    EXPECT_NEAR(camera.fieldOfView, 66.0f, 0.01f);
}

// Stands for the camera brain: gives the camera its lens every frame.
struct Lens : Component {
    float fieldOfView = 62.0f;
    // Overwrites the camera's angle on each frame, so a widening applied once would be lost on the
    // next.
    void LateUpdate() override {
        GetGameObject().GetComponent<Camera>()->fieldOfView = fieldOfView;
    }
};

TEST_F(ScreenAdaptationTest, LiveLensIsWidenedOnNarrowScreensEveryFrame) {
    Camera& camera = MakeCamera({720, 1280});
    Lens& lens = camera.GetGameObject().AddComponent<Lens>();
    camera.GetGameObject().AddComponent<FOVScaler>().fitLiveLens = true;
    // The horizontal angle that a 62 degree lens has at 9:16, about 37.3 degrees, which the narrow
    // screens have to keep.
    const float horizontal = FOVScaler::HorizontalFov(62.0f, 0.5625f);
    struct Case {
        glm::vec2 pixels;
        float lens;
    };
    // One camera goes through narrow, wide and narrow again, so a widened angle that stuck would
    // fail the wide case.
    for (const Case& c : {Case{{720, 1280}, 62.0f}, Case{{540, 1260}, 62.0f},
                          Case{{1280, 720}, 62.0f}, Case{{540, 1260}, 70.0f}}) {
        camera.pixelSize = c.pixels;
        lens.fieldOfView = c.lens;
        // Several frames, because widening an already widened angle would make it grow from frame
        // to frame.
        world.Step(3);
        // Capped at 9:16, so for a wide screen the check amounts to the lens angle being
        // unchanged.
        const float aspect = std::min(c.pixels.x / c.pixels.y, 0.5625f);
        // Wide screens keep the lens; narrower ones keep its 9:16 horizontal angle.
        EXPECT_NEAR(FOVScaler::HorizontalFov(camera.fieldOfView, aspect),
                    c.lens == 62.0f ? horizontal : FOVScaler::HorizontalFov(c.lens, 0.5625f), 0.01f)
            << c.pixels.x << "x" << c.pixels.y;
    }
    // 540 / 1260 = 0.429, so tan(35) x 0.5625 / 0.429 = 0.919 and the angle comes to about 85
    // degrees.
    EXPECT_GT(camera.fieldOfView, 70.0f);  // 9:21 with the 70 degree lens
}

TEST_F(ScreenAdaptationTest, VirtualCameraFieldOfViewIsNeverChanged) {
    Camera& camera = MakeCamera({720, 1560});
    camera.fieldOfView = 42.0f;
    auto& scaler = camera.GetGameObject().AddComponent<FOVScaler>();
    // This flag wins over updateInEditor. The 720 x 1560 screen would otherwise call for a wider
    // angle, yet 42 must stay over three frames.
    scaler.isVirtualCamera = true;
    scaler.updateInEditor = true;
    world.Step(3);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 42.0f);
}

class SafeAreaTest : public ::testing::Test {
  protected:
    // The reference ui is bound to a system owned by world, so world must stay declared before it.
    SafeAreaTest() : ui(world.world.AddSystem<UISystem>(world.world)) {}
    // Set the screen size and safe area before calling this: PanelSafeArea reads them as it is
    // added, and later changes are ignored.
    RectTransform& MakePanel() {
        GameObject& canvas = world.world.CreateGameObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& panel = world.world.CreateGameObject("panel", &canvas);
        RectTransform& rect = RectTransform::Of(panel);
        // Size and position are non-zero so that the zero offsets checked later prove a reset.
        rect.SetSizeDelta({50, 50});
        rect.SetAnchoredPosition({7, 7});
        panel.AddComponent<PanelSafeArea>();
        return rect;
    }
    TestWorld world;
    UISystem& ui;
};

TEST_F(SafeAreaTest, PanelAnchorsToTheSafeAreaShareOfTheScreen) {
    ui.screen.SetSize(1080, 2340);
    // Given as x, y, width and height. The top edge is 90 + 2160 = 2250, so the anchors run from
    // 90 / 2340 to 2250 / 2340 of the height and over the full width.
    ui.screen.safeArea = {0, 90, 1080, 2160};
    RectTransform& panel = MakePanel();
    EXPECT_EQ(panel.GetGameObject().GetName(), "pan_safeArea");
    EXPECT_FLOAT_EQ(panel.AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(panel.AnchorMin().y, 90.0f / 2340.0f);
    EXPECT_FLOAT_EQ(panel.AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.AnchorMax().y, 2250.0f / 2340.0f);
    // With zero offsets the anchors alone fix the edges, so the panel keeps its share whatever the
    // canvas scale.
    EXPECT_EQ(panel.OffsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(panel.OffsetMax(), glm::vec2(0.0f));

    // In screen pixels the panel is the safe area.
    world.Step();
    const Rect onScreen = panel.ScreenRect();
    EXPECT_NEAR(onScreen.y, 90.0f, 0.01f);
    EXPECT_NEAR(onScreen.height, 2160.0f, 0.01f);

    // Applied at start-up only: the component has switched itself off.
    EXPECT_FALSE(panel.GetGameObject().GetComponent<PanelSafeArea>()->IsEnabled());
    // A full-screen safe area would move the lower anchor to 0, so the old value shows that the
    // change was not followed.
    ui.screen.safeArea = {0, 0, 1080, 2340};
    world.Step();
    EXPECT_FLOAT_EQ(panel.AnchorMin().y, 90.0f / 2340.0f);
}

TEST_F(SafeAreaTest, ScreenWithoutCutOutsFillsTheParent) {
    ui.screen.SetSize(720, 1280);
    RectTransform& panel = MakePanel();
    // No safe area is set after SetSize, and the anchors then span the whole parent from 0 to 1.
    EXPECT_EQ(panel.AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(panel.AnchorMax(), glm::vec2(1.0f));
}

TEST_F(SafeAreaTest, ScreenWithoutSizeLeavesThePanelAlone) {
    ui.screen.SetSize(0, 0);
    // Dividing by the zero size would give anchors that are not finite. The panel keeps its
    // centred default of 0.5, and a warning is logged instead.
    ui.screen.safeArea = {0, 10, 0, 0};
    RectTransform& panel = MakePanel();
    EXPECT_EQ(panel.AnchorMin(), glm::vec2(0.5f));
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "no size"));
}

}  // namespace
}  // namespace zr::test
