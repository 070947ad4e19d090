/*
 * Checks how a zombie passes from animation to ragdoll at its death, how the corpse moves and when
 * it is cleared away. Zombies are spawned from the fixture, killed by a direct call or by a driven
 * car, and then judged by the state of their colliders and bodies, the hip position and the frames
 * that pass. The last test runs the tool that strips the physics parts from a rig. Distances and
 * delays rest on a fixed rate of 50 frames a second.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "world/RagDollRemover.h"
#include "world/ZombieRagDollController.h"
#include "world/zombies/ZombieWorld.h"

namespace zr::test {
namespace {

// The five switches of a zombie's body, read back: true where the ragdoll is in charge.
void ExpectRagdoll(ZombieController& zombie, bool on) {
    // The ragdoll hangs below the hips, while the animator, main capsule and main body belong to
    // the zombie as a whole. The two sets must be in opposite states, or both would move the
    // zombie at once.
    GameObject& hips = *zombie.ragDollHip;
    const auto shapes = hips.GetComponentsInChildren<Collider>();
    const auto bodies = hips.GetComponentsInChildren<Rigidbody>();
    // Eleven shapes on seven bodies: the two forearms and two shins have a collider but no body.
    // These asserts leave just this helper, so the calling test goes on after a failure.
    ASSERT_EQ(shapes.size(), 11u);
    ASSERT_EQ(bodies.size(), 7u) << "forearms and shins ride on their upper limbs";
    for (Collider* shape : shapes)
        EXPECT_EQ(shape->IsEnabled(), on) << shape->GetGameObject().GetName();
    for (Rigidbody* body : bodies)
        EXPECT_EQ(body->IsKinematic(), !on) << body->GetGameObject().GetName();
    EXPECT_EQ(zombie.animator->IsEnabled(), !on);
    EXPECT_EQ(zombie.mainCapsuleCollider->IsEnabled(), !on);
    EXPECT_EQ(zombie.mainRigidbody->IsKinematic(), on);
}

TEST_F(ZombieWorld, LivingZombieIsAnimatedAndDeathHandsItToTheRagdoll) {
    ZombieController& zombie = Spawn({0, 0, 10});
    // Checked before the death as well, so the second check proves a change and not a state that
    // was there from the start.
    ExpectRagdoll(zombie, false);
    zombie.OnZombieDead(DeadTypes::Gun);
    ExpectRagdoll(zombie, true);
}

TEST_F(ZombieWorld, RammedCorpseIsThrownLiesOnTheGroundAndGoesAfterTheDelay) {
    ZombieController& zombie = Spawn({0, 0, 10});
    Transform& hips = zombie.ragDollHip->GetTransform();
    // Taken while the zombie still stands, as the reference for both the push and the fall.
    const glm::vec3 start = hips.Position();
    GameObject& car = MakeCar({0, 0, 0});
    // 30 frames of 0.4 make 12 units, enough to get from 0 past the zombie at 10.
    Drive(car, {0, 0, 0.4f}, 30);  // 20 units a second, through the zombie
    ASSERT_TRUE(zombie.isDead);

    t.StepSeconds(1.5f);
    const glm::vec3 lying = hips.Position();
    EXPECT_GT(lying.z - start.z, 1.0f) << "pushed along by the car";
    EXPECT_GT(lying.y, 0.0f) << "held by the ground";
    EXPECT_LT(lying.y, start.y) << "fallen";
    EXPECT_TRUE(zombie.GetGameObject().ActiveSelf());

    // With the 1.5 s above this makes 3.1 s after the drive, just beyond the removal delay.
    t.StepSeconds(1.6f);  // 3 s after the death
    EXPECT_FALSE(zombie.GetGameObject().ActiveSelf());
}

// Where nobody sees the frames the tumble is left out (the bones stay out of the physics and
// hold the pose of the death); the kill pays, counts, brakes and clears away as when drawn.
TEST_F(ZombieWorld, UndrawnCorpseSkipsOnlyTheTumble) {
    struct Outcome {
        std::vector<std::string> lines;
        int kills = 0;
        int framesToRemoval = 0;
    };
    // Index 0 holds the undrawn run and index 1 the drawn one; they are compared after the loop.
    Outcome outcomes[2];
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        t.world.framesDrawn = drawn;
        // The journal and the kill counter carry over between the two runs, so one is cleared and
        // the other is measured as a difference.
        journal->lines.clear();
        const int killsBefore = SA::GetDeathZombie();
        // The second run takes place 20 units to the side, away from where the first one happened.
        const float x = drawn ? 20.0f : 0.0f;
        ZombieController& zombie = Spawn({x, 0, 10});
        zombie.getNitroAmount = 0.5f;
        const glm::vec3 stood = zombie.ragDollHip->GetTransform().Position();
        GameObject& car = MakeCar({x, 0, 0});
        // Driving one frame at a time stops the loop on the frame of the kill, so the removal time
        // can be counted from there. The limit of 40 frames ends it if the car never hits.
        for (int frame = 0; frame < 40 && !zombie.isDead; ++frame)
            Drive(car, {0, 0, 0.4f}, 1);
        ASSERT_TRUE(zombie.isDead);
        Drive(car, {0, 0, 0.4f}, 10);  // on through the corpse
        for (Rigidbody* bone : zombie.ragDollHip->GetComponentsInChildren<Rigidbody>())
            EXPECT_EQ(bone->IsKinematic(), !drawn) << bone->GetGameObject().GetName();
        EXPECT_EQ(PhysicsWorld::Of(t.world).AwakeBodyCount() > 0, drawn);
        // The hips are compared with where they stood before the hit; undrawn, they may differ by
        // no more than 0.3.
        const glm::vec3 hips = zombie.ragDollHip->GetTransform().Position();
        EXPECT_EQ(glm::distance(hips, stood) > 0.3f, drawn) << "thrown only when drawn";

        Outcome& outcome = outcomes[drawn ? 1 : 0];
        outcome.lines = Lines();
        outcome.kills = SA::GetDeathZombie() - killsBefore;
        // Starts at ten for the frames already driven since the death. The limit of 400 below ends
        // the wait if the corpse is never removed.
        outcome.framesToRemoval = 10;
        while (zombie.GetGameObject().ActiveSelf() && outcome.framesToRemoval < 400) {
            t.Step();
            ++outcome.framesToRemoval;
        }
        // The car is removed and a frame run, so that it is gone before the next zombie spawns.
        t.world.Destroy(car);
        t.Step();
    }
    EXPECT_EQ(outcomes[0].lines,
              (Journal{"KillText", "Nitro 0.5", "Money 15", "Brake 0.35 1", "Combo"}));
    EXPECT_EQ(outcomes[0].kills, 1);
    EXPECT_NEAR(outcomes[0].framesToRemoval, 150, 2) << "3 s at 50 frames a second";
    EXPECT_EQ(outcomes[1].lines, outcomes[0].lines);
    EXPECT_EQ(outcomes[1].kills, outcomes[0].kills);
    EXPECT_EQ(outcomes[1].framesToRemoval, outcomes[0].framesToRemoval);
}

TEST_F(ZombieWorld, BoneUnderAnInactiveObjectIsNeverSwitched) {
    GameObject* zombie = t.world.Instantiate(ZombiePrefabs::PrefabName(ZombieTypes::GirlV1));
    ASSERT_NE(zombie, nullptr);
    Transform* arm = zombie->GetTransform().Find("Hips")->Find("Spine")->Find("UpperArm.L");
    ASSERT_NE(arm, nullptr);
    // This has to happen before the first step, because the parts are collected then and the
    // inactive arm is left out.
    arm->GetGameObject().SetActive(false);
    t.Step();  // first frame: the ragdoll parts are collected now
    auto& controller = *zombie->GetComponent<ZombieController>();
    // Seven bodies less the one on the upper arm.
    EXPECT_EQ(controller.zombieRagDollController->limbsRigidbodies.size(), 6u);

    // The arm is active again when the zombie dies, yet it was not collected, so the death must
    // leave its colliders off and its bodies kinematic.
    arm->GetGameObject().SetActive(true);
    controller.OnZombieDead(DeadTypes::Gun);
    for (Collider* shape : arm->GetGameObject().GetComponentsInChildren<Collider>())
        EXPECT_FALSE(shape->IsEnabled());
    for (Rigidbody* body : arm->GetGameObject().GetComponentsInChildren<Rigidbody>())
        EXPECT_TRUE(body->IsKinematic());
}

TEST_F(ZombieWorld, PushSendsTheLimpBodyAlongTheHitDirection) {
    // The zombie faces +z; its push direction points back and up.
    for (const float power : {0.0f, 1500.0f}) {
        settings->DeadForcePower = power;
        // The power doubles as the x position, which puts the second zombie 1500 units away from
        // the first corpse.
        ZombieController& zombie = Spawn({power, 0, 10});
        Transform& hips = zombie.ragDollHip->GetTransform();
        const glm::vec3 start = hips.Position();
        zombie.OnZombieDead(DeadTypes::Gun);
        // The push comes after the death because that is what frees the bones; a kinematic body
        // does not answer to forces.
        zombie.zombieRagDollController->ActivateVelocity();
        t.StepSeconds(0.3f);
        // Positive when the hips have moved toward -z, against the way the zombie faces.
        const float back = start.z - hips.Position().z;
        if (power == 0.0f) {
            EXPECT_LT(back, 0.3f) << "only falls";
        } else {
            EXPECT_GT(back, 0.8f);
        }
    }
}

TEST_F(ZombieWorld, RemoverStripsTheRigDownToItsMeshes) {
    GameObject* zombie = t.world.Instantiate(ZombiePrefabs::PrefabName(ZombieTypes::FatV2));
    ASSERT_NE(zombie, nullptr);
    GameObject& hips = zombie->GetTransform().Find("Hips")->GetGameObject();
    // Hides most of the rig on purpose, so the remover has to reach inactive bones too. The
    // queries below pass true to see them as well.
    zombie->GetTransform().Find("Hips")->Find("Spine")->GetGameObject().SetActive(false);
    auto& remover = hips.AddComponent<RagDollRemover>();

    remover.ChangeRb();
    for (Rigidbody* body : hips.GetComponentsInChildren<Rigidbody>(true))
        EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);

    remover.RemoveRagDoll();  // joints go before the bodies they hang on
    EXPECT_TRUE(hips.GetComponentsInChildren<Rigidbody>(true).empty());
    EXPECT_TRUE(hips.GetComponentsInChildren<CharacterJoint>(true).empty());
    EXPECT_TRUE(hips.GetComponentsInChildren<Collider>(true).empty()) << "inactive bones too";
    // The visible parts must survive, or the stripped rig would have nothing left to draw.
    EXPECT_FALSE(hips.GetComponentsInChildren<MeshRenderer>(true).empty());
    // Runs a frame on the stripped rig, so anything that still refers to the removed parts would
    // show up here.
    t.Step();
}

}  // namespace
}  // namespace zr::test
