#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/HazardPrefabs.h"
#include "content/StartLevel.h"
#include "content/ZombiePrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// The car's pusher shoves corpses and fence pieces; what senses the car (zombies' sight,
// obstacles) meets the contact volume around it, never the pusher, and the two volumes of the
// car never meet each other.
TEST(CarVolumes, PusherMeetsWhatItShovesAndNothingThatSensesTheCar) {
    test::TestWorld t;
    RegisterGameContent(t.world, AppOptions{});
    StartAtLevel(t.world, 1);
    GameObject* contact = nullptr;
    GameObject* pusher = nullptr;
    for (int frame = 0; frame < 600 && !(contact && pusher); ++frame) {
        t.Step();
        contact = t.world.Find("Contact");
        pusher = t.world.Find("Pusher");
    }
    ASSERT_TRUE(contact && pusher);
    const LayerRegistry& layers = t.world.layers;
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    const int shover = pusher->GetLayer();
    EXPECT_FALSE(physics.GetLayerCollision(shover, contact->GetLayer()));
    EXPECT_FALSE(physics.GetLayerCollision(shover, layers.NameToLayer(ZombiePrefabs::kSightLayer)));
    EXPECT_TRUE(physics.GetLayerCollision(contact->GetLayer(),
                                          layers.NameToLayer(ZombiePrefabs::kSightLayer)));
    for (const char* shoved : {ZombiePrefabs::kDeadZombieLayer, kDebrisLayer}) {
        EXPECT_TRUE(physics.GetLayerCollision(shover, layers.NameToLayer(shoved))) << shoved;
    }
}

}  // namespace
}  // namespace zr
