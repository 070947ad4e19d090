/*
 * Checks the replay format in memory, on disk and when written by the crash flush. Most tests
 * start from one small replay; a failed decode shows as an empty replay together with a text
 * giving the reason. The crash tests put encoded frames on a tape, arm the flush with a path and
 * an encoded start, and read the result with the ordinary file reader. The tape's size limit is
 * tested on its own.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "platform/replay/ReplayCrashFlush.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayFrames.h"
#include "platform/replay/ReplayTape.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Builds the same replay on each call, so tests can compare against a fresh one. The pointer is
// held in frames 11 to 29 and x climbs from 0 to 784 in steps of 16.
Replay SmallReplay() {
    Replay replay;
    replay.start.seed = 9;
    replay.start.level = 3;
    replay.start.save = std::vector<std::uint8_t>{1, 2, 3, 0, 255};
    ReplayFrameEncoder encoder;
    for (int i = 0; i < 50; ++i) {
        ReplayInput input;
        input.held = i > 10 && i < 30;
        input.x = static_cast<std::int16_t>(i * 16);
        encoder.Append(input, replay.frames);
        // The encoder only adds bytes to frames, so the count has to be raised beside it; it ends
        // at 50.
        ++replay.frameCount;
    }
    // The second hash has all 64 bits set, so storing it in a narrower or signed form would show
    // up in the comparison.
    replay.secondHashes = {0x1234, 0xFFFFFFFFFFFFFFFFull};
    replay.ghost = {{1.0f, 0.0f, 2.0f, 0.5f}, {1.5f, 0.0f, 4.0f, -3.0f}};
    replay.deviceEvents = {{3, DeviceEventKind::Reachable, 1},
                           {9, DeviceEventKind::AlertAnswer, 2}};
    replay.end = {true, 0xABCDEF0123456789ull, 3, true, 41.5f, 7};
    return replay;
}

TEST(ReplayFileTest, RoundTripsCompressedAndStored) {
    const Replay replay = SmallReplay();
    for (const bool compress : {true, false}) {
        // The decoder isn't told whether the bytes were compressed; it has to find that out from
        // the data.
        const ReplayDecode read = DecodeReplay(EncodeReplay(replay, compress));
        ASSERT_TRUE(read.replay) << read.problem;
        EXPECT_EQ(*read.replay, replay);
    }
}

// Any cut or any flipped byte is refused with a reason; nothing is read past the end.
TEST(ReplayFileTest, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> bytes = EncodeReplay(SmallReplay());
    // Runs from an empty file up to one that lacks only its last byte.
    for (std::size_t keep = 0; keep < bytes.size(); ++keep) {
        const ReplayDecode read =
            DecodeReplay(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + keep));
        EXPECT_FALSE(read.replay) << "cut at " << keep;
        EXPECT_FALSE(read.problem.empty());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> flipped = bytes;
        // XOR with a non-zero value always changes the byte, so no pass tests an intact file by
        // accident.
        flipped[at] ^= 0x5A;
        const ReplayDecode read = DecodeReplay(flipped);
        EXPECT_FALSE(read.replay) << "flipped at " << at;
        EXPECT_FALSE(read.problem.empty());
    }
}

TEST(ReplayFileTest, OtherBuildsAndFormatsAreRefusedByName) {
    Replay other = SmallReplay();
    other.start.buildVersion = "zedrally 0.9";
    const ReplayDecode read = DecodeReplay(EncodeReplay(other));
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.problem.find("zedrally 0.9"), std::string::npos) << read.problem;
    // The same bytes are accepted once the build check is waived, so the build name alone caused
    // the refusal.
    EXPECT_TRUE(DecodeReplay(EncodeReplay(other), /*anyBuild=*/true).replay);

    std::vector<std::uint8_t> later = EncodeReplay(SmallReplay());
    // Byte 4 carries the number before the dot in the format version, hence "99.0" in the message.
    // The format must be named even though the byte was altered after encoding.
    later[4] = 99;
    EXPECT_NE(DecodeReplay(later).problem.find("format 99.0"), std::string::npos);
    const std::string text = "just some text, not a replay";
    EXPECT_EQ(DecodeReplay({text.begin(), text.end()}).problem, "not a Zed Rally replay");
}

