/*
 * Builds a small car hierarchy by hand and exposes its parts, so tests can call single operations
 * or step whole frames. The constructor hangs root, swerve object, model, body, steering wheel and
 * four wheels under one another, wires the controllers to them, and puts the follower on the path.
 * Input enters through the test world, the controllers act on the transforms, and what they raise
 * on the bus ends up in the recorder. Settings are one shared object, so a test can change tuning
 * between frames.
 */
#pragma once
// A bare car (no meshes) on a straight path along +Z, with the bus and the session facade
// reset around each test, and a recorder of the bus events the car raises.

#include <memory>
#include <vector>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/CarSettings.h"
#include "car/CarSwerveController.h"
#include "platform/core/World.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "shell/SA.h"
#include "support/SessionStatics.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

// Keeps the calls in arrival order, so tests can check both how often an event came and with which
// values. The pairs hold the arguments in the order of the event: speed and rate, then speed and
// max.
struct CarEvents {
    std::vector<CarDeadTypes> deaths;
    std::vector<std::pair<float, float>> maxSpeeds;
    std::vector<std::pair<float, float>> meters;
    void Dead(CarDeadTypes type) { deaths.push_back(type); }
    void MaxSpeed(float speed, float rate) { maxSpeeds.emplace_back(speed, rate); }
    void Meter(float speed, float max) { meters.emplace_back(speed, max); }
};

inline void ResetStatics() {
    ResetSessionStatics();
}

class CarRig {
  public:
    explicit CarRig(float dt = 0.02f) : t(dt) {
        // The reset has to come before the subscriptions below, since clearing the bus afterwards
        // would drop the recorder again.
        ResetStatics();
        BusSystem::OnCarDead.Subscribe(&events, &CarEvents::Dead);
        BusSystem::OnSetCarMaxSpeed.Subscribe(&events, &CarEvents::MaxSpeed);
        BusSystem::OnSetCarSpeedMeter.Subscribe(&events, &CarEvents::Meter);
        World& w = t.world;
        w.BeginBuild();
        GameObject& road = w.CreateGameObject("Road");
        path = &road.AddComponent<SplinePath>(
            std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}}, PathSpace::World);
        GameObject& root = w.CreateGameObject("Car");
        GameObject& swerveObject = w.CreateGameObject("Swerve", &root);
        swerve = &swerveObject.AddComponent<CarSwerveController>();
        // Both controllers get the same settings object, so a switch flipped through the rig
        // reaches steering and driving alike.
        swerve->carSettings = settings;
        GameObject& modelObject = w.CreateGameObject("CarModel", &swerveObject);
        model = &modelObject.GetTransform();
        body = &w.CreateGameObject("Body", &modelObject).GetTransform();
        steering = &w.CreateGameObject("SteeringWheel", &body->GetGameObject()).GetTransform();
        follower = &root.AddComponent<PathFollower>();
        nitro = &root.AddComponent<CarNitroController>();
        movement = &root.AddComponent<CarMovementController>();
        movement->carSettings = settings;
        movement->playerSwerveController = swerve;
        movement->carNitroController = nitro;
        movement->pathFollower = follower;
        movement->car = model;
        movement->body = body;
        movement->steeringWheel = steering;
        for (int i = 0; i < 4; ++i) {
            GameObject& wheel = w.CreateGameObject("Wheel", &modelObject);
            // Each wheel carries a child named Spin, the same shape the prefab test demands of the
            // shipped car.
            w.CreateGameObject("Spin", &wheel);
            wheels.push_back(&wheel.GetTransform());
            movement->wheels.emplace_back(&wheel.GetTransform());
        }
        w.EndBuild();
        follower->SetPath(path);
    }
    // The body of the destructor runs while the world and the recorder still exist, so the statics
    // are cleared before the objects they may refer to go away.
    ~CarRig() { ResetStatics(); }

    // Both switches on, as a running play session has them.
    void Drive() {
        // Switches alone give no motion: in fresh settings NormalMoveSpeed and SwerveAmount are 0,
        // so a test sets the values it needs as well.
        settings->MoveForwardSettings.MoveForwardActive = true;
        settings->MoveForwardSettings.CanMoveForward = true;
        settings->SwerveSettings.SwerveActive = true;
        settings->SwerveSettings.CanSwerve = true;
    }
    // Sets the frame time that direct calls of the car's operations see.
    void Frame(float dt) { t.world.time.deltaTime = dt; }

    // To load other tuning, assign into the object (*rig.settings = other). Replacing the pointer
    // would leave the controllers on the old settings.
    std::shared_ptr<CarSettings> settings = std::make_shared<CarSettings>();
    TestWorld t;
    CarEvents events;
    SplinePath* path = nullptr;
    PathFollower* follower = nullptr;
    CarNitroController* nitro = nullptr;
    CarSwerveController* swerve = nullptr;
    CarMovementController* movement = nullptr;
    Transform* model = nullptr;
    Transform* body = nullptr;
    Transform* steering = nullptr;
    std::vector<Transform*> wheels;
};

}  // namespace zr::test
