#include <gtest/gtest.h>

#include "platform/replay/ReplayFrames.h"

namespace zr {
namespace {

ReplayInput Frame(float dt, bool pressed, bool held, bool released, std::int16_t x, std::int16_t y,
                  std::string text = {}, bool quit = false) {
    ReplayInput input;
    input.dt = dt;
    input.pressed = pressed;
    input.held = held;
    input.released = released;
    input.x = x;
    input.y = y;
    input.text = std::move(text);
    input.quit = quit;
    return input;
}

// A run's frames come back exactly, whatever changes from frame to frame.
TEST(ReplayFramesTest, EveryKindOfFrameRoundTrips) {
    const float wobbly = 0.0166731f;  // not a whole number of 1/10 ms
    const std::vector<ReplayInput> frames = {
        Frame(1.0f / 60.0f, false, false, false, 0, 0),
        Frame(1.0f / 60.0f, true, true, false, 5760, 14400),                   // press
        Frame(1.0f / 60.0f, false, true, false, 5900, 14400),                  // drag
        Frame(1.0f / 60.0f, false, true, false, 5903, 14272),                  // small moves: -128
        Frame(1.0f / 60.0f, false, true, false, 6030, 14272),                  // and +127
        Frame(QuantiseFrameSeconds(0.0171f), false, true, false, -40, 32767),  // off screen
        Frame(wobbly, false, false, true, -40, 32767),                         // release
        Frame(wobbly, true, false, true, 100, -32768),  // tap within one frame
        Frame(0.0f, false, false, false, 100, -32768, "héllo", true),
        Frame(0.3333f, false, false, false, 100, -32768),
    };
    std::vector<ReplayInput> all = frames;
    all[2].escape = true;     // pause
    all[7].focusLost = true;  // the window went to the background
    ReplayFrameEncoder encoder;
    std::vector<std::uint8_t> bytes;
    for (const auto& f : all)
        encoder.Append(f, bytes);
    ReplayFrameDecoder decoder(bytes);
    for (const auto& expected : all) {
        ReplayInput got;
        ASSERT_TRUE(decoder.Next(got));
        EXPECT_EQ(got, expected);
    }
    ReplayInput none;
    EXPECT_FALSE(decoder.Next(none));
    EXPECT_FALSE(decoder.Damaged());
}

// An idle frame at the stepped clock's length costs one byte.
TEST(ReplayFramesTest, IdleFramesAreOneByte) {
    ReplayFrameEncoder encoder;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 600; ++i)
        encoder.Append(Frame(1.0f / 60.0f, false, false, false, 0, 0), bytes);
    EXPECT_EQ(bytes.size(), 600u);
}

TEST(ReplayFramesTest, CutFramesAreDamagedNotReadPast) {
    ReplayFrameEncoder encoder;
    std::vector<std::uint8_t> bytes;
    encoder.Append(Frame(0.0171234f, true, true, false, 1000, 2000, "abc"), bytes);
    for (std::size_t keep = 1; keep < bytes.size(); ++keep) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + keep);
        ReplayFrameDecoder decoder(cut);
        ReplayInput got;
        EXPECT_FALSE(decoder.Next(got)) << keep;
        EXPECT_TRUE(decoder.Damaged()) << keep;
    }
}

// Recording passes the pointer through the canvas once; a replay does it again and must land
// on the same pixel, on any screen.
TEST(ReplayFramesTest, CanvasRoundingIsStable) {
    for (const glm::vec2 screen :
         {glm::vec2(720, 1280), glm::vec2(1080, 2400), glm::vec2(1280, 720), glm::vec2(333, 777)}) {
        const CanvasMapping mapping(screen);
        for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(359.7f, 900.2f),
                                      glm::vec2(screen.x - 0.5f, screen.y), glm::vec2(-12, 5)}) {
            std::int16_t x = 0, y = 0;
            mapping.ToCanvas(pixel, x, y);
            const glm::vec2 once = mapping.ToPixels(x, y);
            std::int16_t x2 = 0, y2 = 0;
            mapping.ToCanvas(once, x2, y2);
            EXPECT_EQ(x, x2);
            EXPECT_EQ(y, y2);
            EXPECT_NEAR(once.x, pixel.x, 0.2f);
            EXPECT_NEAR(once.y, pixel.y, 0.2f);
        }
    }
}

}  // namespace
}  // namespace zr
