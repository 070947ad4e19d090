#pragma once
// A headless world for obstacle, pickup and finish tests: resets the static session state and
// writes what the bus carries into one journal, in order.

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

#include "car/CarController.h"
#include "car/CarInteractionController.h"
#include "car/CarPlayerFinder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {

class BusJournal : public Component {
  public:
    std::vector<std::string> lines;

    void OnEnable() override {
        BusSystem::OnCarDead.Subscribe(this, &BusJournal::CarDead);
        BusSystem::OnHitBrake.Subscribe(this, &BusJournal::HitBrake);
        BusSystem::OnCollectNitro.Subscribe(this, &BusJournal::CollectNitro);
        BusSystem::OnPlayerArriveFinishLine.Subscribe(this, &BusJournal::Arrive);
        BusSystem::OnResetCarBodyRotation.Subscribe(this, &BusJournal::ResetBody);
        BusSystem::OnResetCarWheelRotation.Subscribe(this, &BusJournal::ResetWheels);
        BusSystem::OnSetCarMaxSpeed.Subscribe(this, &BusJournal::MaxSpeed);
        BusSystem::OnSetCarSpeedMeter.Subscribe(this, &BusJournal::SpeedMeter);
        BusSystem::OnIncreaseCarForwardPos.Subscribe(this, &BusJournal::ForwardPos);
        SA::onEnd.Subscribe(this, &BusJournal::End);
    }
    void CarDead(CarDeadTypes type) { lines.push_back(fmt::format("CarDead {}", ToString(type))); }
    void HitBrake(float duration, float multiplier) {
        lines.push_back(fmt::format("HitBrake {} {}", duration, multiplier));
    }
    void CollectNitro(float amount) { lines.push_back(fmt::format("CollectNitro {}", amount)); }
    void Arrive(Transform* target) {
        lines.push_back(fmt::format("Arrive {}", target ? target->GetGameObject().GetName() : "-"));
    }
    void ResetBody(float duration, Ease ease) {
        lines.push_back(fmt::format("ResetBody {} {}", duration, EaseName(ease)));
    }
    void ResetWheels(float duration, Ease ease) {
        lines.push_back(fmt::format("ResetWheels {} {}", duration, EaseName(ease)));
    }
    void MaxSpeed(float speed, float rate) {
        lines.push_back(fmt::format("MaxSpeed {} {}", speed, rate));
    }
    void SpeedMeter(float current, float max) {
        lines.push_back(fmt::format("SpeedMeter {} {}", current, max));
    }
    void ForwardPos(float amount, float duration) {
        lines.push_back(fmt::format("ForwardPos {} {}", amount, duration));
    }
    static const char* EaseName(Ease ease) { return ease == Ease::Linear ? "Linear" : "other"; }
    void End(bool win) { lines.push_back(win ? "End win" : "End lose"); }
};

class HazardWorld : public ::testing::Test {
  protected:
    HazardWorld() {
        ResetStatics();
        journal = &t.world.CreateGameObject("Journal").AddComponent<BusJournal>();
    }
    ~HazardWorld() override { ResetStatics(); }
    static void ResetStatics() {
        BusSystem::ClearAll();
        SA::onStart.Clear();
        SA::onEnd.Clear();
        SA::SetIsGame(false);
        SA::SaveData.reset();
    }

    // A kinematic car with its controller and a trigger contact object; intact body and wreck.
    GameObject& MakeCar(glm::vec3 at) {
        GameObject& car = t.world.CreateGameObject("Car");
        car.GetTransform().SetPosition(at);
        car.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
        auto& controller = car.AddComponent<CarController>();
        controller.unBrokenBody = t.world.CreateGameObject("Body", &car);
        controller.brokenBody = t.world.CreateGameObject("Wreck", &car);
        GameObject& contact = t.world.CreateGameObject("Contact", &car);
        contact.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = {2, 1, 4}, .isTrigger = true});
        contact.AddComponent<CarInteractionController>();
        contact.AddComponent<CarPlayerFinder>().playerCar = car.GetTransform();
        return car;
    }
    // Moves the car along +z by `step` units a frame for `frames` frames.
    void Drive(GameObject& car, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            car.GetTransform().Translate({0, 0, step});
            t.Step();
        }
    }
    const std::vector<std::string>& Lines() const { return journal->lines; }

    TestWorld t;
    BusJournal* journal = nullptr;
};

}  // namespace zr::test
