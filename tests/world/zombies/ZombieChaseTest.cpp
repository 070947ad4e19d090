/*
 * Checks when a zombie walks toward the car, when it stands still and what it does on reaching a
 * wreck. The tests place zombies and cars in the fixture's world, switch the session through
 * SA::StartGame and SA::EndGame, step simulated time, then read positions and animator states.
 * Nothing moves between step calls, so a position read straight after EndGame is the exact
 * starting point for the next interval. The last test draws attack triggers directly and takes no
 * time step at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "world/ZombieAnimationController.h"
#include "world/ZombieFollowController.h"
#include "world/zombies/ZombieWorld.h"

namespace zr::test {
namespace {

glm::vec3 PositionOf(ZombieController& zombie) {
    return zombie.GetTransform().Position();
}

void ExpectAt(ZombieController& zombie, glm::vec3 where) {
    EXPECT_LT(glm::length(PositionOf(zombie) - where), 1e-3f) << zombie.GetGameObject().GetName();
}

TEST_F(ZombieWorld, ZombieWaitsForTheSessionThenShamblesTowardTheCar) {
    ZombieController& zombie = Spawn({0, 0, 6});
    MakeCar({0, 0, -1});
    t.StepSeconds(0.5f);
    // Exact equality is intended: a zombie that has not begun to chase must not drift at all, not
    // even by a rounding error.
    EXPECT_EQ(PositionOf(zombie), glm::vec3(0, 0, 6)) << "no chase before the session";
    EXPECT_EQ(zombie.animator->CurrentStateName(), "Idle");

    SA::StartGame(false);
    t.StepSeconds(0.5f);
    const glm::vec3 at = PositionOf(zombie);
    // Half a second at 5 units a second covers 2.5 units, from z = 6 to 3.5. The tolerance of 0.15
    // equals 0.03 seconds of walking, which leaves room for a late first step.
    EXPECT_NEAR(at.z, 6.0f - 2.5f, 0.15f) << "5 units a second, straight at the car";
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f) << "walks on the ground only";
    EXPECT_LT(zombie.GetTransform().Forward().z, -0.95f) << "turned round to face the car";
    EXPECT_EQ(zombie.animator->CurrentStateName(), "Walk");
}

TEST_F(ZombieWorld, OnlyAWinStopsTheChase) {
    for (const bool win : {true, false}) {
        ZombieController& zombie = Spawn({win ? 20.0f : -20.0f, 0, 7});
        GameObject& car = MakeCar({win ? 20.0f : -20.0f, 0, 0});
        SA::StartGame(false);
        t.StepSeconds(0.2f);
        SA::EndGame(win, 0.0f, false, false);
        // Taken before another step runs, so any later difference is movement made after the
        // session ended.
        const glm::vec3 stopped = PositionOf(zombie);
        t.StepSeconds(0.3f);
        EXPECT_EQ(PositionOf(zombie) != stopped, !win) << (win ? "won" : "lost");
        // Both objects go before the next pass, so the second zombie has only its own car to
        // chase.
        t.world.DestroyImmediate(car);
        t.world.DestroyImmediate(zombie.GetGameObject());
    }
}

TEST_F(ZombieWorld, ZombieStandsStillWhenThereIsNothingToChase) {
    struct Case {
        const char* name;
        // The fixture is passed in because the lambdas capture nothing; the position lets each
        // case place its object relative to its own zombie.
        std::function<void(ZombieWorld&, glm::vec3 zombieAt)> setup;
    };
    const Case cases[] = {
        {"activated while a session runs",
         [](ZombieWorld& w, glm::vec3 at) { w.MakeCar(at + glm::vec3(0, 0, -4)); }},
        {"a stranger on another layer",
         [](ZombieWorld& w, glm::vec3 at) {
             GameObject& box = w.t.world.CreateGameObject("Stranger");
             box.GetTransform().SetPosition(at + glm::vec3(0, 1, -3));
             box.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
             box.AddComponent<BoxCollider>();
         }},
        {"the car straight overhead",
         [](ZombieWorld& w, glm::vec3 at) { w.MakeCar(at + glm::vec3(0, 5, 0)); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Objects of earlier cases stay in the world, so the cases are spread out at x = 40, 80
        // and 120.
        x += 40.0f;
        const glm::vec3 at{x, 0, 0};
        // The case's name also selects the order of calls, so renaming it in the table means
        // changing this string too. Wrapping it in std::string compares the text and not the
        // pointers.
        const bool sessionFirst = std::string(c.name) == "activated while a session runs";
        if (sessionFirst) SA::StartGame(false);
        ZombieController& zombie = Spawn(at);
        c.setup(*this, at);
        if (!sessionFirst) SA::StartGame(false);
        t.StepSeconds(0.5f);
        EXPECT_EQ(PositionOf(zombie), at) << c.name;
        SA::EndGame(true, 0.0f, false, false);
    }
}

TEST_F(ZombieWorld, FirstZombiesOnTheWreckTakeItsSeatsTheRestAttack) {
    GameObject& car = MakeCar({0, 0, 0});
    auto& controller = *car.GetComponent<CarController>();
    for (const float x : {-0.5f, 0.5f}) {
        GameObject& seat = t.world.CreateGameObject("Seat", &car);
        seat.GetTransform().SetLocalPosition({x, 1.6f, -1.2f});
        // The order of this list matters: the checks below expect the first zombie on seat 0 and
        // the second on seat 1.
        controller.zombieJumpPositions.emplace_back(seat.GetTransform());
    }
    controller.isDead = true;
    ZombieController& first = Spawn({0, 0, 3.5f});
    ZombieController& second = Spawn({-3.5f, 0, 0});
    ZombieController& third = Spawn({5.5f, 0, 0});
    SA::StartGame(false);
    SA::EndGame(false, 0.0f, false, false);  // lost: the zombies keep coming

    t.StepSeconds(2.5f);
    // The count includes the attacker: three zombies arrived although there are only two seats.
    EXPECT_EQ(controller.jumpedToCarZombieAmount, 3);
    ExpectAt(first, controller.zombieJumpPositions[0]->Position());
    ExpectAt(second, controller.zombieJumpPositions[1]->Position());
    // The variant is drawn at random and no seed is set here, so either state is accepted.
    const std::string attack = third.animator->CurrentStateName();
    EXPECT_TRUE(attack == "AttackV1" || attack == "AttackV2") << attack;
    for (ZombieController* zombie : {&first, &second, &third}) {
        EXPECT_FALSE(zombie->isDead);
        EXPECT_FALSE(zombie->zombieFollowController->canFollow);
    }
    const glm::vec3 standing = PositionOf(third);
    t.StepSeconds(0.5f);
    EXPECT_EQ(PositionOf(third), standing) << "attackers stop chasing";
}

TEST_F(ZombieWorld, AttackPicksEitherVariantAboutHalfTheTime) {
    ZombieController& zombie = Spawn({0, 0, 0});
    auto& animation = *zombie.GetGameObject().GetComponent<ZombieAnimationController>();
    Animator& animator = *zombie.animator;
    Random::Seed(11);
    int first = 0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        animation.PlayAnimation(ZombieAnimations::Attack);
        const bool v1 = animator.IsTriggerSet(ZombieAnimationController::isAttackV1);
        const bool v2 = animator.IsTriggerSet(ZombieAnimationController::isAttackV2);
        ASSERT_NE(v1, v2) << "exactly one variant per draw";
        first += v1 ? 1 : 0;
        // No step runs inside the loop, so the triggers are cleared by hand; one left set would
        // make both read true on a later draw.
        animator.ResetTrigger(ZombieAnimationController::isAttackV1);
        animator.ResetTrigger(ZombieAnimationController::isAttackV2);
    }
    // The bounds are 160 and 240 around an expected 200. With 400 even draws the standard
    // deviation is 10, so they lie four deviations out, and the fixed seed makes the result
    // repeatable.
    EXPECT_GT(first, kDraws * 2 / 5);
    EXPECT_LT(first, kDraws * 3 / 5);
    EXPECT_NE(ZombieAnimationController::isIdle, Animator::StringToHash("IsIdle"))
        << "the idle trigger starts with a dotted capital I";
}

}  // namespace
}  // namespace zr::test
