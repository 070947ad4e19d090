#include <gtest/gtest.h>

#include <algorithm>

#include "car/CarMovementController.h"
#include "car/CarSwerveController.h"
#include "content/GameContent.h"
#include "platform/math/Random.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/Camera.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "world/LevelSpawnManager.h"

namespace zr {
namespace {

// The whole game on its third level (no tutorial, nothing in the way for the first 100 units),
// the driving camera settled, then full-deflection strokes right, left and right again.
// Every frame the car stays inside the middle 60 % of the screen's width, no corner of it leaves
// the frame, and the road's centre 25 units ahead stays on screen.
TEST(CameraFraming, CarStaysInTheMiddleOfTheScreenOnAFullSwerve) {
    test::TestWorld t;
    Random::Seed(11);
    RegisterGameContent(t.world, AppOptions{});
    for (int i = 0; i < 600 && !LevelSpawnManager::currentLevel; ++i)
        t.Step();
    ASSERT_TRUE(LevelSpawnManager::currentLevel);
    SA::SaveData->level = 2;
    t.world.scenes.LoadNow(t.world, 1);
    t.Step(3);
    SA::StartGame(true);
    t.StepSeconds(1.5f);  // the blend from the menu view

    auto* car = t.world.FindFirst<CarMovementController>();
    Camera* camera = Camera::Main(t.world);
    ASSERT_TRUE(car && camera && car->car && car->pathFollower);
    const Transform& model = *car->car;
    const Transform& swerve = car->playerSwerveController->GetTransform();
    const PathFollower& follower = *car->pathFollower;

    float least = 1.0f, most = 0.0f, leftmost = 0.0f, rightmost = 0.0f;
    float centreLeast = 1.0f, centreMost = 0.0f;
    bool roadAhead = true;
    const auto record = [&] {
        for (const float x : {-1.05f, 1.05f}) {
            for (const float z : {-2.1f, 2.1f}) {
                const glm::vec3 p = camera->WorldToScreenPoint(model.TransformPoint({x, 0.8f, z}));
                least = std::min(least, p.x / camera->pixelSize.x);
                most = std::max(most, p.x / camera->pixelSize.x);
            }
        }
        const glm::vec3 centre = camera->WorldToScreenPoint(model.TransformPoint({0, 0.8f, 0}));
        centreLeast = std::min(centreLeast, centre.x / camera->pixelSize.x);
        centreMost = std::max(centreMost, centre.x / camera->pixelSize.x);
        const float x = swerve.LocalPosition().x;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        const glm::vec3 ahead =
            camera->WorldToScreenPoint(follower.GetPath()->PositionAt(follower.Distance() + 25.0f));
        roadAhead = roadAhead && ahead.z > 0.0f && ahead.x >= 0.0f &&
                    ahead.x <= camera->pixelSize.x && ahead.y >= 0.0f &&
                    ahead.y <= camera->pixelSize.y;
    };
    float finger = 360.0f;
    t.Press({finger, 900});
    t.Step();
    for (const float stroke : {340.0f, -680.0f, 680.0f}) {
        for (int i = 0; i < 20; ++i) {
            finger += stroke / 20.0f;
            t.Drag({finger, 900});
            t.Step();
            record();
        }
        for (int i = 0; i < 30; ++i) {
            t.Step();
            record();
        }
    }
    t.Release();
    EXPECT_LT(leftmost, -3.3f) << "the swerve reached full deflection";
    EXPECT_GT(rightmost, 3.3f);
    EXPECT_GE(centreLeast, 0.2f);
    EXPECT_LE(centreMost, 0.8f);
    EXPECT_GE(least, 0.0f) << "no part of the car leaves the frame";
    EXPECT_LE(most, 1.0f);
    EXPECT_TRUE(roadAhead);
}

}  // namespace
}  // namespace zr
