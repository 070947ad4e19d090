#include <gtest/gtest.h>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsFixture.h"

namespace zr::test {
namespace {

// Keeps the first collision its object hears.
class HitProbe : public Component {
  public:
    void OnCollisionEnter(const Collision& collision) override {
        if (heard) return;
        heard = true;
        first = collision;
    }
    bool heard = false;
    Collision first;
};

GameObject& Ground(World& world) {
    GameObject& ground = Spawn(world, "ground", {0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {40, 1, 40}});
    return ground;
}

TEST(Rigidbody, TurningKinematicOffLetsItFallLandAndBePushed) {
    PhysicsTest p;
    Ground(p.world).AddComponent<Listener>(p.journal);
    GameObject& crate = Spawn(p.world, "crate", {0, 2, 0});
    auto& body = crate.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Listener>(p.journal);
    auto& probe = crate.AddComponent<HitProbe>();
    p.t.Step(20);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 2.0f);

    body.SetKinematic(false);
    p.t.Step(100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.0f, 0.01f);
    EXPECT_EQ(Count(p.journal, "crate Hit ground"), 1);
    EXPECT_EQ(Count(p.journal, "ground Hit crate"), 1);
    ASSERT_TRUE(probe.heard);
    ASSERT_FALSE(probe.first.contacts.empty());
    EXPECT_GT(probe.first.contacts[0].normal.y, 0.99f);  // from the ground up to the crate
    EXPECT_GT(probe.first.relativeVelocity.y, 3.0f);     // the ground comes up at the crate
    EXPECT_EQ(probe.first.rigidbody, nullptr);           // scenery has no body

    // A kinematic plough sweeps along +x through the crate's place.
    GameObject& plough = Spawn(p.world, "plough", {-3, 0.5f, 0});
    plough.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    plough.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1, 1, 4}});
    plough.AddComponent<Mover>(glm::vec3(0.05f, 0, 0));
    p.t.Step(80);  // the plough's front reaches x = 1.5
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f);
    EXPECT_EQ(Count(p.journal, "crate Hit plough"), 1);

    // Code moving a dynamic body teleports it.
    crate.GetTransform().SetPosition({10, 3, 10});
    p.t.Step(1);
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.0f, 0.2f);  // keeps its speed
    EXPECT_GT(crate.GetTransform().Position().y, 2.9f);
}

TEST(Rigidbody, ForcesImpulsesAndGravitySwitch) {
    PhysicsTest p;
    GameObject& puck = Spawn(p.world, "puck", {0, 5, 0});
    auto& body = puck.AddComponent<Rigidbody>(RigidbodySettings{.mass = 2, .useGravity = false});
    puck.AddComponent<SphereCollider>();
    p.t.Step(1);
    body.AddForce({100, 0, 0});  // 50 m/s² for one 0.02 s step: 1 m/s
    p.t.Step(1);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-3f);
    body.AddForce({0, 0, 4}, ForceMode::Impulse);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    p.t.Step(1);
    EXPECT_NEAR(body.Velocity().z, 3.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);

    body.SetUseGravity(true);
    p.t.Step(10);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 0.05f);
}

// Two jointed bodies in mid-air put to sleep together hang there, costing nothing, until
// one of the ways of waking a body wakes both.
TEST(Rigidbody, SleepingPairHangsStillUntilWokenThenFallsTogether) {
    const std::pair<const char*, void (*)(Rigidbody&)> wakers[] = {
        {"WakeUp", [](Rigidbody& b) { b.WakeUp(); }},
        {"a force",
         [](Rigidbody& b) {
             b.AddForce({1, 0, 0});
         }},
        {"a velocity",
         [](Rigidbody& b) {
             b.SetVelocity({0, -1, 0});
         }},
        {"a move by code",
         [](Rigidbody& b) {
             b.GetTransform().Translate({0, 0.1f, 0});
         }},
    };
    for (const auto& [name, wake] : wakers) {
        PhysicsTest p;
        GameObject& upper = Spawn(p.world, "upper", {0, 5, 0});
        auto& top = upper.AddComponent<Rigidbody>();
        upper.AddComponent<SphereCollider>();
        GameObject& lower = Spawn(p.world, "lower", {0, 4, 0});
        auto& bottom = lower.AddComponent<Rigidbody>();
        lower.AddComponent<SphereCollider>();
        lower.AddComponent<CharacterJoint>(
            CharacterJointSettings{.connectedBody = &top, .anchor = {0, 1, 0}});
        p.t.Step(5);  // falling
        top.Sleep();
        bottom.Sleep();
        const float held = upper.GetTransform().Position().y;
        p.t.Step(50);
        EXPECT_EQ(upper.GetTransform().Position().y, held) << name;
        EXPECT_TRUE(top.IsSleeping() && bottom.IsSleeping()) << name;
        EXPECT_EQ(top.Velocity(), glm::vec3(0.0f)) << name;
        EXPECT_EQ(p.physics.AwakeBodyCount(), 0) << name;

        wake(bottom);
        p.t.Step(20);
        EXPECT_FALSE(top.IsSleeping() || bottom.IsSleeping()) << name;
        EXPECT_LT(upper.GetTransform().Position().y, held - 0.5f)
            << name << ": the other falls too";
    }
}

