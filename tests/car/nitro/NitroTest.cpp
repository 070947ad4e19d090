// The nitro meter: collection, praise tiers, double tap, the timed boost and the flame.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "car/CarRig.h"
#include "platform/particles/ParticleEffect.h"

namespace zr::test {
namespace {

// Drives the nitro controller of a car rig through taps, collected amounts and time steps, and
// checks the meter, the boost and the events that come out. This recorder receives the events from
// the bus; the fixture subscribes it, adds three flames and a wind particle, and runs one frame so
// that a test starts from the cruise speed. A typical run then puts the rig into driving, fills
// the meter, taps twice and steps time past the end of the boost. The save record and the bus are
// static state shared with the controller, so their values must be set before the call that reads
// them.
struct NitroEvents {
    std::vector<std::array<float, 3>> fills;
    std::vector<FeedbackTypes> feedbacks;
    int tutorialsShown = 0;
    int tutorialsHidden = 0;
    void Fill(float current, float max, float duration) {
        fills.push_back({current, max, duration});
    }
    void Feedback(FeedbackTypes type, bool random) {
        // The check sits in the handler, so a random feedback fails whichever test happens to be
        // running.
        EXPECT_FALSE(random);
        feedbacks.push_back(type);
    }
    void Show() { ++tutorialsShown; }
    void Hide() { ++tutorialsHidden; }
};

class Nitro : public ::testing::Test {
  protected:
    Nitro() {
        // emplace replaces any record left by an earlier test, so each test begins with default
        // values.
        SA::SaveData.emplace();
        SA::SaveData->nitroDuration = 2.0f;
        auto& move = rig.settings->MoveForwardSettings;
        // The four numbers differ, so a reported pair such as {28, 25} shows which speed and which
        // rate were used.
        move.NormalMoveSpeed = 16;
        move.NitroSpeed = 28;
        move.AccelerationRate = 10;
        move.BoostAccelerationRate = 25;
        BusSystem::OnSetNitroFill.Subscribe(&events, &NitroEvents::Fill);
        BusSystem::OnActivateCollectFeedback.Subscribe(&events, &NitroEvents::Feedback);
        BusSystem::OnActivateControlBoostTutorial.Subscribe(&events, &NitroEvents::Show);
        BusSystem::OnDeActivateBoostTutorial.Subscribe(&events, &NitroEvents::Hide);
        World& w = rig.t.world;
        w.BeginBuild();
        for (int i = 0; i < 3; ++i) {
            auto& flame = w.CreateGameObject("Flame").AddComponent<ParticleEffect>();
            flame.looping = true;
            flame.playOnAwake = true;  // SetCurrentParticle must stop it
            flames.push_back(&flame);
            rig.nitro->nitroParticles.emplace_back(&flame);
        }
        wind = &w.CreateGameObject("Wind").AddComponent<ParticleEffect>();
        wind->looping = true;
        w.EndBuild();
        rig.nitro->carSettings = rig.settings;
        rig.nitro->speedWindParticle = wind;
        // Far enough back that the first tap, a fraction of a second into the run, cannot pair
        // with it as a double tap.
        rig.nitro->lastClickTime = -10;  // no press yet
        rig.t.Step();                    // first frame: cruise target
        rig.events.maxSpeeds.clear();
    }
    // A tap in the next frame, then framesAfter - 1 more frames of 0.02 s.
    void Tap(int framesAfter = 1) {
        // framesAfter also sets the gap to the next tap: Tap(12) followed by Tap() puts the
        // presses 12 × 0.02 = 0.24 s apart.
        rig.t.input.Tap({100, 100});
        rig.t.Step(framesAfter);
    }
    // Ten units bring an empty meter to its maximum of 10. The recorder is wiped afterwards, so
    // the fill and tutorial events of this collection do not count in the test.
    void Fill() {
        rig.nitro->CollectNitro(10);
        events = {};
    }

