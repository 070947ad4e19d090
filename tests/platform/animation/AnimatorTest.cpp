#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

float ArmPitch(const Transform& arm) {
    float x = arm.LocalEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// Idle holds the arm down; walking swings it 0 -> 40 -> 0 degrees each second; the attack
// raises it to 90 once and then goes back to idle.
AnimatorController ZombieController() {
    AnimatorController c;
    c.states = {
        {.name = "Idle", .tracks = {{.bone = "Arm", .keys = {{0.0f, {0, 0, 0}}}}}},
        {.name = "Walk",
         .length = 1.0f,
         .tracks = {{.bone = "Arm",
                     .keys = {{0.0f, {0, 0, 0}}, {0.5f, {40, 0, 0}}, {1.0f, {0, 0, 0}}}}}},
        {.name = "Attack",
         .length = 0.5f,
         .loop = false,
         .tracks = {{.bone = "Arm",
                     .pose =
                         [](float t) {
                             return EulerToQuat({90.0f * t, 0, 0});
                         }}}},
    };
    c.transitions = {
        {.from = "", .to = "Walk", .trigger = "isWalk", .duration = 0.0f},
        {.from = "", .to = "Attack", .trigger = "isAttackV1", .duration = 0.0f},
        {.from = "Attack", .to = "Idle", .exitTime = 1.0f, .duration = 0.0f},
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
  protected:
    test::TestWorld t{0.1f};
    GameObject& zombie = t.world.CreateGameObject("zombie");
    GameObject& body = t.world.CreateGameObject("Body", &zombie);
    GameObject& armObject = t.world.CreateGameObject("Arm", &body);
    Transform& arm = armObject.GetTransform();
    Animator& animator = zombie.AddComponent<Animator>(ZombieController());
};

TEST(AnimatorHash, HashesTheExactUtf8Bytes) {
    EXPECT_EQ(Animator::StringToHash("isWalk"), Animator::StringToHash(std::string("isWalk")));
    EXPECT_NE(Animator::StringToHash("\xC4\xB0sIdle"), Animator::StringToHash("IsIdle"));
    EXPECT_NE(Animator::StringToHash("isAttackV1"), Animator::StringToHash("isAttackV2"));
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndPosesFollowTheKeys) {
    t.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger(Animator::StringToHash("isWalk"));
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_NEAR(ArmPitch(arm), 16.0f, 1e-2f) << "0.2 s into the swing";
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("isWalk"))) << "used up";
    t.Step(10);
    EXPECT_NEAR(ArmPitch(arm), 16.0f, 1e-2f) << "walking loops";

    animator.SetTrigger("isAttackV1");
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_NEAR(ArmPitch(arm), 36.0f, 1e-2f) << "a function pose: 0.2 of 0.5 s";
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "back once the attack has played";
    EXPECT_NEAR(ArmPitch(arm), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAndUnknownTriggersWarnOnce) {
    animator.SetTrigger("isWalk");
    animator.ResetTrigger("isWalk");
    t.Step(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("IsIdle");
    animator.SetTrigger("IsIdle");
    t.Step();
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesBonesAloneAndStartsOverWhenEnabled) {
    animator.SetTrigger("isWalk");
    t.Step(3);
    animator.SetEnabled(false);
    arm.SetLocalEulerAngles({-50, 0, 0});
    t.Step(5);
    EXPECT_NEAR(ArmPitch(arm), -50.0f, 1e-3f) << "a ragdoll owns the bones now";
    animator.SetEnabled(true);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    t.Step();
    EXPECT_NEAR(ArmPitch(arm), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, SleepLeavesTheBonesAloneAndWakesWhereItWouldHaveBeen) {
    GameObject& twin = t.world.CreateGameObject("twin");
    GameObject& twinBody = t.world.CreateGameObject("Body", &twin);
    Transform& twinArm = t.world.CreateGameObject("Arm", &twinBody).GetTransform();
    Animator& awake = twin.AddComponent<Animator>(ZombieController());
    for (Animator* a : {&animator, &awake})
        a->SetTrigger("isWalk");
    t.Step(2);
    animator.Sleep();
    const float held = ArmPitch(arm);
    t.Step(4);
    EXPECT_TRUE(animator.IsAsleep());
    EXPECT_NEAR(ArmPitch(arm), held, 1e-4f) << "asleep: the bones stay as they were";
    EXPECT_GT(std::abs(ArmPitch(twinArm) - held), 5.0f) << "while the twin swings on";
    animator.Wake();
    t.Step();
    EXPECT_NEAR(ArmPitch(arm), ArmPitch(twinArm), 1e-3f) << "the slept time is played at once";
    animator.Sleep();
    animator.SetTrigger("isAttackV1");
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "a trigger waits for the waking";
    animator.Wake();
    t.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, CrossFadesFromTheShownPose) {
    AnimatorController c = ZombieController();
    c.transitions[0].duration = 0.4f;
    animator.SetController(c);
    arm.SetLocalEulerAngles({-20, 0, 0});
    animator.SetTrigger("isWalk");
    t.Step(3);  // 0.2 s into walking and into the fade: half way from -20 to 16 degrees
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(arm), -2.0f, 0.5f);
    t.Step(2);  // 0.4 s: fully faded in
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(arm), 32.0f, 1e-2f);
}

// A horde shares one copy of the motions (keys put in time order once); each animator still
// drives its own bones and keeps its own state and triggers.
TEST(AnimatorShare, CopiesShareOneMotionsAndPlayOnTheirOwn) {
    AnimatorController c = ZombieController();
    auto& swing = c.states[1].tracks[0].keys;
    std::swap(swing.front(), swing.back());  // 1.0, 0.5, 0.0
    std::swap(swing[1], swing[2]);           // 1.0, 0.0, 0.5
    const std::shared_ptr<const Animator::Motions> motions = Animator::Share(c);
    test::TestWorld t{0.1f};
    std::vector<Animator*> animators;
    std::vector<Transform*> arms;
    for (const char* name : {"walker", "idler"}) {
        GameObject& zombie = t.world.CreateGameObject(name);
        GameObject& body = t.world.CreateGameObject("Body", &zombie);
        arms.push_back(&t.world.CreateGameObject("Arm", &body).GetTransform());
        animators.push_back(&zombie.AddComponent<Animator>(motions));
    }
    EXPECT_EQ(&animators[0]->Controller(), &animators[1]->Controller()) << "one copy";
    animators[0]->SetTrigger("isWalk");
    t.Step(3);
    EXPECT_EQ(animators[0]->CurrentStateName(), "Walk");
    EXPECT_NEAR(ArmPitch(*arms[0]), 16.0f, 1e-2f) << "0.2 s into the swing, keys in order";
    EXPECT_EQ(animators[1]->CurrentStateName(), "Idle");
    EXPECT_NEAR(ArmPitch(*arms[1]), 0.0f, 1e-3f);
    EXPECT_FALSE(animators[1]->IsTriggerSet(Animator::StringToHash("isWalk")));
}

}  // namespace
}  // namespace zr
