/*
 * Checks what one zombie death sets off: the ordered journal of effects, the changes to the body,
 * the income text, the blood stain and the later removal of the corpse. Deaths come either from
 * driving a car through the zombie or from calling OnZombieDead directly, and the fixture's
 * journal collects the effects as text lines. The journal keeps growing within a test, so tests
 * that loop over cases clear it before each one. Settings are changed before the zombie that
 * should use them is spawned or activated.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"
#include "world/ZombieRagDollController.h"
#include "world/zombies/ZombieWorld.h"

namespace zr::test {
namespace {

TEST_F(ZombieWorld, RammedZombieDiesOnceWithTheDeathSequenceInOrder) {
    ZombieController& zombie = Spawn({0, 0, 10});
    zombie.getNitroAmount = 0.5f;
    GameObject& car = MakeCar({0, 0, 0});
    t.Step();
    ASSERT_TRUE(Lines().empty()) << "the car is still 8 units away";

    // Straight through the zombie and on past the corpse.
    Drive(car, {0, 0, 0.4f}, 40);

    // Comparing the whole journal checks order and count together: a second death from the car's
    // continued contact would add lines and fail.
    EXPECT_EQ(Lines(), (Journal{"KillText", "Nitro 0.5", "Money 15", "Brake 0.35 1", "Combo"}));
    EXPECT_EQ(SA::GetDeathZombie(), 1);
    EXPECT_TRUE(zombie.isDead);
    const int dead = t.world.layers.NameToLayer("DeadZombie");
    EXPECT_EQ(zombie.zombieObject->GetLayer(), dead);
    EXPECT_EQ(zombie.bulletTarget->GetGameObject().GetLayer(), dead);
    EXPECT_FALSE(zombie.fakeShadow->ActiveSelf());
    // Without this an empty list would let the loop below pass without checking a single part.
    ASSERT_FALSE(zombie.skinnedMeshRenderer.empty());
    for (const Ref<MeshRenderer>& part : zombie.skinnedMeshRenderer)
        EXPECT_EQ(part->GetMaterial(), zombie.deadZombie);
    // Completes the material check above, which would also hold if both sides were null.
    EXPECT_NE(zombie.deadZombie, nullptr);
    // A stain on the road under the death, fading out on its own.
    ASSERT_TRUE(zombie.bloodDecal);
    EXPECT_TRUE(zombie.bloodDecal->GetGameObject().ActiveSelf());
    const float fresh = zombie.bloodDecal->GetMaterial()->color.a;
    EXPECT_GT(fresh, 0.5f);
    t.StepSeconds(zombie.bloodDecalSeconds + 0.1f);
    EXPECT_LT(zombie.bloodDecal->GetMaterial()->color.a, 0.01f);
}

// A heavier kind's brake is deeper and longer by its multiplier; bad data brakes as the baseline.
TEST_F(ZombieWorld, RammedKindBrakesByItsWeight) {
    struct Case {
        float weight;
        const char* brake;
    };
    // A multiplier of 2 turns the baseline 0.35 and 1 into 0.7 and 2, while -3 gives the baseline
    // itself.
    for (const Case c : {Case{2.0f, "Brake 0.7 2"}, Case{-3.0f, "Brake 0.35 1"}}) {
        journal->lines.clear();
        ZombieController& zombie = Spawn({0, 0, 0});
        // Works on a copy, so the multiplier reaches this zombie alone and the shared settings
        // keep their baseline.
        auto kind = std::make_shared<ZombieSettings>(*settings);
        kind->HitBrakeMultiplier = c.weight;
        zombie.zombieSettings = kind;
        zombie.OnZombieDead(DeadTypes::Car);
        // Index 3 is the brake, after KillText, Nitro and Money; at() throws if the sequence came
        // out shorter.
        EXPECT_EQ(Lines().at(3), c.brake);
    }
}

TEST_F(ZombieWorld, SecondDeathReportOfTheSameZombieChangesNothing) {
    ZombieController& zombie = Spawn({0, 0, 10});
    zombie.OnZombieDead(DeadTypes::Car);
    const Journal once = Lines();
    zombie.OnZombieDead(DeadTypes::Gun);  // a bullet that was already on its way
    // The second report names another cause on purpose: the first one counts, whatever follows.
    EXPECT_EQ(Lines(), once);
    EXPECT_EQ(SA::GetDeathZombie(), 1);
}

TEST_F(ZombieWorld, GunDeathDoesNotBrakeAndShowsTheIncome) {
    struct Case {
        int income;
        Journal expected;
        const char* text;
    };
    // Nitro reads 0 because no amount is set on these zombies. An income of zero still gets its
    // journal line and its "+0" text.
    for (const Case& c : {Case{15, {"KillText", "Nitro 0", "Money 15", "Combo"}, "+15"},
                          Case{0, {"KillText", "Nitro 0", "Money 0", "Combo"}, "+0"}}) {
        journal->lines.clear();
        SA::SaveData->incomeAmount = c.income;
        ZombieController& zombie = Spawn({static_cast<float>(c.income), 0, 20});
        EXPECT_FALSE(zombie.incomeAnimation->GetGameObject().ActiveSelf()) << "hidden until death";

        zombie.OnZombieDead(DeadTypes::Gun);
        EXPECT_EQ(Lines(), c.expected);
        GameObject& income = zombie.incomeAnimation->GetGameObject();
        EXPECT_TRUE(income.ActiveSelf());
        EXPECT_EQ(zombie.incomeText->GetText(), c.text);
        EXPECT_FLOAT_EQ(income.GetTransform().LocalPosition().y, 3.0f);

        t.StepSeconds(0.5f);
        EXPECT_GT(income.GetTransform().LocalPosition().y, 3.5f) << "the text rises";
        EXPECT_TRUE(income.ActiveSelf());
        // Together with the half second above this makes 1.1 seconds, just past the text's
        // one-second life.
        t.StepSeconds(0.6f);
        EXPECT_FALSE(income.ActiveSelf()) << "gone after one second";
    }
}

TEST_F(ZombieWorld, CorpseGoesAfterTheDelayUnlessDisablingIsOff) {
    for (const bool disable : {true, false}) {
        // The settings object is shared, but by the second pass the first corpse has already been
        // removed, so switching the flag cannot affect it.
        settings->IsDeadDisable = disable;
        ZombieController& zombie = Spawn({disable ? 5.0f : -5.0f, 0, 20});
        zombie.OnZombieDead(DeadTypes::Gun);
        // The checks at 2.9 and 3.1 seconds enclose the three-second delay; the last one, at 13.1,
        // shows that the outcome is final.
        t.StepSeconds(2.9f);
        EXPECT_TRUE(zombie.GetGameObject().ActiveSelf());
        t.StepSeconds(0.2f);
        EXPECT_EQ(zombie.GetGameObject().ActiveSelf(), !disable);
        t.StepSeconds(10.0f);
        EXPECT_EQ(zombie.GetGameObject().ActiveSelf(), !disable) << "stays for the level";
    }
}

TEST_F(ZombieWorld, ZombieNeverActivatedNeverPrepares) {
    GameObject* zombie = t.world.Instantiate(ZombiePrefabs::PrefabName(ZombieTypes::Police));
    ASSERT_NE(zombie, nullptr);
    // Must come before the first step, or the zombie would already have prepared itself.
    zombie->SetActive(false);
    // Changed after the copy was made: the index moving from 0 to 1 only after activation shows
    // that the blood type is read then, not at instantiation.
    settings->BloodType = ZombieBloodTypes::Green;
    t.StepSeconds(0.5f);
    auto* controller = zombie->GetComponent<ZombieController>();
    EXPECT_EQ(controller->activeParticleIndex, 0);
    EXPECT_TRUE(controller->zombieRagDollController->limbsRigidbodies.empty());

    zombie->SetActive(true);
    t.Step();
    EXPECT_EQ(controller->activeParticleIndex, 1);
    EXPECT_EQ(controller->zombieRagDollController->limbsRigidbodies.size(), 7u);
}

TEST_F(ZombieWorld, BloodTypeOutsideTheEffectsIsLoggedNotFatal) {
    // The cast makes a value for which no effect exists, as a wrong number in a settings file
    // could.
    settings->BloodType = static_cast<ZombieBloodTypes>(7);
    ZombieController& zombie = Spawn({0, 0, 20});
    zombie.OnZombieDead(DeadTypes::Gun);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no death effect for blood type 7"));
    EXPECT_EQ(Lines().back(), "Combo") << "the rest of the sequence still runs";
}

}  // namespace
}  // namespace zr::test