// Bullet keeps a dynamic body awake while it touches an awake kinematic one. A kinematic body
// holding still rests (it costs no narrow phase against scenery), yet a crate lying on it, or
// landing on it once it rests, stays awake as before; on static ground the crate sleeps.
TEST(Rigidbody, StillKinematicBodyKeepsWhatLiesOnItAwake) {
    const struct {
        const char* name;
        bool kinematic;  // else static scenery
        bool sleepOnIt;  // the crate is put to sleep once it lies there
        bool asleep;     // expected at the end
    } cases[] = {
        {"lands on a still kinematic body", true, false, false},
        {"put to sleep on a still kinematic body", true, true, false},
        {"lands on static ground", false, false, true},
    };
    for (const auto& c : cases) {
        PhysicsTest p;
        GameObject& floor = Spawn(p.world, "floor", {0, -0.5f, 0});
        if (c.kinematic) floor.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        floor.AddComponent<BoxCollider>(BoxColliderSettings{.size = {10, 1, 10}});
        p.t.Step(10);  // the floor has held still long enough to rest
        GameObject& crate = Spawn(p.world, "crate", {0, 1, 0});
        auto& body = crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        p.t.Step(100);
        EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f) << c.name;
        if (c.sleepOnIt) body.Sleep();
        p.t.Step(150);  // past Bullet's two seconds of stillness
        EXPECT_EQ(body.IsSleeping(), c.asleep) << c.name;
    }
}

// A pellet flying at 100 units a second (2 a step) at a wall 0.1 thick: swept motion stops it,
// discrete steps jump through. The mode may change in flight; the pellet keeps its speed.
TEST(Rigidbody, SweptMotionStopsAFastPelletAndCanBeSwitchedInFlight) {
    using Mode = CollisionDetectionMode;
    struct Case {
        Mode start, inFlight;
        bool stopped;
    };
    for (const Case& c : {Case{Mode::Discrete, Mode::Discrete, false},
                          Case{Mode::ContinuousDynamic, Mode::ContinuousDynamic, true},
                          Case{Mode::ContinuousDynamic, Mode::Discrete, false},
                          Case{Mode::Discrete, Mode::Continuous, true}}) {
        PhysicsTest p;
        Spawn(p.world, "wall", {5, 0, 0})
            .AddComponent<BoxCollider>(BoxColliderSettings{.size = {0.1f, 4, 4}});
        GameObject& pellet = Spawn(p.world, "pellet", {0, 0, 0});
        auto& body = pellet.AddComponent<Rigidbody>(
            RigidbodySettings{.useGravity = false, .collisionDetectionMode = c.start});
        pellet.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.1f});
        p.t.Step(1);
        body.SetVelocity({100, 0, 0});
        p.t.Step(1);
        body.SetCollisionDetectionMode(c.inFlight);
        EXPECT_FLOAT_EQ(body.Velocity().x, 100.0f);
        p.t.Step(4);
        const float x = pellet.GetTransform().Position().x;
        if (c.stopped) {
            EXPECT_LT(x, 5.0f);
        } else {
            EXPECT_GT(x, 6.0f);
        }
    }
}

// A five-bone chain standing upright, built like a zombie: while alive the bones are
// kinematic with their colliders off; on death they turn into a limp ragdoll.
TEST(Ragdoll, FiveBoneChainCollapsesWithoutExploding) {
    PhysicsTest p;
    Ground(p.world);
    std::vector<GameObject*> bones;
    std::vector<Collider*> shapes;
    GameObject* parent = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject& bone =
            Spawn(p.world, "bone" + std::to_string(i), {0.02f * i, 0.5f + 0.8f * i, 0}, parent);
        bone.AddComponent<Rigidbody>(RigidbodySettings{.mass = 2, .isKinematic = true});
        shapes.push_back(&bone.AddComponent<CapsuleCollider>(
            CapsuleColliderSettings{.radius = 0.15f, .height = 0.8f}));
        shapes.back()->SetEnabled(false);
        if (parent) {
            bone.AddComponent<CharacterJoint>(
                CharacterJointSettings{.connectedBody = parent->GetComponent<Rigidbody>(),
                                       .anchor = {0, -0.4f, 0},
                                       .axis = {0, 1, 0},
                                       .swingAxis = {1, 0, 0}});
        }
        bones.push_back(&bone);
        parent = &bone;
    }
    p.t.Step(5);
    EXPECT_EQ(p.physics.SimulatedObjectCount(), 1);  // the ground: idle bones cost nothing
    EXPECT_FLOAT_EQ(bones[4]->GetTransform().Position().y, 3.7f);

    for (int i = 0; i < 5; ++i) {
        shapes[i]->SetEnabled(true);
        bones[i]->GetComponent<Rigidbody>()->SetKinematic(false);
    }
    p.t.Step(1);
    EXPECT_EQ(p.physics.SimulatedObjectCount(), 6);
    float highestSpeed = 0;
    for (int frame = 0; frame < 250; ++frame) {
        p.t.Step(1);
        for (GameObject* bone : bones) {
            const glm::vec3 at = bone->GetTransform().Position();
            ASSERT_TRUE(std::abs(at.x) < 5 && std::abs(at.z) < 5 && at.y > -0.05f && at.y < 4)
                << bone->GetName() << " at frame " << frame;
            highestSpeed =
                std::max(highestSpeed, glm::length(bone->GetComponent<Rigidbody>()->Velocity()));
        }
    }
    EXPECT_LT(highestSpeed, 15.0f);
    EXPECT_LT(bones[4]->GetTransform().Position().y, 1.0f);  // it fell over
    for (int i = 1; i < 5; ++i) {
        // The joint keeps each bone's lower end on its parent's upper end.
        const glm::vec3 lower = bones[i]->GetTransform().TransformPoint({0, -0.4f, 0});
        const glm::vec3 upper = bones[i - 1]->GetTransform().TransformPoint({0, 0.4f, 0});
        EXPECT_LT(glm::distance(lower, upper), 0.1f) << "joint " << i;
    }
}

}  // namespace
}  // namespace zr::test
