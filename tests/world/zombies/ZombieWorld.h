#pragma once
// The game fixture with the zombie templates, the zombie layers, a ground to fall on and a
// car whose contact trigger and solid pusher sit on the layer "Player". The journal hears the
// bus events of a death.

#include <memory>

#include "content/ZombiePrefabs.h"
#include "support/GameWorld.h"
#include "world/ZombieController.h"
#include "world/ZombieSettings.h"

namespace zr::test {

class ZombieWorld : public GameWorld {
  public:
    ZombieWorld() : GameWorld(1.0f / 50.0f) {
        SaveData& record = RecordInMemory();
        record.incomeAmount = 15;
        record.hitBrakeDuration = 0.35f;
        playerLayer = t.world.layers.Define("Player");
        ZombiePrefabs::DefineLayers(t.world, 1u << playerLayer);
        settings->CheckRadiusAmount = 8.0f;
        settings->CheckLayers = 1u << playerLayer;
        settings->Damping = 5.0f;
        ZombiePrefabs::Register(t.world, settings);
        GameObject& ground = t.world.CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {400, 1, 400}});
        journal->Listen(BusSystem::OnCreateEnemyKillCounterText, "KillText")
            .Listen(BusSystem::OnCollectNitro, "Nitro")
            .Listen(BusSystem::OnAddMoneys, "Money")
            .Listen(BusSystem::OnHitBrake, "Brake")
            .Listen(BusSystem::OnGetCombo, "Combo");
    }

    // A zombie of `type` standing at `at`, after its first frame.
    ZombieController& Spawn(glm::vec3 at, ZombieTypes type = ZombieTypes::ManV1) {
        GameObject* zombie = t.world.Instantiate(ZombiePrefabs::PrefabName(type));
        EXPECT_NE(zombie, nullptr);
        zombie->GetTransform().SetPosition(at);
        t.Step();
        return *zombie->GetComponent<ZombieController>();
    }

    // A car 2 wide, 4 long: a trigger contact and a solid pusher, both "Player".
    GameObject& MakeCar(glm::vec3 at) {
        return GameWorld::MakeCar(
            at,
            {.layer = playerLayer, .contact = {2, 2, 4}, .lift = 1, .pusher = {1.8f, 1.6f, 3.8f}});
    }

    int playerLayer = -1;
    std::shared_ptr<ZombieSettings> settings = std::make_shared<ZombieSettings>();
};

}  // namespace zr::test
