/*
 * Checks that trigger handlers may change the world from inside a physics step. A Reactor on a
 * trigger zone runs a test's callback on whatever enters, while Listeners write what each object
 * hears into the journal. The tests then read the journal to see that entries arrive in full, that
 * removed objects fall silent, and that objects spawned by a handler are noticed one step later.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsFixture.h"

namespace zr::test {
namespace {

// Runs `reaction` on the object of every collider that enters its trigger.
class Reactor : public Component {
  public:
    explicit Reactor(std::function<void(GameObject&)> reaction) : reaction_(std::move(reaction)) {}
    void OnTriggerEnter(Collider& other) override { reaction_(other.GetGameObject()); }

  private:
    std::function<void(GameObject&)> reaction_;
};

enum class Reaction { Destroy, DestroyImmediate, Deactivate, DisableCollider };

class CallbackSafety : public ::testing::TestWithParam<Reaction> {};

// Two cars enter the zone in one step; the zone's handler acts on each of them.
TEST_P(CallbackSafety, HandlersMayRemoveWhatTheyTouch) {
    const Reaction reaction = GetParam();
    // Declared after `reaction`, so the world, whose Reactor holds a reference to it, is destroyed
    // first.
    PhysicsTest p;
    GameObject& zone = Spawn(p.world, "zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>(BoxColliderSettings{.size = glm::vec3(4), .isTrigger = true});
    zone.AddComponent<Listener>(p.journal);
    zone.AddComponent<Reactor>([&](GameObject& car) {
        switch (reaction) {
            case Reaction::Destroy:
                p.world.Destroy(car);
                break;
            case Reaction::DestroyImmediate:
                p.world.DestroyImmediate(car);
                break;
            case Reaction::Deactivate:
                car.SetActive(false);
                break;
            case Reaction::DisableCollider:
                car.GetComponent<Collider>()->SetEnabled(false);
                break;
        }
    });
    for (const char* name : {"a", "b"}) {
        // Ten units above a zone that reaches up to y = 2, so the first step runs with both cars
        // outside.
        GameObject& car = Spawn(p.world, name, {0, 10, 0});
        car.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        car.AddComponent<BoxCollider>();
        car.AddComponent<Listener>(p.journal);
    }
    p.t.Step(1);
    for (const char* name : {"a", "b"}) {
        // Both cars move before the next step, so the second entry is still to be reported when
        // the handler acts on the first car, or the other way round.
        p.world.Find(name)->GetTransform().SetPosition({0, 0, 0});
    }
    p.t.Step(1);
    // Splits the journal: lines from here on were written after the entry step. The handler has
    // already run twice by now.
    const std::size_t afterEntry = p.journal.size();
    EXPECT_EQ(Count(p.journal, "zone Enter a"), 1);
    EXPECT_EQ(Count(p.journal, "zone Enter b"), 1);
    p.t.Step(3);
    const Journal later(p.journal.begin() + afterEntry, p.journal.end());

    // Gone objects hear nothing more; only a collider that is still alive is said to leave.
    const bool alive = reaction == Reaction::Deactivate || reaction == Reaction::DisableCollider;
    const Journal expected = alive ? Journal{"zone Exit a", "zone Exit b"} : Journal{};
    EXPECT_EQ(later, expected);
    // The cars were left at the zone's centre, so a collider still known to the query would raise
    // the count above 1.
    EXPECT_EQ(p.physics.OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);  // the zone alone
}

std::string ReactionName(const ::testing::TestParamInfo<Reaction>& info) {
    // Indexed by the enumerator's value, so the order must match Reaction. GoogleTest builds test
    // names from these, which therefore need to be unique and made of letters, digits or
    // underscores.
    static const char* const names[] = {"Destroy", "DestroyImmediate", "Deactivate",
                                        "DisableCollider"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Physics, CallbackSafety,
                         ::testing::Values(Reaction::Destroy, Reaction::DestroyImmediate,
                                           Reaction::Deactivate, Reaction::DisableCollider),
                         ReactionName);

TEST(CallbackSafety, ObjectsSpawnedByAHandlerJoinTheNextStep) {
    PhysicsTest p;
    GameObject& zone = Spawn(p.world, "zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>(BoxColliderSettings{.size = glm::vec3(4), .isTrigger = true});
    zone.AddComponent<Listener>(p.journal);
    zone.AddComponent<Reactor>([&](GameObject& other) {
        // The spawned object enters the zone as well and brings the handler back; without this
        // test that entry would spawn another object.
        if (other.GetName() != "car") return;
        // At x = 1 it lies within the zone, which reaches x = 2, so it overlaps from the moment it
        // exists.
        GameObject& spawned = Spawn(p.world, "spawned", {1, 0, 0});
        spawned.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        spawned.AddComponent<SphereCollider>();
    });
    GameObject& car = Spawn(p.world, "car", {0, 0, 0});
    car.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    car.AddComponent<BoxCollider>();
    p.t.Step(1);
    // The car's entry spawned it during this step, yet its own entry is due in the step after.
    EXPECT_EQ(Count(p.journal, "zone Enter spawned"), 0);
    p.t.Step(1);
    EXPECT_EQ(Count(p.journal, "zone Enter spawned"), 1);
}

}  // namespace
}  // namespace zr::test
