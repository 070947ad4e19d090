// Obstacles and nitro pickups met by the car.

#include "platform/core/World.h"
#include "world/NitroController.h"
#include "world/ObstacleInteractionController.h"
#include "world/hazards/HazardWorld.h"

namespace zr::test {
namespace {

// Supplies obstacles for two kinds of test: those that drive a car into the trigger volume, and
// one that calls Interact directly to check its effects without any contact.
class Obstacles : public HazardWorld {
  protected:
    // An obstacle across the road at z = 10 with a trigger volume.
    ObstacleInteractionController& MakeObstacle(ObstacleTypes type) {
        GameObject& obstacle = t.world.CreateGameObject("Obstacle");
        obstacle.GetTransform().SetPosition({0, 0, 10});
        // A trigger reports the contact without blocking, so the car can go on driving through the
        // volume.
        obstacle.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = {8, 2, 1}, .isTrigger = true});
        auto& controller = obstacle.AddComponent<ObstacleInteractionController>();
        controller.obstacleType = type;
        return controller;
    }
};

TEST_F(Obstacles, DrivingIntoAStaticObstacleWrecksTheCarAndLosesTheSession) {
    GameObject& car = MakeCar({0, 0, 0});
    auto& obstacle = MakeObstacle(ObstacleTypes::Static);
    obstacle.slowDownCar = true;  // a static obstacle only wrecks, whatever else is set
    obstacle.getNitro = true;
    obstacle.getNitroAmount = 5;
    t.Step();
    SA::StartGame(false);
    Drive(car, 0.25f, 40);  // through the obstacle and out
    // The exact journal also proves what did not happen: no brake and no nitro despite the flags
    // above, and a single death for the whole drive.
    EXPECT_EQ(Lines(), (Journal{"CarDead Accident", "End lose"}));
    EXPECT_FALSE(SA::IsGame());
    auto* controller = car.GetComponent<CarController>();
    EXPECT_TRUE(controller->isDead);
    EXPECT_TRUE(controller->accident);
    // The wreck swaps the two bodies, so exactly one of them is visible.
    EXPECT_TRUE(controller->brokenBody->ActiveSelf());
    EXPECT_FALSE(controller->unBrokenBody->ActiveSelf());
}

TEST_F(Obstacles, DrivingThroughABreakableObstacleBreaksItBrakesAndGivesNitro) {
    // SaveData is an optional and has to hold a value before the brake duration can be written
    // through it.
    SA::SaveData.emplace();
    SA::SaveData->hitBrakeDuration = 1.0f;
    GameObject& car = MakeCar({0, 0, 0});
    auto& obstacle = MakeObstacle(ObstacleTypes::Breakable);
    obstacle.useFakeShadow = obstacle.slowDownCar = obstacle.getNitro = true;
    // Multiplies the saved duration: 1 * 2 gives the 2 in "HitBrake 2 0.5". The slow multiplier is
    // passed on unchanged as the 0.5.
    obstacle.brakeDurationMultiplier = 2.0f;
    obstacle.slowMultiplier = 0.5f;
    obstacle.getNitroAmount = 7.0f;
    GameObject& shadow = t.world.CreateGameObject("Shadow", &obstacle.GetGameObject());
    obstacle.fakeShadow = shadow.GetTransform();
    std::vector<Rigidbody*> pieces;
    for (float x : {-2.0f, 2.0f}) {
        GameObject& piece = t.world.CreateGameObject("Piece", &obstacle.GetGameObject());
        piece.GetTransform().SetLocalPosition({x, 2, 0});
        // Kinematic bodies ignore gravity, which keeps the pieces in place until the obstacle
        // releases them.
        pieces.push_back(&piece.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true}));
        piece.AddComponent<BoxCollider>();
        obstacle.breakableParts.push_back(*pieces.back());
    }
    // Stepping before the game starts shows that the pieces hang at height 2 by themselves and do
    // not fall early.
    t.Step(5);
    EXPECT_FLOAT_EQ(pieces[0]->GetTransform().Position().y, 2.0f);  // held until broken
    SA::StartGame(false);

    Drive(car, 0.25f, 40);
    // Gives the released pieces time to drop from 2 to below 1.5 after the drive.
    t.Step(30);
    EXPECT_EQ(Lines(), (Journal{"HitBrake 2 0.5", "CollectNitro 7"}));
    EXPECT_FALSE(shadow.ActiveSelf());
    for (Rigidbody* piece : pieces) {
        EXPECT_FALSE(piece->IsKinematic());
        EXPECT_LT(piece->GetTransform().Position().y, 1.5f);  // physics took over
    }
    EXPECT_TRUE(SA::IsGame());
    EXPECT_FALSE(car.GetComponent<CarController>()->isDead);
}

// Interact is called with a plain object instead of a car, so what it raises depends on the
// obstacle's own settings. With the multipliers left alone, the brake arrives as 0.35 and 1.
TEST_F(Obstacles, BreakableContactsRepeatAndDoOnlyWhatIsConfigured) {
    struct Case {
        bool slow;
        bool nitro;
        Journal expected;
    };
    GameObject& player = t.world.CreateGameObject("Player");
    for (const Case& c : {Case{false, false, {}}, Case{true, false, {"HitBrake 0.35 1"}},
                          Case{false, true, {"CollectNitro 3"}}}) {
        auto& obstacle = MakeObstacle(ObstacleTypes::Breakable);  // no pieces, no shadow
        obstacle.slowDownCar = c.slow;
        obstacle.getNitro = c.nitro;
        // Set without a shadow or any pieces assigned, so Interact has to cope with both being
        // absent.
        obstacle.useFakeShadow = true;
        obstacle.getNitroAmount = 3.0f;
        // Starts every case from an empty journal; otherwise the doubled count below would include
        // the cases before.
        journal->lines.clear();
        obstacle.Interact(player.GetTransform());
        EXPECT_EQ(Lines(), c.expected);
        obstacle.Interact(player.GetTransform());  // no guard: it all happens again
        // The second contact doubles the entries: one becomes two, and the case that raises
        // nothing stays at zero.
        EXPECT_EQ(Lines().size(), 2 * c.expected.size());
    }
}

// The drive covers 100 * 0.25 = 25 units and so passes both pickups, at z = 10 and z = 20. Both
// vanish, but the one whose amount was never set raises no nitro event.
TEST_F(Obstacles, NitroPickupVanishesOnContactAndFillsTheMeter) {
    GameObject& car = MakeCar({0, 0, 0});
    GameObject& pickup = t.world.CreateGameObject("Pickup");
    pickup.GetTransform().SetPosition({0, 0, 10});
    pickup.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    pickup.AddComponent<NitroController>().nitroAmount = 4.0f;
    GameObject& empty = t.world.CreateGameObject("Empty");
    empty.GetTransform().SetPosition({0, 0, 20});
    empty.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    empty.AddComponent<NitroController>();
    t.Step();
    Drive(car, 0.25f, 100);
    EXPECT_EQ(Lines(), Journal{"CollectNitro 4"});
    EXPECT_FALSE(pickup.ActiveSelf());
    EXPECT_FALSE(empty.ActiveSelf());
}

}  // namespace
}  // namespace zr::test
