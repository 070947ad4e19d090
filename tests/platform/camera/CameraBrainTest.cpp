/*
 * Steps a small world with one real camera and two virtual ones, and checks where CameraBrain puts
 * the real one. The tests change the winning view by switching game objects on and off or by
 * raising a priority, then step the world and read the real camera's transform and field of view.
 * A step is 0.1 s and the default blend 1 s, so five steps are half a blend. Later tests attach
 * the views to a car to check following, aiming and blends between aimed views.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

class CameraBrainTest : public ::testing::Test {
  protected:
    // Only the menu view starts active, so the first step has a single candidate. The two views
    // differ in position and field of view, which lets a blend be measured in both.
    CameraBrainTest() {
        brain.defaultBlend = 1.0f;
        menu.GetTransform().SetPosition({0, 10, 0});
        menuCamera.fieldOfView = 40.0f;
        drive.GetTransform().SetPosition({10, 10, 0});
        drive.SetActive(false);
    }
    VirtualCamera& Add(GameObject& object) { return object.AddComponent<VirtualCamera>(); }

    // The world must stay the first member, because the initializers below create their objects in
    // it.
    test::TestWorld t{0.1f};
    GameObject& real = t.world.CreateGameObject("Main Camera");
    Camera& camera = real.AddComponent<Camera>();
    CameraBrain& brain = real.AddComponent<CameraBrain>();
    GameObject& menu = t.world.CreateGameObject("menu camera");
    VirtualCamera& menuCamera = Add(menu);
    GameObject& drive = t.world.CreateGameObject("drive camera");
    VirtualCamera& driveCamera = Add(drive);
};

TEST_F(CameraBrainTest, CutsToTheFirstCameraThenBlendsToTheNextOne) {
    t.Step();
    EXPECT_EQ(brain.ActiveCamera(), &menuCamera);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(real.GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(camera.fieldOfView, 40.0f);

    // Both switches happen before the next step, so the brain goes straight from one view to the
    // other and is never left without one.
    menu.SetActive(false);
    drive.SetActive(true);
    t.Step(5);
    EXPECT_EQ(brain.ActiveCamera(), &driveCamera);
    EXPECT_TRUE(brain.IsBlending());
    // The easing is symmetric, so half the time is half the way: x from 0 to 10 gives 5, and the
    // field of view from 40 to 60 gives 50.
    EXPECT_NEAR(real.GetTransform().Position().x, 5.0f, 1e-4f) << "half way, eased in and out";
    EXPECT_NEAR(camera.fieldOfView, 50.0f, 1e-3f);
    t.Step(5);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(real.GetTransform().Position(), glm::vec3(10, 10, 0));
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

TEST_F(CameraBrainTest, BlendTimeComesFromTheBrainOrTheCameraAndRunsOnRealTime) {
    t.Step();
    t.world.time.timeScale = 0.0f;
    // The camera's own 0.5 s replaces the brain's 1 s, so five steps finish the blend even though
    // game time stands still.
    driveCamera.blendIn = 0.5f;
    menu.SetActive(false);
    drive.SetActive(true);
    t.Step(5);
    EXPECT_EQ(real.GetTransform().Position(), glm::vec3(10, 10, 0)) << "paused game still blends";

    // Now the blend runs on scaled time, which is frozen. The menu view has won, but the real
    // camera must stay where the last blend left it.
    brain.ignoreTimeScale = false;
    drive.SetActive(false);
    menu.SetActive(true);
    t.Step(5);
    EXPECT_EQ(real.GetTransform().Position(), glm::vec3(10, 10, 0)) << "game time is frozen";
}

// The view ends the frame as it began it, so the brain must compare winners between steps and not
// react to each switch.
TEST_F(CameraBrainTest, ReactivatingTheSameCameraInOneFrameDoesNotBlend) {
    t.Step();
    menu.SetActive(false);
    menu.SetActive(true);
    t.Step();
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(brain.ActiveCamera(), &menuCamera);
}

TEST_F(CameraBrainTest, HigherPriorityWinsAndLaterActivationBreaksTies) {
    drive.SetActive(true);
    t.Step();
    EXPECT_EQ(brain.ActiveCamera(), &driveCamera);
    // Both views had equal priority until here, and the drive view won by being switched on later.
    // A higher priority overrides that order.
    menuCamera.priority = 20;
    t.Step();
    EXPECT_EQ(brain.ActiveCamera(), &menuCamera);
}

TEST_F(CameraBrainTest, FollowsWithAnOffsetInTheTargetsFrameAndLooksAtItsTarget) {
    GameObject& car = t.world.CreateGameObject("car");
    car.GetTransform().SetPosition({5, 0, 5});
    car.GetTransform().SetEulerAngles({0, 90, 0});  // facing +X
    menuCamera.follow = &car.GetTransform();
    menuCamera.followOffset = {0, 3, -6};
    menuCamera.lookAt = &car.GetTransform();
    t.Step();
    const glm::vec3 position = real.GetTransform().Position();
    // The car faces +X, so 6 behind it means 6 less in x: 5 - 6 = -1, with the height at 3 and z
    // still 5.
    EXPECT_NEAR(glm::length(position - glm::vec3(-1, 3, 5)), 0.0f, 1e-4f);
    const glm::vec3 toCar = glm::normalize(glm::vec3(5, 0, 5) - position);
    EXPECT_NEAR(glm::dot(real.GetTransform().Forward(), toCar), 1.0f, 1e-5f);

    // With damping the camera lags, then catches up.
    menuCamera.followDamping = 0.3f;
    car.GetTransform().SetPosition({15, 0, 5});
    t.Step();
    // Without damping x would jump from -1 to 9 at once; staying below 8 after one step shows the
    // lag.
    EXPECT_LT(real.GetTransform().Position().x, 8.0f);
    // 40 steps are 4 s, more than thirteen times the damping time, so what remains of the lag is
    // below the tolerance.
    t.Step(40);
    EXPECT_NEAR(real.GetTransform().Position().x, 9.0f, 1e-3f);
}

// Between two views aimed at points, the blend looks at a point between them and keeps its
// distance: from a view of the car in front to one down the road behind it, it swings round
// instead of turning through whatever stands beside.
TEST_F(CameraBrainTest, AimedViewsBlendTheirAimAndSwingRound) {
    GameObject& car = t.world.CreateGameObject("car");
    menuCamera.follow = &car.GetTransform();
    menuCamera.followOffset = {0, 4, 10};
    menuCamera.lookAt = &car.GetTransform();
    driveCamera.follow = &car.GetTransform();
    driveCamera.followOffset = {0, 6, -9};
    driveCamera.lookAt = &car.GetTransform();
    driveCamera.lookAtOffset = {0, 0, 12};
    t.Step();
    menu.SetActive(false);
    drive.SetActive(true);
    t.Step(5);  // half way
    ASSERT_TRUE(brain.IsBlending());
    const glm::vec3 aim = brain.Output().aim;
    // The menu view aims at the car, z 0, and the drive view 12 ahead of it, so the aim half way
    // is at 6.
    EXPECT_NEAR(aim.z, 6.0f, 1e-3f) << "half way from the car to the road ahead";
    const glm::vec3 eye = real.GetTransform().Position();
    EXPECT_NEAR(glm::dot(real.GetTransform().Forward(), glm::normalize(aim - eye)), 1.0f, 1e-4f);
    // The eye at (0, 4, 10) is about 10.77 from its aim at the origin, and the one at (0, 6, -9)
    // about 21.84 from its aim at z 12. Half way the distance must be their mean, about 16.31;
    // blending the positions in a straight line would bring the eye much closer.
    const float from = std::sqrt(16.0f + 100.0f), to = std::sqrt(36.0f + 441.0f);
    EXPECT_NEAR(glm::length(eye - aim), (from + to) * 0.5f, 1e-2f) << "it keeps its distance";
    t.Step(5);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(glm::length(real.GetTransform().Position() - glm::vec3(0, 6, -9)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace zr