TEST(ReplayFileTest, FilesAreWrittenWholeAndReadBack) {
    test::TempFolder folder;
    const auto path = folder.Path() / "run.zrr";
    // An empty string means the write succeeded; otherwise the text would appear in the failure
    // output.
    ASSERT_EQ(WriteReplayFile(path, SmallReplay()), "");
    const ReplayDecode read = ReadReplayFile(path);
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(*read.replay, SmallReplay());
    // The temporary name must be gone once the write has finished.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "run.zrr.tmp"));
    EXPECT_FALSE(ReadReplayFile(folder.Path() / "missing.zrr").replay);
    EXPECT_FALSE(ReadReplayFile(folder.Path()).replay);  // a folder
}

// What the fatal-signal handler writes is a replay of the frames so far, marked incomplete.
TEST(ReplayFileTest, CrashFlushWritesThePlayableFramesSoFar) {
    test::TempFolder folder;
    ReplayTape tape;
    ReplayFrameEncoder encoder;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 40000; ++i) {  // several chunks
        ReplayInput input;
        // The button changes every 7 frames: up in frames 0 to 6, down in 7 to 13, and so on.
        input.held = (i / 7) % 2 == 1;
        input.x = static_cast<std::int16_t>(i % 5000);
        std::uint8_t bytes[ReplayFrameEncoder::kMaxFrameBytes];
        const std::size_t n = encoder.Encode(input, bytes);
        ASSERT_TRUE(tape.Append(bytes, n));
        // The same bytes go to the tape and to this plain copy, which the file's frames must match
        // exactly.
        expected.insert(expected.end(), bytes, bytes + n);
    }
    Replay start = SmallReplay();
    const auto path = folder.Path() / "crash-replay.zrr";
    ArmReplayCrashFlush(path, EncodeReplayStart(start.start), tape);
    // Called directly, with no signal raised, so the result can be checked in the same process.
    ASSERT_TRUE(FlushReplayForCrash());
    DisarmReplayCrashFlush();
    const ReplayDecode read = ReadReplayFile(path);
    ASSERT_TRUE(read.replay) << read.problem;
    EXPECT_EQ(read.replay->start, start.start);
    // Arming passed no frame count, yet the reader must arrive at all 40000.
    EXPECT_EQ(read.replay->frameCount, 40000u);
    EXPECT_EQ(read.replay->frames, expected);
    EXPECT_FALSE(read.replay->end.complete);
}

TEST(ReplayFileTest, TheTapeStopsAtItsBound) {
    ReplayTape tape;
    std::vector<std::uint8_t> frame(200, 1);
    std::size_t taken = 0;
    // Ends at the first refused frame, whose bytes are not counted in taken.
    while (tape.Append(frame.data(), frame.size()))
        taken += frame.size();
    EXPECT_TRUE(tape.Full());
    EXPECT_LE(taken, ReplayTape::kMaxBytes);
    // Leaves room for each chunk to waste less than one 200-byte frame at its end, as happens when
    // a frame is not split between chunks.
    EXPECT_GT(taken, ReplayTape::kMaxBytes - ReplayTape::kMaxChunks * frame.size());
    EXPECT_EQ(tape.Copy().size(), taken);
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A real crash or abort (a fatal error) leaves the replay so far beside the log.
TEST(ReplayCrashFlushDeathTest, AFatalSignalLeavesTheReplayBehind) {
    for (const int signal : {SIGSEGV, SIGABRT}) {
        test::TempFolder folder;
        const auto path = folder.Path() / "crash-replay.zrr";
        auto crash = [&] {
            ReplayTape tape;
            // A zero byte is one whole idle frame, so 90 appends must read back as 90 frames.
            const std::uint8_t idle = 0;
            for (int i = 0; i < 90; ++i)
                tape.Append(&idle, 1);
            ArmReplayCrashFlush(path, EncodeReplayStart(ReplayStart{}), tape);
            // Raised inside the lambda while the tape is still in scope; after a return it would
            // be destroyed.
            std::raise(signal);
        };
        // The crash happens in a child process, so this one survives to read the file. The empty
        // pattern accepts any error output.
        EXPECT_DEATH(crash(), "");
        const ReplayDecode read = ReadReplayFile(path);
        ASSERT_TRUE(read.replay) << "signal " << signal << ": " << read.problem;
        EXPECT_EQ(read.replay->frameCount, 90u);
        EXPECT_FALSE(read.replay->end.complete);
    }
}

}  // namespace
}  // namespace zr
