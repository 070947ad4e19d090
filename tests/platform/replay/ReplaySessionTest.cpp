/*
 * Passes frames through one session to record them and through another to play them back, then
 * compares what each world would receive. Frame may change the time and input it is given, so the
 * values left in those variables afterwards are the ones that count. The other tests spoil a
 * recording's final hash to see the mismatch reported, and run whole levels to see which files and
 * ghosts are kept.
 */
#include <gtest/gtest.h>

#include "platform/replay/ReplaySession.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

InputFrame Pointer(bool pressed, bool held, bool released, glm::vec2 at, std::string text = {}) {
    InputFrame frame;
    frame.pointer = {pressed, held, released, at};
    frame.text = std::move(text);
    return frame;
}

// What the world is given while recording is exactly what a replay of it gives, frame by
// frame, on a real clock's uneven frames.
TEST(ReplaySessionTest, ReplayGivesTheWorldTheRecordedFrames) {
    const std::vector<std::pair<float, InputFrame>> live = {
        {0.0167f, Pointer(false, false, false, {10.3f, 20.7f})},
        {0.0171234f, Pointer(true, true, false, {300.26f, 900.11f})},
        {0.0162f, Pointer(false, true, false, {333.3f, 901.0f})},
        {0.0162f, Pointer(false, false, true, {350.0f, 905.5f})},
        {0.02f, Pointer(false, false, false, {5.0f, 5.0f}, "ok")},
        {0.0f, Pointer(true, false, true, {719.9f, 1279.9f})},
    };
    test::TestWorld recording;
    ReplaySession recorder(recording.world, {});
    std::vector<std::pair<float, InputFrame>> seen;
    // Taken by value, so the recorder alters copies and live stays as written. Playback is
    // compared with seen, because recording may round or replace the raw values.
    for (auto [dt, input] : live) {
        ASSERT_TRUE(recorder.Frame(dt, input, /*realClock=*/true));
        seen.emplace_back(dt, input);
    }
    // Up, the pointer stays where it was last down.
    EXPECT_EQ(seen[0].second.pointer.position, glm::vec2(0.0f));
    // This frame came in with the pointer at 5, but the 350 from the release one frame earlier
    // stands. The tolerance covers rounding of the position.
    EXPECT_NEAR(seen[4].second.pointer.position.x, 350.0f, 0.1f);

    test::TestWorld playing;
    ReplaySession player(playing.world, {});
    player.Play(recorder.Snapshot());
    for (const auto& [dt, expected] : seen) {
        // Neither this time nor the pointer position of 77 below occurs in the recording, so a
        // match proves that the player overwrote them.
        float got = 1.0f;
        InputFrame input = Pointer(false, false, false, {77.0f, 77.0f});
        ASSERT_TRUE(player.Frame(got, input, false));
        EXPECT_EQ(got, dt);
        EXPECT_EQ(input.pointer.pressed, expected.pointer.pressed);
        EXPECT_EQ(input.pointer.held, expected.pointer.held);
        EXPECT_EQ(input.pointer.released, expected.pointer.released);
        EXPECT_EQ(input.pointer.position, expected.pointer.position);
        EXPECT_EQ(input.text, expected.text);
    }
    float dt = 0.0f;
    InputFrame input;
    // All six frames are used up, so the seventh call reports the end.
    EXPECT_FALSE(player.Frame(dt, input, false));
    EXPECT_TRUE(player.Finish());
}

TEST(ReplaySessionTest, AReplayEndingElsewhereIsReported) {
    test::TestWorld recording;
    ReplaySession recorder(recording.world, {});
    float dt = 0.1f;
    InputFrame input;
    ASSERT_TRUE(recorder.Frame(dt, input, false));
    Replay replay = recorder.Snapshot();
    // Flipping the lowest bit guarantees a different hash while the recorded frames stay valid.
    replay.end.finalHash ^= 1;
    test::TestWorld stopped;
    ReplaySession early(stopped.world, {});
    early.Play(replay);
    EXPECT_TRUE(early.Finish()) << "stopped before the end (--frames, quit): nothing to compare";

    test::TestWorld playing;
    ReplaySession player(playing.world, {});
    player.Play(std::move(replay));
    ASSERT_TRUE(player.Frame(dt, input, false));
    EXPECT_FALSE(player.Finish());
    EXPECT_TRUE(playing.log.Contains(LogLevel::Error, "the recording ended in"));
}

// Each level's end keeps its last run, and its best win while no faster one comes; the
// folder keeps kMaxKept of each.
TEST(ReplaySessionTest, LevelRunsAreKeptBestFirstAndBounded) {
    test::TestWorld run;
    const auto folder = run.data.Path() / "replays";
    ReplaySession session(run.world, folder);
    // Plays a level of one frame with two ghost poses; x marks which run a ghost came from.
    auto level = [&](int number, bool won, float seconds, float x) {
        session.BeginLevel(number);
        session.AddGhostPose({x, 0.0f, 0.0f, 0.0f});
        session.AddGhostPose({x, 0.0f, 1.0f, 0.0f});
        float dt = 1.0f / 60.0f;
        InputFrame input;
        session.Frame(dt, input, false);
        session.EndLevel(won, seconds);
        session.AfterStep();
    };
    level(1, true, 30.0f, 1.0f);
    level(1, true, 35.0f, 2.0f);  // slower: the first stays best
    // The shortest time so far, but a lost run must not replace the best win.
    level(1, false, 10.0f, 3.0f);
    ASSERT_EQ(session.BestGhost(1).size(), 2u);
    EXPECT_EQ(session.BestGhost(1)[0].x, 1.0f);
    const ReplayDecode last = ReadReplayFile(folder / "level-1-last.zrr");
    ASSERT_TRUE(last.replay) << last.problem;
    EXPECT_FALSE(last.replay->end.won);
    // Each run lasts one frame, yet the third run's file holds three: the recording carries on
    // from the earlier levels.
    EXPECT_EQ(last.replay->frameCount, 3u);
    level(1, true, 20.0f, 4.0f);
    EXPECT_EQ(session.BestGhost(1)[0].x, 4.0f);
    EXPECT_TRUE(session.BestGhost(2).empty());

    // Adds levels 2 to kMaxKept + 5. With level 1 that makes five more than may be kept, each
    // leaving a last and a best file, so the oldest pairs have to go.
    for (int n = 2; n < ReplaySession::kMaxKept + 6; ++n)
        level(n, true, 10.0f, 0.0f);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++kept;
    }
    EXPECT_EQ(kept, 2 * ReplaySession::kMaxKept);
}

}  // namespace
}  // namespace zr
