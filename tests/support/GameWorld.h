#pragma once
// GameWorld: the headless game fixture the gameplay tests share. The session's static state
// (save record, settings, session flag and lists, haptic gate, bus) is reset before and after
// every test; a BusJournal writes down what the test listens to; a kinematic stand-in car with
// the real contact components can be driven through triggers frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/CarController.h"
#include "car/CarInteractionController.h"
#include "car/CarPlayerFinder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "support/BusJournal.h"
#include "support/SessionStatics.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

// The stand-in car's shapes. Its contact is a trigger box `contact` large, `lift` above the
// car's origin; a solid pusher box (none when zero) shoves what the contact passes through.
struct CarShape {
    int layer = 0;
    glm::vec3 contact{2, 1, 4};
    float lift = 0.0f;
    glm::vec3 pusher{0.0f};
};

class GameWorld : public ::testing::Test {
  public:
    explicit GameWorld(float dt = 1.0f / 60.0f) : t(dt) {
        ResetSessionStatics();
        journal = &t.world.CreateGameObject("Journal").AddComponent<BusJournal>();
    }
    ~GameWorld() override { ResetSessionStatics(); }

    // A save record in memory only, as after a start-up that was told not to read the file.
    static SaveData& RecordInMemory() {
        SA::Settings.loadSettings.loadSaveData = false;
        SA::SaveData.emplace();
        return *SA::SaveData;
    }

    // A kinematic car with its controller (intact body and wreck as children) and the contact
    // object: a trigger carrying CarInteractionController and CarPlayerFinder.
    GameObject& MakeCar(glm::vec3 at, const CarShape& shape = {}) {
        GameObject& car = t.world.CreateGameObject("Car");
        car.GetTransform().SetPosition(at);
        car.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
        auto& controller = car.AddComponent<CarController>();
        controller.unBrokenBody = t.world.CreateGameObject("Body", &car);
        controller.brokenBody = t.world.CreateGameObject("Wreck", &car);
        GameObject& contact = t.world.CreateGameObject("Contact", &car);
        contact.SetLayer(shape.layer);
        contact.GetTransform().SetLocalPosition({0, shape.lift, 0});
        contact.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = shape.contact, .isTrigger = true});
        contact.AddComponent<CarInteractionController>();
        contact.AddComponent<CarPlayerFinder>().playerCar = car.GetTransform();
        if (shape.pusher != glm::vec3(0.0f)) {
            GameObject& pusher = t.world.CreateGameObject("Pusher", &car);
            pusher.SetLayer(shape.layer);
            pusher.GetTransform().SetLocalPosition({0, shape.lift, 0});
            pusher.AddComponent<BoxCollider>(BoxColliderSettings{.size = shape.pusher});
        }
        return car;
    }
    // Moves `car` by `step` a frame for `frames` frames.
    void Drive(GameObject& car, glm::vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            car.GetTransform().Translate(step);
            t.Step();
        }
    }
    const std::vector<std::string>& Lines() const { return journal->lines; }

    TestWorld t;
    BusJournal* journal = nullptr;
};

}  // namespace zr::test
