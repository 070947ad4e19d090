// Skid-mark emitters: trail and smoke follow the drift, the marks fade over two seconds and
// are wiped, a new drift restores them.

#include <gtest/gtest.h>

#include "car/CarRig.h"
#include "car/SkidMarksController.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/render/Material.h"

namespace zr::test {
namespace {

// Builds skid emitters beside a car rig, slides one sideways with the drift flag raised, and
// checks trail and smoke over the steps that follow. Marks are laid while the drift flag and
// CanMoveForward are both set; after that the trail's colour falls evenly to zero over two seconds
// and its points are wiped. The emitters read the rig's own settings and movement component, so
// the tests steer them by changing those. Emitter must run before Drift, which moves the object it
// created. The four channels of this colour differ, so a mix-up between them would show.
constexpr Color kMark{0.2f, 0.4f, 0.6f, 0.8f};

class SkidMarks : public ::testing::Test {
  protected:
    SkidMarks() {
        // Driving allowed, but the movement step stays out so the test owns isDrifting.
        rig.settings->MoveForwardSettings.CanMoveForward = true;
        rig.settings->MoveForwardSettings.MoveForwardActive = false;
    }
    SkidMarksController& Emitter(bool withTrail, bool withParticle) {
        World& w = rig.t.world;
        w.BeginBuild();
        object = &w.CreateGameObject("Skid");
        if (withTrail) {
            trail = &object->AddComponent<TrailRenderer>();
            // Points last 100 s, far longer than a test runs, so an emptied trail comes from the
            // controller's wipe and not from points growing old.
            trail->time = 100;
            trail->minVertexDistance = 0.1f;
        }
        smoke = &object->AddComponent<ParticleEffect>();
        smoke->looping = true;
        auto& skid = object->AddComponent<SkidMarksController>();
        skid.carSettings = rig.settings;
        skid.carMovementController = rig.movement;
        skid.skidMarkMaterial = Material::Create(kMark);
        skid.hasTrail = withTrail;
        skid.hasParticle = withParticle;
        w.EndBuild();
        return skid;
    }
    // Drifts for `frames` fixed steps while the emitter slides sideways.
    void Drift(int frames) {
        rig.movement->isDrifting = true;
        for (int i = 0; i < frames; ++i) {
            // Each step moves 0.5, more than the minVertexDistance of 0.1, so the ribbon keeps
            // gaining points while it drifts.
            object->GetTransform().SetPosition(object->GetTransform().Position() +
                                               glm::vec3(0, 0, 0.5f));
            rig.t.Step();
        }
        // The flag drops without a further step, so the emitter notices only in the next one.
        // Straight after Drift the trail is still emitting at full colour.
        rig.movement->isDrifting = false;
    }
    static void ExpectColor(const Color& c, float strength) {
        EXPECT_NEAR(c.r, kMark.r * strength, 1e-3);
        EXPECT_NEAR(c.g, kMark.g * strength, 1e-3);
        EXPECT_NEAR(c.b, kMark.b * strength, 1e-3);
        EXPECT_NEAR(c.a, kMark.a * strength, 1e-3);
    }

    CarRig rig;
    GameObject* object = nullptr;
    TrailRenderer* trail = nullptr;
    ParticleEffect* smoke = nullptr;
};

TEST_F(SkidMarks, MarksFadeOverTwoSecondsThenAreWiped) {
    auto& skid = Emitter(true, true);
    rig.t.Step(5);
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_TRUE(trail->Points().empty());

    Drift(10);
    EXPECT_TRUE(trail->IsEmitting());
    EXPECT_TRUE(smoke->IsPlaying());
    ExpectColor(trail->GetColor(), 1.0f);
    const size_t points = trail->Points().size();
    EXPECT_GE(points, 5u);

    // 50 steps × 0.02 s = 1 s, half of the two-second fade, which leaves half the colour. The
    // points themselves stay until the fade is over.
    rig.t.Step(50);  // 1 s after the drift
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_FALSE(smoke->IsPlaying());
    ExpectColor(trail->GetColor(), 0.5f);
    EXPECT_EQ(trail->Points().size(), points);
    // 98 steps make 1.96 s, just before the end, so the points must still be there.
    rig.t.Step(48);
    EXPECT_FALSE(trail->Points().empty());
    rig.t.Step(2);  // 2 s
    ExpectColor(trail->GetColor(), 0.0f);
    rig.t.Step(2);
    EXPECT_TRUE(trail->Points().empty());
    // Despite its name this value acts as the progress of the fade: it has passed 1 when the marks
    // are wiped, and a new drift sets it back to 0.
    EXPECT_GT(skid.fadeOutSpeed, 1.0f);
}

TEST_F(SkidMarks, NewDriftDuringTheFadeRestoresAndContinuesTheRibbon) {
    auto& skid = Emitter(true, false);
    Drift(10);
    // A quarter of the two seconds has passed, so 1 - 0.25 = 0.75 of the colour is left.
    rig.t.Step(25);  // 0.5 s
    ExpectColor(trail->GetColor(), 0.75f);
    const size_t points = trail->Points().size();
    Drift(4);
    ExpectColor(trail->GetColor(), 1.0f);
    EXPECT_EQ(skid.fadeOutSpeed, 0.0f);
    // More points than before the second drift means the old ribbon was kept and extended, not
    // cleared and begun anew.
    EXPECT_GT(trail->Points().size(), points);
    EXPECT_FALSE(smoke->IsPlaying());  // this emitter has no smoke
}

TEST_F(SkidMarks, StoppedCarEndsTheMarksWhateverTheDriftFlag) {
    Emitter(true, true);
    Drift(5);
    rig.movement->isDrifting = true;
    // The drift flag stays up, so only the ban on driving can end the marks. Half the colour after
    // 1 s shows that the fade begins at once.
    rig.settings->MoveForwardSettings.CanMoveForward = false;
    rig.t.Step(50);
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_FALSE(smoke->IsPlaying());
    ExpectColor(trail->GetColor(), 0.5f);
}

TEST_F(SkidMarks, SmokeOnlyEmitterFollowsTheDriftAndSurvivesToggling) {
    auto& skid = Emitter(false, true);
    EXPECT_FALSE(skid.skidMark);
    // With no trail to show or hide, toggling must cope with the null skidMark.
    skid.SetEnabled(false);
    skid.SetEnabled(true);
    Drift(3);
    EXPECT_TRUE(smoke->IsPlaying());
    rig.t.Step();
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(SkidMarks, EnablingShowsAndHidesTheTrailAndAMissingTrailIsLogged) {
    auto& skid = Emitter(true, false);
    skid.SetEnabled(false);
    EXPECT_FALSE(trail->IsEnabled());
    skid.SetEnabled(true);
    EXPECT_TRUE(trail->IsEnabled());

    rig.t.world.BeginBuild();
    GameObject& bare = rig.t.world.CreateGameObject("Bare");
    auto& lonely = bare.AddComponent<SkidMarksController>();
    lonely.carSettings = rig.settings;
    lonely.carMovementController = rig.movement;
    // Promises a trail that the object does not have, which is reported as a warning.
    lonely.hasTrail = true;
    rig.t.world.EndBuild();
    EXPECT_TRUE(rig.t.log.Contains(LogLevel::Warning, "no TrailRenderer"));
    Drift(3);
    // 120 steps are 2.4 s, longer than the whole fade, so the emitter without a trail passes
    // through drift, fade and wipe.
    rig.t.Step(120);
}

}  // namespace
}  // namespace zr::test
