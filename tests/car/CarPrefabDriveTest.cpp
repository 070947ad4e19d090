// The shipped car on a curved road with the shipped tuning: a whole play session of driving,
// steering, braking and finally getting stuck.

#include <gtest/gtest.h>

#include "car/CarRig.h"
#include "content/CarPrefab.h"
#include "platform/render/MeshRenderer.h"
#include "tools/ExtensionsMethods.h"

namespace zr::test {
namespace {

class CarOnRoad : public ::testing::Test {
  protected:
    CarOnRoad() {
        ResetStatics();
        BusSystem::OnCarDead.Subscribe(&events, &CarEvents::Dead);
        auto loaded = t.world.assets.Load<CarSettings>("CarSettings");
        settings = std::make_shared<CarSettings>(loaded.value_or(CarSettings{}));
        RegisterCarPrefab(t.world, settings);
        GameObject& road = t.world.CreateGameObject("Road");
        path = &road.AddComponent<SplinePath>(
            std::vector<glm::vec3>{
                {0, 0, 0}, {0, 0, 80}, {30, 0, 160}, {-20, 0, 260}, {0, 0, 360}, {40, 0, 460}},
            PathSpace::World);
        GameObject* car = t.world.Instantiate("Car");
        movement = car->GetComponent<CarMovementController>();
        swerve = car->GetComponentInChildren<CarSwerveController>();
        car->GetComponent<PathFollower>()->SetPath(path);
    }
    ~CarOnRoad() override { ResetStatics(); }

    void StartSession() {
        // What the game manager does when a session starts.
        settings->SwerveSettings.CanSwerve = true;
        settings->MoveForwardSettings.CanMoveForward = true;
        SA::StartGame(false);
    }
    // Sideways distance of the car model from the road's centre line (positive: right).
    float Lateral() const {
        const PathFollower& follower = *movement->pathFollower;
        const Transform& model = *movement->car;
        const glm::vec3 centre = path->PositionAt(follower.Distance());
        const glm::vec3 right =
            glm::normalize(glm::cross(glm::vec3(0, 1, 0), path->TangentAt(follower.Distance())));
        return glm::dot(model.Position() - centre, right);
    }
    float Yaw() const { return ExtensionsMethods::WrapAngle(movement->car->LocalEulerAngles().y); }

    TestWorld t{1.0f / 60.0f};
    CarEvents events;
    std::shared_ptr<CarSettings> settings;
    SplinePath* path = nullptr;
    CarMovementController* movement = nullptr;
    CarSwerveController* swerve = nullptr;
};

TEST_F(CarOnRoad, PrefabIsWiredForDrivingAndLaterParts) {
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(swerve, nullptr);
    EXPECT_EQ(movement->playerSwerveController.Get(), swerve);
    ASSERT_TRUE(movement->car && movement->body && movement->steeringWheel);
    ASSERT_EQ(movement->wheels.size(), 4u);
    for (const Ref<Transform>& wheel : movement->wheels) {
        ASSERT_TRUE(wheel && wheel->ChildCount() > 0);
        EXPECT_EQ(wheel->GetChild(0).GetGameObject().GetName(), "Spin");
    }
    for (const char* mount : {"FrontBumperMount", "ArmorSlot1", "ArmorSlot2", "ArmorSlot3",
                              "ArmorSlot4", "RoofWeaponMount", "RearBoostMount"}) {
        EXPECT_NE(movement->body->Find(mount), nullptr) << mount;
    }
    EXPECT_GT(movement->GetGameObject().GetComponentsInChildren<MeshRenderer>().size(), 15u);
}

TEST_F(CarOnRoad, DrivesSteersBrakesAndGetsStuck) {
    const MoveForwardSettings& move = settings->MoveForwardSettings;
    t.Step(30);
    EXPECT_EQ(movement->currentSpeed, 0.0f);  // menu: waiting for the session

    StartSession();
    t.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(movement->currentSpeed, move.NormalMoveSpeed);
    EXPECT_NEAR(Lateral(), 0.0f, 1e-3);

    // Drag to the right, far past the road's edge.
    t.Press({360, 900});
    t.Step();
    for (int i = 1; i <= 60; ++i) {
        t.Drag({360.0f + 40.0f * i, 900});
        t.Step();
        EXPECT_LE(Yaw(), 0.0f);
        EXPECT_GE(Yaw(), -settings->BodySettings.RotateBodyClamp - 1e-3f);
    }
    t.Step(20);
    EXPECT_NEAR(Lateral(), settings->SwerveSettings.SwerveAmount, 0.05);
    EXPECT_LE(std::abs(swerve->GetTransform().LocalPosition().x),
              settings->SwerveSettings.SwerveAmount);
    t.Release();
    t.StepSeconds(1.2f);  // pause, then the body swings back
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3);
    EXPECT_NEAR(Lateral(), settings->SwerveSettings.SwerveAmount, 0.05);  // offset stays

    // A zombie under the car.
    const float before = movement->currentSpeed;
    BusSystem::CallHitBrake(SA::GetHitBrakeDuration(), 1.0f);
    t.StepSeconds(0.3f);
    EXPECT_LT(movement->currentSpeed, before - 3.0f);
    t.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(movement->currentSpeed, move.NormalMoveSpeed);
    EXPECT_TRUE(events.deaths.empty());

    // A horde: a brake every frame drags the car down to the stuck limit.
    for (int frame = 0; frame < 180 && events.deaths.empty(); ++frame) {
        BusSystem::CallHitBrake(SA::GetHitBrakeDuration(), 1.0f);
        t.Step();
    }
    ASSERT_FALSE(events.deaths.empty());
    EXPECT_EQ(events.deaths[0], CarDeadTypes::Stuck);
    EXPECT_LE(movement->currentSpeed, move.StuckLimit);
}

}  // namespace
}  // namespace zr::test
