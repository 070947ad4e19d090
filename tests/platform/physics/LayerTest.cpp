/*
 * Checks that the layer matrix decides which colliders meet, for triggers and for solid contacts
 * alike. One test builds the same scene with a layer pair allowed and then blocked, and compares
 * the trigger lines in the journal and the height of a falling box. The other changes an object's
 * layer while it overlaps a trigger and expects the pair to end and later begin anew.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace zr::test {
namespace {

constexpr int kCar = 8;
constexpr int kScenery = 9;

// A kinematic car drives through a trigger and a dynamic box drops onto the ground; the car and
// the box are on one layer, the trigger and the ground on another.
void BuildCrossing(PhysicsTest& p) {
    GameObject& zone = Spawn(p.world, "zone", {0, 0, 0});
    zone.SetLayer(kScenery);
    zone.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    zone.AddComponent<Listener>(p.journal);
    GameObject& car = Spawn(p.world, "car", {-3, 0, 0});
    car.SetLayer(kCar);
    car.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    car.AddComponent<BoxCollider>();
    // From x = -3 at 0.25 a step, 50 steps carry the car to x = 9.5, right through the zone.
    car.AddComponent<Mover>(glm::vec3(0.25f, 0, 0));

    GameObject& ground = Spawn(p.world, "ground", {0, -10, 0});
    ground.SetLayer(kScenery);
    ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {20, 1, 20}});
    GameObject& box = Spawn(p.world, "box", {0, -8, 0});
    box.SetLayer(kCar);
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>();
}

TEST(Layers, MatrixDecidesWhetherPairsMeet) {
    for (const bool collide : {true, false}) {
        SCOPED_TRACE(collide ? "colliding layers" : "blocked layers");
        PhysicsTest p;
        p.physics.SetLayerCollision(kCar, kScenery, collide);
        // Read with the layers swapped: a setting holds for both orders of the pair.
        EXPECT_EQ(p.physics.GetLayerCollision(kScenery, kCar), collide);
        BuildCrossing(p);
        // One second at 0.02 a step. When blocked, the box must drop more than 4 units in that
        // time, from -8 past the slab's underside at -10.5.
        p.t.Step(50);
        EXPECT_EQ(Count(p.journal, "zone Enter car"), collide ? 1 : 0);
        const float boxY = p.world.Find("box")->GetTransform().Position().y;
        if (collide) {
            EXPECT_NEAR(boxY, -9.0f, 0.05f);  // resting on the ground's top at -9.5
        } else {
            EXPECT_LT(boxY, -12.0f);  // fell through
        }
    }
}

TEST(Layers, BlockingALayerWhileOverlappingEndsThePair) {
    PhysicsTest p;
    GameObject& zone = Spawn(p.world, "zone", {0, 0, 0});
    zone.SetLayer(kScenery);
    zone.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 2, .isTrigger = true});
    zone.AddComponent<Listener>(p.journal);
    GameObject& zombie = Spawn(p.world, "zombie", {0, 0, 0});
    zombie.SetLayer(kCar);
    zombie.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    zombie.AddComponent<CapsuleCollider>();
    p.t.Step(2);
    // Two steps give two Stay lines, so the step of entry counts as a stay too. The checks below
    // build on this number.
    ASSERT_EQ(Count(p.journal, "zone Stay zombie"), 2);

    constexpr int kDead = 10;
    p.physics.SetLayerCollision(kDead, kScenery, false);
    // The zombie doesn't move: the layer change alone must bring the Exit and stop the Stay lines
    // at 2.
    zombie.SetLayer(kDead);
    p.t.Step(3);
    EXPECT_EQ(Count(p.journal, "zone Exit zombie"), 1);
    EXPECT_EQ(Count(p.journal, "zone Stay zombie"), 2);

    zombie.SetLayer(kCar);  // and back
    p.t.Step(1);
    // The count runs over the whole journal: the first entry plus this new one.
    EXPECT_EQ(Count(p.journal, "zone Enter zombie"), 2);
}

}  // namespace
}  // namespace zr::test
