// The car's contact contract, its death and the dressing of its wreck.

#include <gtest/gtest.h>

#include <vector>

#include "car/BrokenCarController.h"
#include "car/CarController.h"
#include "car/CarInteractionController.h"
#include "car/CarPlayerFinder.h"
#include "car/IHittable.h"
#include "car/IInteractable.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/SA.h"
#include "support/SessionStatics.h"
#include "support/TestWorld.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

// Remembers who touched it and how.
class Toucher : public Component, public IInteractable, public IHittable {
  public:
    // Addresses are kept rather than names, so a test can tell the contact object from the car
    // root that owns it.
    std::vector<Transform*> interacts;
    std::vector<Transform*> hits;
    void Interact(Transform& player) override { interacts.push_back(&player); }
    void Hit(Transform& player) override { hits.push_back(&player); }
};

// Counts session ends by result.
class EndListener : public Component {
  public:
    std::vector<bool> ends;
    void OnEnd(bool win) { ends.push_back(win); }
};

// Static session state is reset around every test.
class CarContacts : public ::testing::Test {
  protected:
    // The world member is already built when this body runs, and it still exists when the
    // destructor body resets again.
    CarContacts() { ResetStatics(); }
    ~CarContacts() override { ResetStatics(); }
    static void ResetStatics() { ResetSessionStatics(); }

    // A kinematic car root with its contact object (trigger box 1 x 1 x 1) as a child.
    GameObject& MakeCar(glm::vec3 at, bool solid = false) {
        GameObject& car = t.world.CreateGameObject("Car");
        car.GetTransform().SetPosition(at);
        // Being kinematic and free of gravity, the car stays exactly where a test puts it, so
        // moving it by SetPosition decides every contact.
        car.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
        GameObject& contact = t.world.CreateGameObject("Contact", &car);
        // The solid flag turns the same box from a trigger into a colliding shape, which selects
        // between the Interact and Hit paths.
        contact.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = !solid});
        contact.AddComponent<CarInteractionController>();
        // The finder sits on the contact object but points at the root. Touched objects receive
        // the contact's transform, and this is how they can get from it to the car.
        contact.AddComponent<CarPlayerFinder>().playerCar = car.GetTransform();
        return car;
    }
    GameObject& MakeTriggerBox(const char* name, glm::vec3 at) {
        GameObject& box = t.world.CreateGameObject(name);
        box.GetTransform().SetPosition(at);
        box.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
        return box;
    }

    TestWorld t;
};

// Moves the car between boxes 20 units apart. With boxes 1 unit wide, it can overlap at most one
// of them at a time, so each count belongs to a single entry.
TEST_F(CarContacts, TriggerEntryInteractsOncePerEntryWithTheContactObject) {
    GameObject& car = MakeCar({-10, 0, 0});
    Transform& contact = car.GetTransform().GetChild(0);
    auto& target = MakeTriggerBox("Target", {0, 0, 0}).AddComponent<Toucher>();
    // An implementer on a child of the touched shape is not looked for.
    GameObject& holder = MakeTriggerBox("Holder", {0, 0, 20});
    auto& inner = t.world.CreateGameObject("Inner", &holder).AddComponent<Toucher>();
    MakeTriggerBox("Plain", {0, 0, 40});  // no implementer at all: ignored
    // The car starts at x = -10, far outside the target, so these steps settle the scene without a
    // contact.
    t.Step(3);

    car.GetTransform().SetPosition({0, 0, 0});
    t.Step(10);  // staying inside calls nothing more
    // Ten steps inside still give one call, because entering is what counts and not overlapping.
    ASSERT_EQ(target.interacts.size(), 1u);
    EXPECT_EQ(target.interacts[0], &contact);
    EXPECT_TRUE(target.hits.empty());

    // Leaving for a few steps ends the overlap, so coming back is a new entry and the count goes
    // to 2.
    car.GetTransform().SetPosition({-10, 0, 0});
    t.Step(3);
    car.GetTransform().SetPosition({0, 0, 0});
    t.Step(3);
    EXPECT_EQ(target.interacts.size(), 2u);

    car.GetTransform().SetPosition({0, 0, 20});
    t.Step(3);
    car.GetTransform().SetPosition({0, 0, 40});
    t.Step(3);
    // The holder's own shape was entered, but its implementer sits on a child object and so gets
    // no call.
    EXPECT_TRUE(inner.interacts.empty());
    EXPECT_EQ(contact.GetGameObject().GetComponent<CarPlayerFinder>()->GetPlayerCar(),
              &car.GetTransform());
}