    CarRig rig;
    // Holds the nitro events from the bus; rig.events is a separate recorder, read here for the
    // max-speed reports.
    NitroEvents events;
    std::vector<ParticleEffect*> flames;
    ParticleEffect* wind = nullptr;
};

TEST_F(Nitro, CollectionAddsTheComboBonusAndReportsFillAndTutorial) {
    struct Case {
        float start, combo, amount, meter;
        bool tutorial;
    };
    // The meter becomes start + amount × (1 + combo), so 2 × 1.5 = 3 and 4.5 × 2 = 9. It is not
    // clamped to the maximum of 10: 12 + 1 gives 13. The tutorial shows for 10.5 and 13, but not
    // for 3 and 9.
    for (const Case c : {Case{9.5f, 0, 1, 10.5f, true}, Case{0, 0.5f, 2, 3, false},
                         Case{12, 0, 1, 13, true}, Case{0, 1, 4.5f, 9, false}}) {
        SA::SaveData->zombieCombo = c.combo;
        rig.nitro->currentNitroAmount = c.start;
        events = {};
        rig.nitro->CollectNitro(c.amount);
        EXPECT_FLOAT_EQ(rig.nitro->currentNitroAmount, c.meter) << c.start << " + " << c.amount;
        EXPECT_EQ(events.tutorialsShown, c.tutorial ? 1 : 0);
        ASSERT_EQ(events.fills.size(), 1u);
        EXPECT_EQ(events.fills[0], (std::array<float, 3>{c.meter, 10, 0.35f}));
    }
}

TEST_F(Nitro, PraiseTiersOpenInTurnAndSurviveANitro) {
    rig.Drive();
    rig.nitro->CollectNitro(1);
    rig.nitro->CollectNitro(4);  // 1 → 5: only Low is open yet
    rig.nitro->CollectNitro(5);  // 10: outside the bands
    EXPECT_TRUE(events.feedbacks.empty());

    // Only the meter is emptied by hand. The jumps above opened no further tier, so the walk below
    // still has to begin with Low.
    rig.nitro->currentNitroAmount = 0;
    for (float step : {2.0f, 0.5f, 1.5f, 1.0f, 1.0f, 2.0f, 1.5f, 0.5f})  // 2 2.5 4 5 6 8 9.5 10
        rig.nitro->CollectNitro(step);
    using F = FeedbackTypes;
    // Eight collections give four reports: a tier is announced once, and further steps inside its
    // band stay silent.
    EXPECT_EQ(events.feedbacks, (std::vector<F>{F::Low, F::Middle, F::High, F::VeryHigh}));

    // The walk added up to exactly 10, so the meter is full and two taps 0.24 s apart start the
    // boost.
    Tap(12);
    Tap();
    ASSERT_TRUE(rig.nitro->isUsingNitro);
    rig.t.StepSeconds(2.1f);
    ASSERT_FALSE(rig.nitro->isUsingNitro);
    events.feedbacks.clear();
    rig.nitro->CollectNitro(2);
    rig.nitro->CollectNitro(0.5f);
    // After the four tiers and a boost the round begins again at Low, and the step from 2 to 2.5
    // brings no second report.
    EXPECT_EQ(events.feedbacks, (std::vector<F>{F::Low}));
}

TEST_F(Nitro, DoubleTapWithinThresholdOnAFullMeterStartsNitro) {
    struct Case {
        int gapFrames;  // × 0.02 s
        bool starts;
    };
    // A gap of 16 × 0.02 = 0.32 s is too long and 0.24 s is short enough, so the threshold lies
    // between them.
    for (const Case c : {Case{16, false}, Case{12, true}}) {  // a started nitro stays on
        rig.Drive();
        rig.nitro->currentNitroAmount = 10;
        rig.nitro->lastClickTime = -10;  // each case starts unpressed
        rig.events.maxSpeeds.clear();
        Tap(c.gapFrames);
        Tap();
        EXPECT_EQ(rig.nitro->isUsingNitro, c.starts) << c.gapFrames;
        if (c.starts) {
            EXPECT_EQ(rig.events.maxSpeeds, (std::vector<std::pair<float, float>>{{28, 25}}));
            // The meter is emptied at the start of the boost, not drained while it lasts.
            EXPECT_EQ(rig.nitro->currentNitroAmount, 0.0f);
        } else {
            EXPECT_TRUE(rig.events.maxSpeeds.empty());
        }
    }
}

TEST_F(Nitro, PressesCountOnlyWhileDrivingAndAnEarlierPressCounts) {
    rig.nitro->currentNitroAmount = 10;
    Tap(5);  // menu: not recorded
    rig.Drive();
    // This comes 0.1 s after the menu tap, close enough to start the nitro on a full meter if that
    // tap had been recorded.
    Tap(5);
    EXPECT_FALSE(rig.nitro->isUsingNitro);

    rig.nitro->currentNitroAmount = 9;
    Tap(5);  // meter not full yet
    EXPECT_FALSE(rig.nitro->isUsingNitro);
    // The press at 9 started nothing but was still recorded. Topping the meter up to 10 and
    // tapping 0.1 s later is therefore enough; no fresh pair is needed.
    rig.nitro->CollectNitro(1);
    Tap();
    EXPECT_TRUE(rig.nitro->isUsingNitro);

    // Outlasts the 2 s boost, so the last check sees whether a new one started and not the tail of
    // the old one.
    rig.t.StepSeconds(2.1f);
    rig.nitro->currentNitroAmount = 10;
    rig.settings->MoveForwardSettings.CanMoveForward = false;  // finish or wreck
    Tap(3);
    Tap();
    EXPECT_FALSE(rig.nitro->isUsingNitro);
}

TEST_F(Nitro, BoostLastsTheSavedDurationIgnoringBrakeAndCollection) {
    SA::onStart.Raise();  // picks flame 0 (boost counter -1)
    rig.Drive();
    Fill();
    Tap(12);
    Tap();
    ASSERT_TRUE(rig.nitro->isUsingNitro);
    // One fill event covers the whole boost: the meter goes to 0 of 10 over 2 s, the saved
    // duration.
    EXPECT_EQ(events.fills, (std::vector<std::array<float, 3>>{{0, 10, 2}}));
    EXPECT_EQ(events.tutorialsHidden, 1);
    EXPECT_TRUE(flames[0]->IsPlaying());
    EXPECT_TRUE(wind->IsPlaying());
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 28);

