/*
 * Drives the tween engine of a small test world frame by frame and checks the values, callbacks
 * and handles it leaves behind. The fixture's world advances 0.1 s a step, so an expected value
 * follows from elapsed time over duration. A test makes tweens or sequences, calls Step, then
 * reads the target back; the handles it kept serve to kill, pause or restart them between frames
 * or from callbacks. Where a move ends, the comparison is usually exact, because the end value
 * itself must be set; points on the way get a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/TweenTargets.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Stands in for UI images and texts: anything with these members can be faded and filled.
class FakeImage : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetFillAmount() const { return fill_; }
    void SetFillAmount(float fill) { fill_ = fill; }

  private:
    Color color_ = Color::White();
    float fill_ = 0.0f;
};

class TweensTest : public ::testing::Test {
  protected:
    // The world has to come first: the three members below are references into it, and members are
    // initialised in the order they are declared. With 0.1 s a step, Step(5) is half a second.
    test::TestWorld t{0.1f};
    Tweens& tweens = Tweens::Of(t.world);
    GameObject& object = t.world.CreateGameObject("mover");
    Transform& transform = object.GetTransform();
};

// Compares addresses: a second call for the same world must return the engine that the first one
// gave, or tweens would be spread over several.
TEST_F(TweensTest, OfFindsTheSameEngine) {
    EXPECT_EQ(&Tweens::Of(t.world), &tweens);
}

// Physics delivers trigger callbacks from its FixedStep; the first tween may be made there.
class SpawnsTweensOnFixedStep : public WorldSystem {
  public:
    SpawnsTweensOnFixedStep(World& world, Transform& target) : world_(world), target_(target) {}
    void FixedStep() override {
        // Of is first called here, so the engine joins the world while its systems are being run.
        // done_ holds it to one tween however many fixed steps follow.
        if (!done_) Tweens::Of(world_).LocalMoveX(target_, 1.0f, 0.1f);
        done_ = true;
    }

  private:
    World& world_;
    Transform& target_;
    bool done_ = false;
};

TEST(TweensFromSystems, TheEngineCanBeAddedInsideAnotherSystemsHook) {
    test::TestWorld t{0.1f};
    GameObject& object = t.world.CreateGameObject("zombie");
    t.world.AddSystem<SpawnsTweensOnFixedStep>(t.world, object.GetTransform());
    // The tween lasts 0.1 s, one frame of this world; the second frame leaves room for it to start
    // after the hook that made it.
    t.Step(2);
    EXPECT_EQ(object.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweensTest, LinearMoveReachesItsEndExactlyAtItsDuration) {
    test::TestWorld fine;  // 60 frames per second, the frame times do not sum exactly
    GameObject& car = fine.world.CreateGameObject("car");
    car.GetTransform().SetLocalPosition({0.4f, 0.0f, 3.0f});
    int completions = 0;
    Tweens::Of(fine.world)
        .LocalMove(car.GetTransform(), {0.4f, 0.3f, 23.0f}, 2.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completions; });
    // 60 of the 120 frames are half the duration: z = 3 + 20 * 0.5 = 13.
    fine.Step(60);
    EXPECT_NEAR(car.GetTransform().LocalPosition().z, 13.0f, 1e-3f) << "constant rate";
    // Frame 119 must not complete the tween and frame 120 must, so rounding in the summed frame
    // times may not shift the end by a frame either way.
    fine.Step(59);
    EXPECT_EQ(completions, 0);
    fine.Step();
    EXPECT_EQ(car.GetTransform().LocalPosition(), glm::vec3(0.4f, 0.3f, 23.0f));
    EXPECT_EQ(completions, 1);
    // Further frames must not complete it again, and the ended tween has left the count.
    fine.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Of(fine.world).ActiveCount(), 0);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    tweens.LocalMoveX(transform, 10.0f, 1.0f);
    // Halfway through, out-quad gives 1 - (1 - 0.5)^2 = 0.75 of the 10 units; linear would give 5.
    t.Step(5);
    EXPECT_NEAR(transform.LocalPosition().x, 7.5f, 1e-4f);
}

TEST_F(TweensTest, UnscaledTweensRunAtTimeScaleZeroScaledOnesWait) {
    GameObject& other = t.world.CreateGameObject("other");
    // SetUpdate(true) selects unscaled time, so this tween covers 0.5 of its 1 s while the other
    // sees no time pass.
    tweens.LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tweens.LocalMoveX(other.GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    t.world.time.timeScale = 0.0f;
    t.Step(5);
    EXPECT_NEAR(transform.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(other.GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(TweensTest, KillLeavesTheValueKillWithCompleteSetsTheEnd) {
    GameObject& other = t.world.CreateGameObject("other");
    int completions = 0;
    Tween stopped = tweens.LocalMoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween finished =
        tweens.LocalMoveX(other.GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    t.Step(3);
    // Both stand at 0.3 here. Kill() leaves the value there; Kill(true) jumps to the end value and
    // runs OnComplete at once, without waiting for a step.
    stopped.Kill();
    finished.Kill(true);
    EXPECT_NEAR(transform.LocalPosition().x, 0.3f, 1e-5f);
    EXPECT_EQ(other.GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
    t.Step(3);
    EXPECT_NEAR(transform.LocalPosition().x, 0.3f, 1e-5f);
    EXPECT_FALSE(stopped.IsActive());

    // Stale handles, even once their slots are reused, do nothing.
    Tween fresh = tweens.LocalMoveX(transform, 5.0f, 1.0f);
    // fresh may occupy a record that one of the killed tweens used. An old handle must not reach
    // it, and an empty handle must be accepted too.
    stopped.Kill(true);
    finished.Kill(true);
    Tween().Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweensTest, DestroyedTargetStopsSilently) {
    GameObject& doomed = t.world.CreateGameObject("doomed");
    FakeImage& image = doomed.AddComponent<FakeImage>();
    int calls = 0;
    tweens.Move(doomed.GetTransform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++calls; });
    Fill(image, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    Sequence sequence = tweens.NewSequence(image);
    sequence.AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    t.Step(2);
    // Saved and not assumed, because the move's OnUpdate has been counting. Twenty more frames are
    // 2 s, past the sequence's callback at 0.5 s and the fill's end at 1 s, so a survivor would
    // raise the count.
    const int before = calls;
    t.world.DestroyImmediate(doomed);
    t.Step(20);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, FadeChangesOnlyAlphaAndFillReachesItsEnd) {
    FakeImage& image = object.AddComponent<FakeImage>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Fill(image, 0.8f, 0.5f);
    t.Step(5);
    // This is 0.5 s into a 1 s linear fade from 1 to 0. Putting alpha back to 1 lets the next line
    // compare red, green and blue exactly with what was set.
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(image.GetColor().WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(image.GetFillAmount(), 0.8f);
}

TEST_F(TweensTest, FloatTweenCountsThroughItsSetterAfterEveryStep) {
    float money = 0.0f;
    std::vector<float> shown;
    tweens
        .To(
            object, [&] { return money; }, [&](float v) { money = v; }, 100.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { shown.push_back(money); });
    // OnUpdate reads money after the setter has stored the new value, so the first entry is 20 and
    // not the start value 0. Five frames cover the 0.5 s, and the sixth adds no entry.
    t.Step(6);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_NEAR(shown[0], 20.0f, 1e-3f);
    EXPECT_EQ(shown.back(), 100.0f);
}

TEST_F(TweensTest, ZeroLengthTweenSetsItsEndOnTheNextStep) {
    FakeImage& image = object.AddComponent<FakeImage>();
    // Starts away from 0, so a written end value can be told from an untouched field.
    image.SetFillAmount(0.7f);
    Fill(image, 0.0f, 0.0f);
    t.Step();
    EXPECT_EQ(image.GetFillAmount(), 0.0f);
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItStarts) {
    tweens.LocalMoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
    t.Step(2);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    // Moves the target during the delay. The start is read when the delay runs out, giving 6 + (10
    // - 6) * 0.1 = 6.4; a start stored at creation would give 1.
    transform.SetLocalPosition({6.0f, 0.0f, 0.0f});
    t.Step(2);  // starts at 0.3 s; 0.1 s of motion from 6
    EXPECT_NEAR(transform.LocalPosition().x, 6.4f, 1e-4f);
}

TEST_F(TweensTest, SpeedBasedReadsTheDurationAsSpeed) {
    bool done = false;
    // The 5 means units per second here, so 10 units take 2 s and one second covers half. Read as
    // a duration it would leave z at 2.
    tweens.Move(transform, {0, 0, 10}, 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    t.Step(10);
    EXPECT_NEAR(transform.Position().z, 5.0f, 1e-4f);
    EXPECT_FALSE(done);
    t.Step(10);
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, YoyoLoopsComeBackAndEndlessLoopsKeepGoing) {
    GameObject& spinner = t.world.CreateGameObject("spinner");
    tweens.LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tween endless = tweens.LocalMoveX(spinner.GetTransform(), 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Restart);
    // At 0.7 s both are 0.2 s into their second pass, 0.4 of its length: the yoyo runs back to 1 -
    // 0.4 = 0.6, while the restarted one began again at 0 and stands at 0.4.
    t.Step(7);
    EXPECT_NEAR(transform.LocalPosition().x, 0.6f, 1e-4f);
    EXPECT_NEAR(spinner.GetTransform().LocalPosition().x, 0.4f, 1e-4f);
    // 1.0 s ends both passes of the yoyo, which puts it back on its start value.
    t.Step(3);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    // -1 loops have no last pass: after 5 s, ten passes, the tween still plays.
    t.Step(40);
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweensTest, LocalRotateTakesTheShortWayRound) {
    transform.SetLocalEulerAngles({0, 350, 0});
    // The short way from 350 to 10 is 20 degrees through 360; the long way would be at 180
    // halfway.
    tweens.LocalRotate(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    t.Step(5);
    const float yaw = transform.LocalEulerAngles().y;
    // The halfway yaw sits on the seam and may read as just above 0 or just below 360, which are
    // the same heading.
    EXPECT_TRUE(yaw < 0.01f || yaw > 359.99f) << yaw;
    t.Step(5);
    EXPECT_NEAR(transform.LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweensTest, JumpHopsToTheEndPosition) {
    bool landed = false;
    transform.SetPosition({0, 0, 0});
    tweens.Jump(transform, {4, 2, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        landed = true;
    });
    // The hop peaks in the middle: half of the climb to 2 is 1, plus the jump height of 1, gives y
    // = 2. At the end the hop adds nothing.
    t.Step(5);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().y, 2.0f, 1e-4f) << "halfway up the slope plus the hop";
    t.Step(5);
    EXPECT_EQ(transform.Position(), glm::vec3(4, 2, 0));
    EXPECT_TRUE(landed);
}

TEST_F(TweensTest, SequencePlaysItsPartsInOrder) {
    GameObject& other = t.world.CreateGameObject("other");
    std::vector<std::string> log;
    Sequence sequence = tweens.NewSequence(object);
    // Timeline: a from 0 to 0.3 s, a gap until 0.5, the callback there, then b and c together
    // until 0.8. Append puts a part at the end; Join starts one along with the part appended last.
    sequence
        .Append(tweens.LocalMoveX(transform, 1.0f, 0.3f).OnComplete([&] { log.push_back("a"); }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("call"); })
        .Append(tweens.LocalMoveY(transform, 1.0f, 0.3f).OnComplete([&] { log.push_back("b"); }))
        .Join(tweens.LocalMoveY(other.GetTransform(), 2.0f, 0.3f).OnComplete([&] {
            log.push_back("c");
        }));
    sequence.OnComplete([&] { log.push_back("done"); });
    t.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(transform.LocalPosition().y, 0.0f) << "b waits for its turn";
    t.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "call"}));
    t.Step(1);
    EXPECT_GT(other.GetTransform().LocalPosition().y, 0.0f) << "joined tweens run together";
    // 0.8 s ends b, c and the whole sequence in one frame; the log requires the parts to report in
    // the order they were added, and the sequence after them.
    t.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "call", "b", "c", "done"}));
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 1, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, LoopingSequenceReplaysItsCallbacks) {
    int calls = 0;
    Sequence sequence = tweens.NewSequence(object);
    sequence.AppendCallback([&] { ++calls; })
        .Append(tweens.LocalMoveX(transform, 1.0f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    // A pass lasts 0.25 s with a callback at either end. By 0.2 s there is one call and x = 0.2 /
    // 0.25 = 0.8. By 0.4 s a frame has crossed into the second pass: the end callback, the start
    // callback again, and x = 0.15 / 0.25 = 0.6. By 0.6 s the fourth call has come and x rests at
    // 1.
    sequence.SetLoops(2);
    t.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(transform.LocalPosition().x, 0.8f, 1e-4f);
    t.Step(2);  // second pass began from the start value
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(transform.LocalPosition().x, 0.6f, 1e-4f);
    t.Step(2);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);
}

TEST_F(TweensTest, KillingASequenceWhereItStandsKeepsTheValue) {
    // A meter that re-aims every frame: each frame kills the last sequence and starts a new one.
    FakeImage& bar = object.AddComponent<FakeImage>();
    // Empty at first, so the Kill in the first round acts on a handle without a sequence.
    Sequence chase;
    float previous = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        chase.Kill();
        EXPECT_EQ(bar.GetFillAmount(), previous);
        chase = tweens.NewSequence(bar);
        // The duration shrinks with what is left: 2 s from empty, 1 s from half full. The new fill
        // has to start from the amount the killed one left, or the bar would fall back.
        chase.Append(Fill(bar, 1.0f, 2.0f * (1.0f - bar.GetFillAmount())));
        t.Step();
        EXPECT_GT(bar.GetFillAmount(), previous);
        previous = bar.GetFillAmount();
    }
    EXPECT_GT(previous, 0.5f);
    EXPECT_LT(previous, 1.0f);
}

// Kills and sequences take tweens off the engine's running list (at once when they are its
// last entry); freed records are reused. Whatever went before, every live tween advances exactly
// once a frame and no dead one again, also when a callback kills and makes tweens mid-frame.
TEST_F(TweensTest, EveryLiveTweenAdvancesOnceAFrameWhateverLeftTheList) {
    std::vector<int> steps;
    std::vector<Tween> made;
    // Makes a tween that counts its own updates and returns its index, which is the same in steps
    // and made. It lasts 100 s, so none ends by itself during the test.
    const auto make = [&] {
        const std::size_t id = steps.size();
        steps.push_back(0);
        made.push_back(tweens.To(
            object, [] { return 0.0f; }, [](float) {}, 1.0f, 100.0f));
        // id is copied because the callback outlives this call. steps is captured as a whole
        // vector, since push_back may move its elements and leave a reference to one of them
        // dangling.
        made.back().OnUpdate([&steps, id] { ++steps[id]; });
        return id;
    };
    for (int i = 0; i < 5; ++i)
        make();
    made[2].Kill();  // in the middle of the list
    made[4].Kill();  // its last entry
    Sequence sequence = tweens.NewSequence(object);
    // Tween 5 goes into the sequence, 6 follows it in the running list and 7 is killed right after
    // it is made, so 0, 1, 3 and 6 are left alive.
    const std::size_t inSequence = make();
    sequence.Append(made[inSequence]);
    make();
    sequence.Kill();  // with its child
    made[make()].Kill();
    const auto expectSteps = [&](const std::vector<std::size_t>& ids, int count) {
        for (const std::size_t id : ids)
            EXPECT_EQ(steps[id], count) << "tween " << id;
    };
    t.Step(3);
    expectSteps({0, 1, 3, 6}, 3);
    expectSteps({2, 4, inSequence, 7}, 0);

    // New tweens take the freed records; a callback kills one tween before it and one after
    // it in the list and makes one (which waits a frame).
    const std::size_t fresh = make();
    // Replaces the counter that make installed, so it has to count for itself.
    made[3].OnUpdate([&] {
        ++steps[3];
        // Passes once, in the second frame from here, when tween 3 goes from 4 to 5. Tween 1 has
        // had its fifth update by then; fresh, later in the list, is cut off at 1.
        if (steps[3] != 5) return;
        made[1].Kill();
        made[fresh].Kill();
        make();
    });
    t.Step(2);
    expectSteps({0, 1, 3, 6}, 5);
    expectSteps({fresh}, 1);
    t.Step();
    expectSteps({0, 3, 6}, 6);
    expectSteps({1}, 5);
    // fresh + 1 is the tween made in the callback; its first update comes in this frame, not in
    // the one that made it.
    expectSteps({fresh, fresh + 1}, 1);
}

TEST_F(TweensTest, CallbacksMayKillAndMakeTweens) {
    GameObject& other = t.world.CreateGameObject("other");
    Tween victim = tweens.LocalMoveX(other.GetTransform(), 1.0f, 1.0f);
    // Declared before it is assigned so that the callback can refer to it; the callback first runs
    // in Step, when the handle is filled.
    Tween self;
    self = tweens.LocalMoveX(transform, 1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        // The kill arrives while this very tween is being advanced, and the callback still goes on
        // to make another one.
        self.Kill();
        tweens.LocalMoveY(transform, 3.0f, 0.1f);
    });
    t.Step();
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    t.Step();
    EXPECT_EQ(transform.LocalPosition().y, 3.0f) << "the tween made inside ran the next frame";
}

TEST_F(TweensTest, ACallbackThatEndsOrReplacesItselfIsNotPutBack) {
    std::vector<std::string> log;
    // Completed outside the frame: the kill frees the slot at once and the new tween takes it.
    Tween first;
    // Auto-kill is off, so completing does not end the tween; the callback's own Kill does, while
    // that callback is still running.
    first = tweens.LocalMoveX(transform, 1.0f, 1.0f).SetAutoKill(false).OnComplete([&] {
        log.push_back("first");
        first.Kill();
        tweens.LocalMoveY(transform, 2.0f, 0.1f);
    });
    first.Complete();
    // Replaced inside its own call: the new callback runs from the next frame on.
    Tween counting = tweens.LocalMoveZ(transform, 1.0f, 1.0f);
    counting.OnUpdate([&] {
        log.push_back("old");
        // The old callback must not be put back over this one when its call returns: three frames
        // log old once and new twice.
        counting.OnUpdate([&] { log.push_back("new"); });
    });
    t.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "old", "new", "new"}));
    EXPECT_EQ(transform.LocalPosition().y, 2.0f);
}

TEST_F(TweensTest, RestartReplaysFromTheStartAndPausedTweensWait) {
    Tween tween = tweens.LocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    t.Step(5);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_TRUE(tween.IsActive()) << "kept after its end";
    // Restart writes the start value at once, without a step.
    tween.Restart();
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    t.Step(2);
    // 0.2 s of motion leave x at 0.4; the three paused frames add nothing, and 0.3 s more complete
    // the 0.5.
    tween.Pause();
    t.Step(3);
    EXPECT_NEAR(transform.LocalPosition().x, 0.4f, 1e-5f);
    tween.Play();
    t.Step(3);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);
}

}  // namespace
}  // namespace zr
