/*
 * Checks that WorldToUISpace puts a world point on an overlay canvas exactly where the camera
 * projects it on the screen.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "tools/ExtensionsMethods.h"

namespace zr {
namespace {

TEST(WorldToUISpace, OverlayCanvasPointSitsOnTheProjectedScreenPoint) {
    test::TestWorld t;
    GameObject& eye = t.world.CreateGameObject("camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.GetTransform().SetPosition({0, 6, -9});
    eye.GetTransform().LookAt({0, 0, 12});
    GameObject& ui = t.world.CreateGameObject("canvas");
    Canvas& canvas = ui.AddComponent<Canvas>();
    // An overlay canvas maps canvas units to screen pixels; here scaled by half.
    ui.GetTransform().SetLocalScale({2, 2, 1});

    const glm::vec3 zombie{1.5f, 0.0f, 8.0f};
    const glm::vec3 screen = camera.WorldToScreenPoint(zombie);
    // The canvas scale must cancel out: a result left in canvas units would differ from the pixel
    // position. Depth is dropped too, so z lies on the canvas plane while screen.z is not
    // compared.
    const glm::vec3 onCanvas = ExtensionsMethods::WorldToUISpace(canvas, zombie, camera);
    EXPECT_NEAR(onCanvas.x, screen.x, 1e-3f);
    EXPECT_NEAR(onCanvas.y, screen.y, 1e-3f);
    EXPECT_NEAR(onCanvas.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace zr
