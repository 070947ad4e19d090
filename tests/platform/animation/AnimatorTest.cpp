/*
 * Plays small hand-made controllers in frames of 0.1 s and checks states, triggers and bone angles
 * along the way. A trigger set between frames is used up by the next one, which begins the new
 * state at time 0, so three frames after a trigger the state is 0.2 s old; the expected angles
 * rest on that count. The fixture offers one zombie with an arm for the simple cases. The tests
 * for undrawn worlds and for shared motions build their own, since they compare several animators.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Euler angles come back in the range 0 to 360, so an arm at -20 degrees reads as 340. This folds
// the upper half down to negative values, which lets tests compare with the angles they set.
float ArmPitch(const Transform& arm) {
    float x = arm.LocalEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// Idle holds the arm down; walking swings it 0 -> 40 -> 0 degrees each second; the attack
// raises it to 90 once and then goes back to idle.
AnimatorController ZombieController() {
    // The order of the lists is part of the contract: the first state, Idle, is where an animator
    // starts, and tests change Walk as states[1] and its transition as transitions[0].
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
                             // The argument is the played fraction of the state and not seconds:
                             // 0.2 s into the 0.5 s attack it is 0.4, which gives 36 degrees.
                             return EulerToQuat({90.0f * t, 0, 0});
                         }}}},
    };
    // An empty `from` lets the trigger work from whichever state is playing. The last transition
    // has no trigger and leaves Attack once it has played through, at exitTime 1. Zero durations
    // switch at once, so no blend disturbs the expected angles.
    c.transitions = {
        {.from = "", .to = "Walk", .trigger = "isWalk", .duration = 0.0f},
        {.from = "", .to = "Attack", .trigger = "isAttackV1", .duration = 0.0f},
        {.from = "Attack", .to = "Idle", .exitTime = 1.0f, .duration = 0.0f},
    };
    return c;
}

// Members are initialised in the order they are declared and each uses those above it, so the
// bones exist before the animator is added. The arm sits two levels below the zombie and is
// matched by its name.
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
    // The overloads for a literal and for a std::string must agree, since callers may use either
    // for the same trigger.
    EXPECT_EQ(Animator::StringToHash("isWalk"), Animator::StringToHash(std::string("isWalk")));
    // The two names differ only in how their first letter is encoded, and no case folding or
    // normalising may make them equal.
    EXPECT_NE(Animator::StringToHash("\xC4\xB0sIdle"), Animator::StringToHash("IsIdle"));
    EXPECT_NE(Animator::StringToHash("isAttackV1"), Animator::StringToHash("isAttackV2"));
    // Also proves that the hash can be computed at compile time. The number is above the largest
    // int, so the cast turns it into a negative one.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndPosesFollowTheKeys) {
    t.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Set by hash here and by name further down; both ways address the same trigger.
    animator.SetTrigger(Animator::StringToHash("isWalk"));
    // The first of these frames enters Walk at time 0, the other two advance it to 0.2 s: 40 * 0.2
    // / 0.5 = 16 degrees.
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_NEAR(ArmPitch(arm), 16.0f, 1e-2f) << "0.2 s into the swing";
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("isWalk"))) << "used up";
    // Ten frames are one full cycle of 1 s, so the arm is back at the same angle.
    t.Step(10);
    EXPECT_NEAR(ArmPitch(arm), 16.0f, 1e-2f) << "walking loops";

    animator.SetTrigger("isAttackV1");
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_NEAR(ArmPitch(arm), 36.0f, 1e-2f) << "a function pose: 0.2 of 0.5 s";
    // 0.2 + 0.3 s reach the end of the 0.5 s attack, and the exit transition takes over without a
    // trigger.
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "back once the attack has played";
    EXPECT_NEAR(ArmPitch(arm), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAndUnknownTriggersWarnOnce) {
    // Set and cancelled before any frame has run, so the animator does not get to act on it.
    animator.SetTrigger("isWalk");
    animator.ResetTrigger("isWalk");
    t.Step(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Trigger names are case-sensitive and the controller has none called this. Setting it twice
    // may warn once only, or a horde repeating it each frame would flood the log.
    animator.SetTrigger("IsIdle");
    animator.SetTrigger("IsIdle");
    t.Step();
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesBonesAloneAndStartsOverWhenEnabled) {
    animator.SetTrigger("isWalk");
    t.Step(3);
    animator.SetEnabled(false);
    // Posed from outside while the animator is off. If it still wrote to its bones, five frames
    // would pull the arm back into the walk.
    arm.SetLocalEulerAngles({-50, 0, 0});
    t.Step(5);
    EXPECT_NEAR(ArmPitch(arm), -50.0f, 1e-3f) << "a ragdoll owns the bones now";
    animator.SetEnabled(true);
    // The state is reset at the moment of enabling, while the bone follows on the next frame.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    t.Step();
    EXPECT_NEAR(ArmPitch(arm), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, SleepLeavesTheBonesAloneAndWakesWhereItWouldHaveBeen) {
    // The twin gets the same controller and trigger but stays awake, so it shows at any time where
    // the sleeper ought to be.
    GameObject& twin = t.world.CreateGameObject("twin");
    GameObject& twinBody = t.world.CreateGameObject("Body", &twin);
    Transform& twinArm = t.world.CreateGameObject("Arm", &twinBody).GetTransform();
    Animator& awake = twin.AddComponent<Animator>(ZombieController());
    for (Animator* a : {&animator, &awake})
        a->SetTrigger("isWalk");
    // One frame to enter Walk and one to advance it: both arms are at 40 * 0.1 / 0.5 = 8 degrees
    // when the first falls asleep.
    t.Step(2);
    animator.Sleep();
    const float held = ArmPitch(arm);
    // The twin reaches 0.5 s and 40 degrees meanwhile, well clear of the 5 degrees asked for
    // below.
    t.Step(4);
    EXPECT_TRUE(animator.IsAsleep());
    EXPECT_NEAR(ArmPitch(arm), held, 1e-4f) << "asleep: the bones stay as they were";
    EXPECT_GT(std::abs(ArmPitch(twinArm) - held), 5.0f) << "while the twin swings on";
    // The next frame plays the four slept ones together with its own. Both arms are then at 0.6 s,
    // on the way down at 32 degrees.
    animator.Wake();
    t.Step();
    EXPECT_NEAR(ArmPitch(arm), ArmPitch(twinArm), 1e-3f) << "the slept time is played at once";
    animator.Sleep();
    // Set during sleep, it must neither wake the animator nor get lost.
    animator.SetTrigger("isAttackV1");
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "a trigger waits for the waking";
    animator.Wake();
    t.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, CrossFadesFromTheShownPose) {
    AnimatorController c = ZombieController();
    // transitions[0] is the one into Walk; its fade now outlasts the first check and ends exactly
    // at the second.
    c.transitions[0].duration = 0.4f;
    animator.SetController(c);
    // No frame has run yet, so Idle has not overwritten this angle. It differs from Idle's own 0
    // degrees to tell the two apart: fading from the shown pose gives (-20 + 16) / 2 = -2 half
    // way, fading from Idle's key would give 8.
    arm.SetLocalEulerAngles({-20, 0, 0});
    animator.SetTrigger("isWalk");
    t.Step(3);  // 0.2 s into walking and into the fade: half way from -20 to 16 degrees
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(arm), -2.0f, 0.5f);
    // At 0.4 s the fade has ended and the walk's own angle stands alone: 40 * 0.4 / 0.5 = 32.
    t.Step(2);  // 0.4 s: fully faded in
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(ArmPitch(arm), 32.0f, 1e-2f);
}

// Bad data: a cycle too short for the clock (its time runs out of numbers at once) holds the
// first key instead of reading past the keys.
TEST_F(AnimatorTest, ACycleTooShortToTimeHoldsItsFirstKey) {
    AnimatorController c = ZombieController();
    // A frame of 0.1 s divided by this length is about 7e43, beyond what a float can hold, so the
    // position in the cycle becomes infinite and its fraction is no longer a number.
    c.states[1].length = 1e-45f;
    // Moved away from 0 so that holding this key can be told from an arm that was not posed at
    // all.
    c.states[1].tracks[0].keys[0].rotation = {-30, 0, 0};
    animator.SetController(c);
    animator.SetTrigger("isWalk");
    t.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_NEAR(ArmPitch(arm), -30.0f, 1e-3f);
}

// A world whose frames nobody draws plays the same states, times and triggers, poses at once
// only what play reads (the aim point's bone), and shows every bone where a drawing world
// has it whenever something asks: PoseNow, a ragdoll taking over at disabling, a fade starting,
// or the world drawing again.
TEST(AnimatorUndrawn, PlaysAsADrawingWorldAndPosesWhenAsked) {
    // This controller is built to make skipped posing visible: states move different bones, so one
    // that is no longer driven has to keep the angle it was last shown at, and all transitions
    // fade, so each starts from a pose that an undrawn world has not written yet.
    AnimatorController c;
    c.states = {
        {.name = "Idle",
         .tracks = {{.bone = "Body", .keys = {{0.0f, {5, 0, 0}}, {1.0f, {9, 0, 0}}}}}},
        {.name = "Walk",
         .tracks = {{.bone = "Body", .keys = {{0.0f, {0, 10, 0}}, {0.5f, {0, -10, 0}}}},
                    {.bone = "Arm", .keys = {{0.0f, {0, 0, 0}}, {0.5f, {40, 0, 0}}}}}},
        {.name = "Attack",
         .length = 0.5f,
         .loop = false,
         .tracks = {{.bone = "Arm", .keys = {{0.0f, {-60, 0, 0}}, {1.0f, {-130, 0, 0}}}}}},
    };
    c.transitions = {
        {.from = "", .to = "Walk", .trigger = "isWalk", .duration = 0.3f},
        {.from = "", .to = "Attack", .trigger = "isAttackV1", .duration = 0.2f},
        {.from = "Attack", .to = "Idle", .exitTime = 1.0f, .duration = 0.2f},
    };
    // Aim has no track of its own. Its position follows from Body, so Body must be posed for it
    // even when nobody draws.
    c.readInPlay = {"Aim"};
    // Each zombie lives in a world of its own, because being drawn is a setting of the whole
    // world.
    struct Zombie {
        test::TestWorld t{0.1f};
        GameObject& root = t.world.CreateGameObject("zombie");
        Transform& body = t.world.CreateGameObject("Body", &root).GetTransform();
        Transform& arm = t.world.CreateGameObject("Arm", &body.GetGameObject()).GetTransform();
        GameObject& aim = t.world.CreateGameObject("Aim", &body.GetGameObject());
        Animator* animator = nullptr;
        // One unit away from Body's origin; at the origin it would stay put however Body turned,
        // and the position check would prove nothing.
        Zombie() { aim.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f}); }
    };
    Zombie drawn, undrawn;
    // Switched off before the animators are added, so that the undrawn one has not had a single
    // drawn frame to start from.
    undrawn.t.world.framesDrawn = false;
    for (Zombie* z : {&drawn, &undrawn})
        z->animator = &z->root.AddComponent<Animator>(c);

    enum class Ask { None, Pose, Disable, Enable, Draw };
    // The rows play in sequence and each goes on from where the last one stopped, so inserting or
    // reordering one changes what the later ones test.
    const struct {
        const char* trigger;  // set before the frames ("" for none)
        Ask ask;              // after the trigger
        int frames;
        const char* why;
    } script[] = {
        {"", Ask::None, 3, "idling"},
        {"isWalk", Ask::None, 2, "into a fade from the idle pose"},
        {"isAttackV1", Ask::None, 3, "a fade from a fading pose"},
        {"", Ask::None, 6, "the attack plays out back to idle, the arm held as it was shown"},
        {"isWalk", Ask::None, 2, "fading in from the attack's last pose"},
        {"", Ask::Pose, 2, "something reads every bone"},
        {"", Ask::Disable, 2, "a ragdoll takes over"},
        {"", Ask::Enable, 4, "starting over"},
        {"isWalk", Ask::None, 5, "walking"},
        {"", Ask::Draw, 1, "drawn again"},
    };
    const int walk = Animator::StringToHash("isWalk");
    for (const auto& row : script) {
        SCOPED_TRACE(row.why);
        for (Zombie* z : {&drawn, &undrawn}) {
            // Skips rows whose trigger is the empty string. The trigger goes in before the
            // request, so a request in the same row would meet it still waiting.
            if (*row.trigger) z->animator->SetTrigger(row.trigger);
            if (row.ask == Ask::Pose) z->animator->PoseNow();
            if (row.ask == Ask::Disable) z->animator->SetEnabled(false);
            if (row.ask == Ask::Enable) z->animator->SetEnabled(true);
            if (row.ask == Ask::Draw) z->t.world.framesDrawn = true;
        }
        // These requests must show the right bones at once, before another frame. Rows with None
        // are left out because the undrawn arm may lag behind there, and Draw takes effect with
        // the next frame.
        if (row.ask != Ask::None && row.ask != Ask::Draw) {
            // Compared exactly and not within a tolerance: posing late has to lead to the same
            // result as posing frame by frame.
            EXPECT_EQ(undrawn.body.LocalRotation(), drawn.body.LocalRotation());
            EXPECT_EQ(undrawn.arm.LocalRotation(), drawn.arm.LocalRotation());
        }
        for (int frame = 0; frame < row.frames; ++frame) {
            drawn.t.Step();
            undrawn.t.Step();
            const Animator& a = *drawn.animator;
            const Animator& b = *undrawn.animator;
            // State, time, fade and triggers must match in every frame, since play may depend on
            // them whether or not bones are posed.
            EXPECT_EQ(b.CurrentStateName(), a.CurrentStateName());
            EXPECT_EQ(b.NormalizedTime(), a.NormalizedTime());
            EXPECT_EQ(b.IsInTransition(), a.IsInTransition());
            EXPECT_EQ(b.IsTriggerSet(walk), a.IsTriggerSet(walk));
            EXPECT_EQ(undrawn.aim.GetTransform().Position(), drawn.aim.GetTransform().Position())
                << "play reads the aim point every frame";
        }
    }
    // The single frame of the last row was drawn again, so the arm has caught up without being
    // asked.
    EXPECT_EQ(undrawn.arm.LocalRotation(), drawn.arm.LocalRotation()) << "posed on the drawn frame";
    EXPECT_EQ(drawn.animator->CurrentStateName(), "Walk");
}

// A horde shares one copy of the motions (keys put in time order once); each animator still
// drives its own bones and keeps its own state and triggers.
TEST(AnimatorShare, CopiesShareOneMotionsAndPlayOnTheirOwn) {
    // The walk's keys are shuffled first: reading them as they stand would give wrong angles, so
    // the 16 degrees below depend on Share having sorted them.
    AnimatorController c = ZombieController();
    auto& swing = c.states[1].tracks[0].keys;
    std::swap(swing.front(), swing.back());  // 1.0, 0.5, 0.0
    std::swap(swing[1], swing[2]);           // 1.0, 0.0, 0.5
    // The motions are const behind the shared pointer, so no animator can change them for the
    // others.
    const std::shared_ptr<const Animator::Motions> motions = Animator::Share(c);
    test::TestWorld t{0.1f};
    std::vector<Animator*> animators;
    std::vector<Transform*> arms;
    for (const char* name : {"walker", "idler"}) {
        GameObject& zombie = t.world.CreateGameObject(name);
        GameObject& body = t.world.CreateGameObject("Body", &zombie);
        arms.push_back(&t.world.CreateGameObject("Arm", &body).GetTransform());
        // Given the shared motions instead of a controller, the animator has no copy to make and
        // no keys to sort.
        animators.push_back(&zombie.AddComponent<Animator>(motions));
    }
    // The addresses are compared, because two equal copies would defeat the purpose.
    EXPECT_EQ(&animators[0]->Controller(), &animators[1]->Controller()) << "one copy";
    // Only the walker is triggered. A trigger or state kept in the shared part would set the idler
    // walking too.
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