TEST_F(CarContacts, SolidCollisionStartHitsAndDoesNotInteract) {
    GameObject& car = MakeCar({-10, 0, 0}, true);
    GameObject& crate = t.world.CreateGameObject("Crate");
    // The crate has a dynamic body; without gravity it stays at the origin until the car reaches
    // it.
    crate.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .freezeRotation = true});
    crate.AddComponent<BoxCollider>();
    auto& target = crate.AddComponent<Toucher>();
    t.Step(2);
    // At -0.8 the car's box spans -1.3 to -0.3 and the crate's -0.5 to 0.5, an overlap of 0.2, so
    // a collision starts.
    car.GetTransform().SetPosition({-0.8f, 0, 0});
    t.Step(2);
    // Two steps pass after the move, yet there is one hit: the start of the collision is reported,
    // not each step of it.
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0], &car.GetTransform().GetChild(0));
    EXPECT_TRUE(target.interacts.empty());
}

// Plain pointers to objects that the world owns; they are valid while that world lives and the
// objects are not destroyed.
struct DeadCar {
    CarController* controller;
    GameObject* body;
    GameObject* wheels;
    GameObject* wreck;
    ParticleEffect* crash;
};

// Wires a car with separate whole and wrecked parts but no physics, since deaths reach it over the
// bus. The caller must step the world once before raising a death, so that the controller has had
// its first frame and hidden the wreck.
DeadCar MakeCarController(World& world) {
    GameObject& car = world.CreateGameObject("Car");
    GameObject& body = world.CreateGameObject("Body", &car);
    GameObject& wheels = world.CreateGameObject("Wheels", &car);
    GameObject& wreck = world.CreateGameObject("Wreck", &car);
    auto& crash = world.CreateGameObject("Crash", &car).AddComponent<ParticleEffect>();
    crash.burstCount = 5;
    auto& controller = car.AddComponent<CarController>();
    controller.unBrokenBody = body;
    controller.unBrokenWheels = wheels;
    controller.brokenBody = wreck;
    controller.crashParticle = crash;
    return {&controller, &body, &wheels, &wreck, &crash};
}

TEST_F(CarContacts, DeathSwapsInTheWreckAndEndsTheSessionLostOnce) {
    DeadCar car = MakeCarController(t.world);
    auto& listener = t.world.CreateGameObject("Listener").AddComponent<EndListener>();
    // Subscribed before the session starts, so an end at any later moment is recorded.
    SA::onEnd.Subscribe(&listener, &EndListener::OnEnd);
    t.Step();
    EXPECT_FALSE(car.wreck->ActiveSelf());  // hidden on the first frame
    SA::StartGame(false);

    // Two obstacles in one step: two deaths, one session end, one lose panel.
    BusSystem::CallCarDead(CarDeadTypes::Accident);
    // The second call finds the car already dead. The single entry in the listener's list below
    // shows that it does not end the session again.
    BusSystem::CallCarDead(CarDeadTypes::Accident);
    EXPECT_FALSE(car.body->ActiveSelf());
    EXPECT_FALSE(car.wheels->ActiveSelf());
    EXPECT_TRUE(car.wreck->ActiveSelf());
    EXPECT_TRUE(car.crash->IsPlaying());
    EXPECT_FALSE(SA::IsGame());
    // Comparing the whole list checks two things at once: exactly one end, and that it was a loss.
    EXPECT_EQ(listener.ends, std::vector<bool>{false});
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);  // no panel manager here: one lose request
    EXPECT_TRUE(car.controller->isDead);
    EXPECT_TRUE(car.controller->accident);
    EXPECT_FALSE(car.controller->stuck);
    // A lost session leaves the level where it was.
    EXPECT_EQ(SA::GetLevel(), 0);
}

