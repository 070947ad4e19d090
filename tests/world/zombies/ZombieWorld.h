#pragma once
// A headless world with the zombie templates, the zombie layers, a ground to fall on and a
// kinematic car whose contact trigger and solid pusher sit on the layer "Player". The bus
// events of a death are written into one journal, in order.

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <vector>

#include "car/CarController.h"
#include "car/CarInteractionController.h"
#include "car/CarPlayerFinder.h"
#include "content/ZombiePrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"
#include "world/ZombieController.h"
#include "world/ZombieSettings.h"

namespace zr::test {

class DeathJournal : public Component {
  public:
    std::vector<std::string> lines;

    void OnEnable() override {
        BusSystem::OnCreateEnemyKillCounterText.Subscribe(this, &DeathJournal::KillText);
        BusSystem::OnCollectNitro.Subscribe(this, &DeathJournal::Nitro);
        BusSystem::OnAddMoneys.Subscribe(this, &DeathJournal::Money);
        BusSystem::OnHitBrake.Subscribe(this, &DeathJournal::Brake);
        BusSystem::OnGetCombo.Subscribe(this, &DeathJournal::Combo);
    }
    void KillText() { lines.emplace_back("KillText"); }
    void Nitro(float amount) { lines.push_back(fmt::format("Nitro {}", amount)); }
    void Money(std::int32_t amount) { lines.push_back(fmt::format("Money {}", amount)); }
    void Brake(float duration, float multiplier) {
        lines.push_back(fmt::format("Brake {} {}", duration, multiplier));
    }
    void Combo() { lines.emplace_back("Combo"); }
};

class ZombieWorld : public ::testing::Test {
  public:
    ZombieWorld() {
        ResetStatics();
        SA::Settings.loadSettings.loadSaveData = false;
        SA::SaveData.emplace();
        SA::SaveData->incomeAmount = 15;
        SA::SaveData->hitBrakeDuration = 0.35f;
        playerLayer = t.world.layers.Define("Player");
        ZombiePrefabs::DefineLayers(t.world, 1u << playerLayer);
        settings->CheckRadiusAmount = 8.0f;
        settings->CheckLayers = 1u << playerLayer;
        settings->Damping = 5.0f;
        ZombiePrefabs::Register(t.world, settings);
        GameObject& ground = t.world.CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {400, 1, 400}});
        journal = &t.world.CreateGameObject("Journal").AddComponent<DeathJournal>();
    }
    ~ZombieWorld() override {
        ResetStatics();
        SA::Settings = SettingsData{};
    }
    static void ResetStatics() {
        BusSystem::ClearAll();
        SA::onStart.Clear();
        SA::onEnd.Clear();
        SA::SetIsGame(false);
        SA::SaveData.reset();
    }

    // A zombie of `type` standing at `at`, after its first frame.
    ZombieController& Spawn(glm::vec3 at, ZombieTypes type = ZombieTypes::ManV1) {
        GameObject* zombie = t.world.Instantiate(ZombiePrefabs::PrefabName(type));
        EXPECT_NE(zombie, nullptr);
        zombie->GetTransform().SetPosition(at);
        t.Step();
        return *zombie->GetComponent<ZombieController>();
    }

    // A kinematic car 2 wide, 4 long: a trigger contact and a solid pusher, both "Player".
    GameObject& MakeCar(glm::vec3 at) {
        GameObject& car = t.world.CreateGameObject("Car");
        car.GetTransform().SetPosition(at);
        car.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
        car.AddComponent<CarController>();
        GameObject& contact = t.world.CreateGameObject("Contact", &car);
        contact.SetLayer(playerLayer);
        contact.GetTransform().SetLocalPosition({0, 1, 0});
        contact.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = {2, 2, 4}, .isTrigger = true});
        contact.AddComponent<CarInteractionController>();
        contact.AddComponent<CarPlayerFinder>().playerCar = car.GetTransform();
        GameObject& pusher = t.world.CreateGameObject("Pusher", &car);
        pusher.SetLayer(playerLayer);
        pusher.GetTransform().SetLocalPosition({0, 1, 0});
        pusher.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1.8f, 1.6f, 3.8f}});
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

    TestWorld t{1.0f / 50.0f};
    int playerLayer = -1;
    std::shared_ptr<ZombieSettings> settings = std::make_shared<ZombieSettings>();
    DeathJournal* journal = nullptr;
};

}  // namespace zr::test
