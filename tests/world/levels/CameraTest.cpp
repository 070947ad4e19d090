/*
 * Checks how camera requests on the bus select a virtual camera, and how a canvas keeps turning to
 * the main camera. A request goes from BusSystem to CameraManager, which switches the virtual
 * cameras' objects on or off and sets the blend time on the CameraBrain; stepping the world then
 * lets the brain move the main camera. The bus is static, so the fixture clears it before the
 * manager subscribes and again when the test ends.
 */
#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/CameraManager.h"
#include "world/CanvasLookAtCamera.h"

namespace zr {
namespace {

class CameraManagerTest : public ::testing::Test {
  protected:
    CameraManagerTest() {
        main.SetTag("MainCamera");
        const char* names[] = {"Player", "Menu", "End"};
        for (int i = 0; i < 3; ++i) {
            GameObject& object = t.world.CreateGameObject(names[i]);
            // Spaced 10 apart along x, so the progress of a blend can be read from the main
            // camera's x.
            object.GetTransform().SetPosition({10.0f * i, 5, 0});
            cameras[i] = &object.AddComponent<VirtualCamera>();
        }
        manager.cameraBrain = &brain;
        // The order matters: a camera type is used as the index into this list, with Player 0,
        // Menu 1 and End 2.
        manager.virtualCameras = {cameras[0], cameras[1], cameras[2]};
    }
    ~CameraManagerTest() override { BusSystem::ClearAll(); }

    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (VirtualCamera* c : cameras)
            active.push_back(c->GetGameObject().ActiveSelf());
        return active;
    }

    // Before the manager subscribes.
    struct BusReset {
        BusReset() { BusSystem::ClearAll(); }
    } busReset;
    // Members are built in order of declaration, so busReset must stay above the world and the
    // manager. Clearing the bus in the constructor body would remove the manager's own
    // subscriptions.
    test::TestWorld t{0.1f};
    GameObject& main = t.world.CreateGameObject("Main Camera");
    Camera& camera = main.AddComponent<Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    VirtualCamera* cameras[3] = {};
    CameraManager& manager = t.world.CreateGameObject("Cameras").AddComponent<CameraManager>();
};

TEST_F(CameraManagerTest, BusRequestsLeaveExactlyOneCameraLive) {
    BusSystem::CallChangeCameraType(PlayerCameraTypes::Menu, 0.75f);
    t.Step();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(brain.ActiveCamera(), cameras[1]);

    BusSystem::CallChangeCameraType(PlayerCameraTypes::Player, 1.0f);
    // Checked before any step: the switch happens inside the call, and just the blend needs time.
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(brain.defaultBlend, 1.0f);
    // Five steps of 0.1 are half of the one second blend, so the camera is midway between Menu at
    // x = 10 and Player at x = 0.
    t.Step(5);
    EXPECT_TRUE(brain.IsBlending()) << "half way through a one second blend";
    EXPECT_NEAR(main.GetTransform().Position().x, 5.0f, 0.5f);

    // Asking for the camera that is already live keeps it live but still takes over the new blend
    // time.
    BusSystem::CallChangeCameraType(PlayerCameraTypes::Player, 0.3f);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(brain.defaultBlend, 0.3f);
}

TEST_F(CameraManagerTest, FollowTargetsAndBadRequests) {
    GameObject& car = t.world.CreateGameObject("Car");
    BusSystem::CallSetCameraFollow(PlayerCameraTypes::End, &car.GetTransform());
    EXPECT_EQ(cameras[2]->follow.Get(), &car.GetTransform());
    EXPECT_EQ(cameras[0]->follow.Get(), nullptr);

    BusSystem::CallChangeCameraType(PlayerCameraTypes::End, 0.5f);
    // With two entries left, End (2) lies just past the list, and the -1 below lies before it.
    // Both must be refused before anything changes, so the 0.5 of the last good request stays.
    manager.virtualCameras.resize(2);
    BusSystem::CallChangeCameraType(PlayerCameraTypes::End, 2.0f);
    BusSystem::CallChangeCameraType(static_cast<PlayerCameraTypes>(-1), 2.0f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no virtual camera for End"));
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true})) << "nothing changed";
    EXPECT_EQ(brain.defaultBlend, 0.5f);

    manager.SetEnabled(false);
    BusSystem::CallChangeCameraType(PlayerCameraTypes::Player, 1.0f);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true})) << "no longer listening";
}

TEST_F(CameraManagerTest, CanvasKeepsFacingTheMainCamera) {
    GameObject& canvas = t.world.CreateGameObject("Income");
    canvas.GetTransform().SetPosition({0, 1, 20});
    canvas.AddComponent<CanvasLookAtCamera>();
    // A camera straight ahead, one to the side, and one behind and above, so the canvas has to
    // turn both around and upwards.
    for (const glm::vec3 at : {glm::vec3(0, 1, 0), glm::vec3(30, 1, 20), glm::vec3(-5, 9, 40)}) {
        // Moving all three puts the main camera at the same place whichever of them is live.
        for (VirtualCamera* c : cameras)
            c->GetTransform().SetPosition(at);
        t.Step();
        const glm::vec3 toCamera =
            glm::normalize(main.GetTransform().Position() - canvas.GetTransform().Position());
        // A dot product above 0.9999 allows an error of less than one degree.
        EXPECT_GT(glm::dot(canvas.GetTransform().Forward(), toCamera), 0.9999f);
    }
}

}  // namespace
}  // namespace zr