TEST_F(CarContacts, StuckDeathSetsOnlyStuckAndADisabledCarIgnoresDeaths) {
    DeadCar car = MakeCarController(t.world);
    t.Step();
    BusSystem::CallCarDead(CarDeadTypes::Stuck);  // no session: the wreck shows all the same
    EXPECT_TRUE(car.controller->isDead);
    EXPECT_TRUE(car.controller->stuck);
    EXPECT_FALSE(car.controller->accident);
    EXPECT_TRUE(car.wreck->ActiveSelf());

    // The second car shares the world and the bus with the first, which is already dead. Its own
    // controller is disabled after its first frame, so its flags and parts show whether the event
    // still reached it.
    DeadCar other = MakeCarController(t.world);
    t.Step();
    other.controller->SetEnabled(false);
    BusSystem::CallCarDead(CarDeadTypes::Accident);
    EXPECT_FALSE(other.controller->isDead);
    EXPECT_TRUE(other.body->ActiveSelf());
}

// Each row gives the saved indices, the armor state before dressing, and the expected result.
TEST_F(CarContacts, WreckShowsTheSavedArmorCountAndWheelVariant) {
    struct Case {
        int armor;
        int wheel;
        std::vector<bool> armorsBefore;
        std::vector<bool> armorsAfter;
        std::vector<bool> variantsAfter;
    };
    // An armor index shows every piece up to and including it: 1 shows pieces 0 and 1 of three,
    // and 5 is past the end and shows them all. With -1 nothing is switched, so the mixed start
    // {on, off, on} survives, which an all-off start could not prove. The wheel index instead
    // picks a single variant and hides the others: 2 leaves just the third pair visible.
    const std::vector<Case> cases{
        {1, 2, {false, false, false}, {true, true, false}, {false, false, true}},
        {5, 0, {false, false, false}, {true, true, true}, {true, false, false}},
        {-1, 1, {true, false, true}, {true, false, true}, {false, true, false}},
        // A save with a wheel index the wreck does not have: no wheels, no crash.
        {0, 7, {false, false, false}, {true, false, false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        // A fresh save for each row keeps the indices of the previous row from leaking into this
        // one.
        SA::SaveData.emplace();
        SA::SaveData->carArmorIndex = c.armor;
        SA::SaveData->carWheelIndex = c.wheel;
        GameObject& wreck = t.world.CreateGameObject("Wreck");
        auto& broken = wreck.AddComponent<BrokenCarController>();
        std::vector<GameObject*> armors;
        for (bool active : c.armorsBefore) {
            armors.push_back(&t.world.CreateGameObject("Armor", &wreck));
            armors.back()->SetActive(active);
            broken.armors.push_back(*armors.back());
        }
        // The test keeps its own pointers in the same order as the component's lists, so variant v
        // here is variant v there.
        std::vector<std::vector<GameObject*>> wheels(3);
        for (auto& variant : wheels) {
            // The variant is added empty and then filled in place through back(), which refers to
            // this entry until the next variant is added.
            broken.brokenWheels.push_back({"variant", {}});
            for (int i = 0; i < 2; ++i) {
                variant.push_back(&t.world.CreateGameObject("Wheel", &wreck));
                broken.brokenWheels.back().wheelsList.push_back(*variant.back());
            }
        }
        // Cleared just before the step in which the wreck dresses itself, so the warning count
        // below belongs to this row alone.
        t.log.Clear();
        t.Step();
        for (std::size_t i = 0; i < armors.size(); ++i) {
            EXPECT_EQ(armors[i]->ActiveSelf(), c.armorsAfter[i]) << c.armor << " armor " << i;
        }
        for (std::size_t v = 0; v < wheels.size(); ++v) {
            for (GameObject* w : wheels[v]) {
                // Both wheels of a variant must agree, so a variant that is only half shown or
                // half hidden fails.
                EXPECT_EQ(w->ActiveSelf(), c.variantsAfter[v]) << c.wheel << " variant " << v;
            }
        }
        // Only the index without a matching variant is reported, and once; armor indices out of
        // range, 5 and -1, pass without a warning.
        EXPECT_EQ(t.log.Count(LogLevel::Warning), c.wheel == 7 ? 1 : 0);
        // All rows share one world, so the wreck is removed at once and cannot take part in the
        // steps of the next row.
        t.world.DestroyImmediate(wreck);
    }
}

}  // namespace
}  // namespace zr::test