    // During the boost a brake must not lower the target speed, and collected nitro is dropped:
    // the meter stays at 0 and no second fill event is sent.
    rig.movement->Brake(0.5f, 1.0f);
    rig.nitro->CollectNitro(3);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 28);
    EXPECT_EQ(rig.nitro->currentNitroAmount, 0.0f);
    EXPECT_EQ(events.fills.size(), 1u);

    rig.t.StepSeconds(1.9f);  // since the second tap
    EXPECT_TRUE(rig.nitro->isUsingNitro);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 28);
    // 1.9 s is still inside the saved 2 s; another 0.16 s makes 2.06 s and passes the end.
    rig.t.StepSeconds(0.16f);
    EXPECT_FALSE(rig.nitro->isUsingNitro);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 16);
    EXPECT_EQ(rig.settings->MoveForwardSettings.CurrentAccelerationRate, 10.0f);
    EXPECT_FALSE(flames[0]->IsPlaying());
    EXPECT_FALSE(wind->IsPlaying());
    EXPECT_FALSE(rig.nitro->nitroDeactiveRoutine);
}

TEST_F(Nitro, ABrakeEndingDuringNitroLeavesTheBoostSpeed) {
    SA::onStart.Raise();
    rig.Drive();
    // The boost starts about 0.26 s after this brake, while its release is still pending. A
    // release that restored the cruise speed regardless would pull the target from 28 down to 16
    // in mid-boost.
    rig.movement->Brake(0.5f, 1.0f);  // a kill just before the boost
    Fill();
    Tap(12);
    Tap();
    ASSERT_TRUE(rig.nitro->isUsingNitro);
    rig.t.StepSeconds(1.0f);  // the brake's release falls inside the boost
    EXPECT_TRUE(rig.nitro->isUsingNitro);
    EXPECT_FLOAT_EQ(rig.movement->targetSpeed, 28);
}

TEST_F(Nitro, FlameFollowsTheBoostCounterAndAMissingOneIsHarmless) {
    // The flame index is the counter plus one: -1 gives flame 0 and 1 gives flame 2. Counter 0 is
    // left out so that flame 1 is never chosen and can be checked for still playing.
    for (const int counter : {-1, 1}) {
        SA::SaveData->carBoostIndex = counter;
        rig.nitro->SetCurrentParticle();
        EXPECT_EQ(rig.nitro->currentNitroParticle.Get(), flames[counter + 1]);
        EXPECT_FALSE(flames[counter + 1]->IsPlaying());
    }
    EXPECT_TRUE(flames[1]->IsPlaying());  // only the chosen flame is stopped

    // 2 + 1 = 3 is past the last index, 2. The current flame becomes null and a warning is logged,
    // yet the boost must still start without a flame.
    SA::SaveData->carBoostIndex = 2;  // beyond the three flames
    rig.nitro->SetCurrentParticle();
    EXPECT_FALSE(rig.nitro->currentNitroParticle);
    EXPECT_TRUE(rig.t.log.Contains(LogLevel::Warning, "no nitro flame for boost counter 2"));
    rig.nitro->ActivateNitro();
    EXPECT_TRUE(rig.nitro->isUsingNitro);
}

TEST_F(Nitro, DisabledControllerHearsNoCollectionOrSessionStart) {
    rig.nitro->SetEnabled(false);
    BusSystem::CallCollectNitro(3);
    SA::onStart.Raise();
    EXPECT_EQ(rig.nitro->currentNitroAmount, 0.0f);
    EXPECT_FALSE(rig.nitro->currentNitroParticle);
    rig.nitro->SetEnabled(true);
    BusSystem::CallCollectNitro(3);
    // The total is 3 and not 6: the call made while disabled is lost rather than queued, and
    // enabling again does not subscribe twice.
    EXPECT_EQ(rig.nitro->currentNitroAmount, 3.0f);
}

}  // namespace
}  // namespace zr::test
