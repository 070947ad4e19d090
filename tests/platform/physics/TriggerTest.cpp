/*
 * Checks when trigger notifications start, repeat and stop, and which objects hear them. Each test
 * places colliders, steps the world one fixed step at a time and counts lines in the journal that
 * Listeners fill. An overlap yields one Enter, a Stay for each overlapping step including the
 * first, and one Exit. The parameterized suites repeat this for different kinds of bodies, places
 * of the listening component, and shapes at rest.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace zr::test {
namespace {

// None leaves the mover without a Rigidbody, so just its collider and transform take part.
enum class MoverBody { None, Kinematic, Dynamic };

struct EntryCase {
    const char* name;
    bool moverIsTrigger;
    MoverBody body;  // moved by its transform in every case
    bool onChild;    // the mover's collider sits on a child of the body's object
};

class TriggerEntry : public ::testing::TestWithParam<EntryCase> {};

// The gate spans x in [-0.55, 0.55]; the mover (1 unit wide) comes from x = -3 in steps of
// 0.125, so it overlaps from step 16 (x = -1) to step 32 (x = 1) and leaves at step 33.
TEST_P(TriggerEntry, EntersOnceStaysEveryStepAndExitsOnce) {
    const EntryCase& c = GetParam();
    PhysicsTest p;
    GameObject& gate = Spawn(p.world, "gate", {0, 0, 0});
    // Exactly one side is the trigger, whichever the case says. The width of 1.1 keeps the edges
    // from meeting exactly on a step: a gate 1 wide would just touch the mover at x = -1.
    gate.AddComponent<BoxCollider>(
        BoxColliderSettings{.size = glm::vec3(1.1f), .isTrigger = !c.moverIsTrigger});
    gate.AddComponent<Listener>(p.journal);

    GameObject& car = Spawn(p.world, "car", {-3, 0, 0});
    car.AddComponent<Mover>(glm::vec3(0.125f, 0, 0));
    car.AddComponent<Listener>(p.journal);
    if (c.body != MoverBody::None) {
        car.AddComponent<Rigidbody>(
            RigidbodySettings{.useGravity = false, .isKinematic = c.body == MoverBody::Kinematic});
    }
    // The child starts at the same world position as its parent, so the step counts above hold for
    // it too.
    GameObject& shape = c.onChild ? Spawn(p.world, "contact", {-3, 0, 0}, &car) : car;
    shape.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = c.moverIsTrigger});
    if (c.onChild) shape.AddComponent<Listener>(p.journal);
    const std::string mover = shape.GetName();

    // After 15 steps the mover is at x = -1.125 and its front edge at -0.625, still short of the
    // gate's -0.55. The next step takes that edge to -0.5.
    p.t.Step(15);
    EXPECT_TRUE(p.journal.empty());
    p.t.Step(1);
    EXPECT_EQ(Count(p.journal, "gate Enter " + mover), 1);
    // On to step 56, far past the exit at step 33, so a repeated Enter or Exit would be caught.
    p.t.Step(40);

    std::vector<std::string> hearers{mover};
    // With the collider on a child, both the child and the body's object hear the gate. The gate,
    // in turn, names the child.
    if (c.onChild) hearers.push_back("car");
    for (const std::string& who : hearers) {
        SCOPED_TRACE(who);
        EXPECT_EQ(Count(p.journal, who + " Enter gate"), 1);
        // Steps 16 to 32, both included, are 17.
        EXPECT_EQ(Count(p.journal, who + " Stay gate"), 17);
        EXPECT_EQ(Count(p.journal, who + " Exit gate"), 1);
    }
    EXPECT_EQ(Count(p.journal, "gate Enter " + mover), 1);
    EXPECT_EQ(Count(p.journal, "gate Stay " + mover), 17);
    EXPECT_EQ(Count(p.journal, "gate Exit " + mover), 1);
    // Each listener writes 1 Enter + 17 Stay + 1 Exit = 19 lines. That is 38 for the gate and the
    // mover, 57 when the car hears as well.
    EXPECT_EQ(p.journal.size(), 19u * (1 + hearers.size()));  // nothing else was heard
}

// The last argument turns each case's name into the test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerEntry,
    ::testing::Values(EntryCase{"TriggerIntoScenery", true, MoverBody::Kinematic, false},
                      EntryCase{"SolidIntoTrigger", false, MoverBody::Kinematic, false},
                      EntryCase{"TriggerUnderMovingBody", true, MoverBody::Kinematic, true},
                      EntryCase{"TriggerMovedByTransform", true, MoverBody::None, false},
                      EntryCase{"DynamicBodyMovedByCode", false, MoverBody::Dynamic, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, TwoTriggersEnteredInOneStepBothFire) {
    PhysicsTest p;
    // The zones span x -0.25 to 0.25 and 0.35 to 0.85. They don't touch each other, but a car 1
    // wide can cover parts of both.
    for (const auto& [name, x] : {std::pair{"left", 0.0f}, std::pair{"right", 0.6f}}) {
        GameObject& zone = Spawn(p.world, name, {x, 0, 0});
        zone.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = glm::vec3(0.5f), .isTrigger = true});
        zone.AddComponent<Listener>(p.journal);
    }
    GameObject& car = Spawn(p.world, "car", {-5, 0, 0});
    car.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    car.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    car.AddComponent<Listener>(p.journal);
    p.t.Step(2);
    // Now the car spans -0.2 to 0.8 and reaches into both zones in one jump.
    car.GetTransform().SetPosition({0.3f, 0, 0});
    p.t.Step(1);
    for (const char* line : {"car Enter left", "car Enter right", "left Enter car",
                             "right Enter car", "car Stay left", "car Stay right"}) {
        EXPECT_EQ(Count(p.journal, line), 1) << line;
    }
    p.t.Step(3);
    EXPECT_EQ(Count(p.journal, "car Enter left"), 1);
    // One Stay from the step of entry and three from the steps after it.
    EXPECT_EQ(Count(p.journal, "right Stay car"), 4);
}

// Bullet keeps contact points a little past separation; a near miss must not count.
TEST(Trigger, ANearMissIsNotAnOverlap) {
    PhysicsTest p;
    GameObject& gate = Spawn(p.world, "gate", {0, 0, 0});
    gate.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    gate.AddComponent<Listener>(p.journal);
    GameObject& car = Spawn(p.world, "car", {1.01f, 0, 0});  // 0.01 apart
    car.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    car.AddComponent<SphereCollider>();
    p.t.Step(3);
    EXPECT_TRUE(p.journal.empty());
    // The centres are now nearer than the two halves of 0.5 added up, so the shapes overlap by
    // 0.02.
    car.GetTransform().SetPosition({0.98f, 0, 0});
    p.t.Step(2);
    EXPECT_EQ(Count(p.journal, "gate Stay car"), 2);
    // Back to the 0.01 gap, this time after real contact: the pair must end even though it is this
    // close.
    car.GetTransform().SetPosition({1.01f, 0, 0});
    p.t.Step(2);
    EXPECT_EQ(Count(p.journal, "gate Exit car"), 1);
    EXPECT_EQ(Count(p.journal, "gate Stay car"), 2);
}

TEST(Trigger, NamesTheChildColliderOfACompoundBody) {
    PhysicsTest p;
    GameObject& zone = Spawn(p.world, "zone", {0, 0, 2});
    zone.AddComponent<BoxCollider>(BoxColliderSettings{.isTrigger = true});
    zone.AddComponent<Listener>(p.journal);
    GameObject& body = Spawn(p.world, "body", {0, 0, 0});
    body.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    body.AddComponent<Listener>(p.journal);
    // Two boxes 4 apart on one body; the zone, 1 wide, can hold just one of them at a time.
    Spawn(p.world, "front", {0, 0, 2}, &body).AddComponent<BoxCollider>();
    Spawn(p.world, "back", {0, 0, -2}, &body).AddComponent<BoxCollider>();
    p.t.Step(1);
    EXPECT_EQ(Count(p.journal, "zone Enter front"), 1);
    // The body's object has no collider of its own and hears through its child's.
    EXPECT_EQ(Count(p.journal, "body Enter zone"), 1);
    EXPECT_EQ(Count(p.journal, "zone Enter back"), 0);

    // The front box goes to z = 6 and the back one to z = 2. The body overlaps the zone before and
    // after, so the change shows only if pairs are kept by collider and not by body.
    body.GetTransform().SetPosition({0, 0, 4});  // now the back box sits in the zone
    p.t.Step(1);
    EXPECT_EQ(Count(p.journal, "zone Exit front"), 1);
    EXPECT_EQ(Count(p.journal, "zone Enter back"), 1);
}

// Trigger pairs form only when a side has a component that hears physics: on the collider's
// object, on its body's object, or on a solid's object in a compound body. One added while the
// sides overlap hears them from the next step, starting with an entry.
enum class Hearer { BodyObject, CompoundPart, AddedLater };

struct HearingCase {
    const char* name;
    Hearer hearer;
};

class TriggerHearing : public ::testing::TestWithParam<HearingCase> {};

TEST_P(TriggerHearing, TheSideThatHearsIsTold) {
    const HearingCase& c = GetParam();
    PhysicsTest p;
    // The zone has no Listener, so whether the pair forms rests on the car's side alone.
    Spawn(p.world, "zone", {0, 0, 0})
        .AddComponent<BoxCollider>(BoxColliderSettings{.size = glm::vec3(2.0f), .isTrigger = true});
    GameObject& car = Spawn(p.world, "car", {0, 0, 0});
    car.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    // The compound case has two solid boxes under the car; the others have a single trigger box.
    const bool compound = c.hearer == Hearer::CompoundPart;
    GameObject& front = Spawn(p.world, "front", {0, 0, 0.5f}, &car);
    front.AddComponent<BoxCollider>(
        BoxColliderSettings{.size = glm::vec3(0.5f), .isTrigger = !compound});
    if (compound) {
        Spawn(p.world, "back", {0, 0, -0.5f}, &car)
            .AddComponent<BoxCollider>(BoxColliderSettings{.size = glm::vec3(0.5f)});
    }
    // In the compound case the Listener sits on one part and not on the car, whose Rigidbody both
    // parts belong to.
    GameObject& hearer = compound ? front : car;
    if (c.hearer != Hearer::AddedLater) hearer.AddComponent<Listener>(p.journal);
    p.t.Step(3);
    if (c.hearer == Hearer::AddedLater) {
        EXPECT_TRUE(p.journal.empty());
        hearer.AddComponent<Listener>(p.journal);
    }
    p.t.Step(4);
    const std::string name = hearer.GetName();
    EXPECT_EQ(Count(p.journal, name + " Enter zone"), 1);
    // A Listener present from the start hears 3 + 4 = 7 steps. One added after the third step
    // hears the last 4, the first of which also brings its Enter.
    EXPECT_EQ(Count(p.journal, name + " Stay zone"), c.hearer == Hearer::AddedLater ? 4 : 7);
    // Far outside the zone, so the second step must not add another Exit.
    car.GetTransform().SetPosition({10, 0, 0});
    p.t.Step(2);
    EXPECT_EQ(Count(p.journal, name + " Exit zone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerHearing,
                         ::testing::Values(HearingCase{"OnTheBodysObject", Hearer::BodyObject},
                                           HearingCase{"OnAPartOfACompound", Hearer::CompoundPart},
                                           HearingCase{"AddedWhileOverlapping",
                                                       Hearer::AddedLater}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shapes that hold still rest (Bullet stops refreshing them): a shape appearing next to a
// resting one, or a resting one moved away and back, is still heard at once. A solid on a
// kinematic body is a fence section inside its obstacle's trigger.
enum class Still { StaticTrigger, BodyTrigger, BodySolid };

// `first` is placed and left to rest before `second` appears. The listed cases each have at least
// one trigger, since two solids would give no trigger lines.
struct StillCase {
    const char* name;
    Still first;
    Still second;
};

class StillTriggers : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillTriggers, MeetWhenOneAppearsAndPartWhenOneMoves) {
    const StillCase& c = GetParam();
    PhysicsTest p;
    // Builds one sphere of the given kind. A StaticTrigger gets no Rigidbody, and BodySolid is the
    // one kind that isn't a trigger.
    const auto make = [&](const char* name, glm::vec3 at, Still kind) -> GameObject& {
        GameObject& object = Spawn(p.world, name, at);
        if (kind != Still::StaticTrigger) {
            object.AddComponent<Rigidbody>(
                RigidbodySettings{.useGravity = false, .isKinematic = true});
        }
        object.AddComponent<SphereCollider>(
            SphereColliderSettings{.radius = 0.5f, .isTrigger = kind != Still::BodySolid});
        object.AddComponent<Listener>(p.journal);
        return object;
    };
    GameObject& first = make("first", {0, 0, 0}, c.first);
    // Gives the first shape time to come to rest before it has a neighbour.
    p.t.Step(5);
    // Centres 0.6 apart with radii of 0.5 each: an overlap of 0.4, and neither shape moves during
    // the ten steps that follow.
    make("second", {0.6f, 0, 0}, c.second);
    p.t.Step(10);
    EXPECT_EQ(Count(p.journal, "second Enter first"), 1);
    EXPECT_EQ(Count(p.journal, "second Stay first"), 10) << "still, yet heard every step";

    // Now 4.4 from the second shape. Only the first one is moved, so the resting one must hear the
    // parting without moving itself.
    first.GetTransform().SetPosition({5, 0, 0});
    p.t.Step(3);
    EXPECT_EQ(Count(p.journal, "second Exit first"), 1);
    // Still the ten from before: the step that reports the Exit adds no Stay.
    EXPECT_EQ(Count(p.journal, "second Stay first"), 10);
    // Not quite its old place, but 0.4 from the second shape and so overlapping again.
    first.GetTransform().SetPosition({0.2f, 0, 0});
    p.t.Step(3);
    // Counts cover the whole journal: one entry from the first meeting and one from this return,
    // heard by both sides.
    EXPECT_EQ(Count(p.journal, "second Enter first"), 2);
    EXPECT_EQ(Count(p.journal, "first Enter second"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StillTriggers,
    ::testing::Values(StillCase{"StaticThenBody", Still::StaticTrigger, Still::BodyTrigger},
                      StillCase{"BodyThenStatic", Still::BodyTrigger, Still::StaticTrigger},
                      StillCase{"BodyThenBody", Still::BodyTrigger, Still::BodyTrigger},
                      StillCase{"SolidThenStatic", Still::BodySolid, Still::StaticTrigger},
                      StillCase{"StaticThenSolid", Still::StaticTrigger, Still::BodySolid},
                      StillCase{"SolidThenBody", Still::BodySolid, Still::BodyTrigger}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test
