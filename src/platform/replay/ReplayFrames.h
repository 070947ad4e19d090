#pragma once
// ReplayFrames: one frame's input as a replay keeps it, and its compact encoding.
// The pointer is kept in the reference canvas (a 720 x 1280 layout matched to the screen's
// width on tall screens, to its height on wide ones) in 1/8 units (screens up to 3.2 times wider
// than tall), only while it is down: when it is up the game sees it where it was last. The frame
// length is kept only when it changes: in 1/10 ms when it is a whole number of those, else exactly.
//
// Each frame: a flags byte, then what the flags announce (position: 2 x i16; length: u16 or
// f32; keys: a byte, then the text as u8 length + UTF-8). A position within 127 units of the
// last one is kept as two signed bytes of difference.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace zr {

struct ReplayInput {
    float dt = 1.0f / 60.0f;
    bool pressed = false, held = false, released = false;
    std::int16_t x = 0, y = 0;  // 1/8 reference-canvas units, origin top left
    bool backspace = false, submit = false, quit = false;
    bool escape = false, focusLost = false;  // pause and the quit question
    std::string text;
    bool operator==(const ReplayInput&) const = default;
};

// Screen pixels to reference-canvas units and back for one screen size.
class CanvasMapping {
  public:
    explicit CanvasMapping(glm::vec2 screen);
    glm::vec2 ToPixels(std::int16_t x, std::int16_t y) const;
    void ToCanvas(glm::vec2 pixels, std::int16_t& x, std::int16_t& y) const;

  private:
    float pixelsPerUnit_ = 1.0f;
};

// A real-clock frame length rounded to 1/10 ms, so that it is kept in two bytes.
float QuantiseFrameSeconds(float seconds);

// The input a replay keeps of `frame` (the pointer through `mapping`), and the frame the
// game is given for it. Recording passes every frame through both, so that the recorded run
// and its replays see the same values.
ReplayInput ToReplayInput(const InputFrame& frame, float dt, const CanvasMapping& mapping);
InputFrame ToInputFrame(const ReplayInput& input, const CanvasMapping& mapping);

class ReplayFrameEncoder {
  public:
    // Appends one frame's bytes (at most kMaxFrameBytes) to `out`.
    void Append(const ReplayInput& input, std::vector<std::uint8_t>& out);
    // Writes one frame's bytes into `out` (room for kMaxFrameBytes); returns how many.
    std::size_t Encode(const ReplayInput& input, std::uint8_t* out);
    static constexpr std::size_t kMaxFrameBytes = 1 + 4 + 4 + 2 + 255;

  private:
    ReplayInput last_;
};

class ReplayFrameDecoder {
  public:
    explicit ReplayFrameDecoder(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // The next frame; false at the end or on damaged bytes (then Damaged()).
    bool Next(ReplayInput& input);
    bool Damaged() const { return damaged_; }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    ReplayInput last_;
    bool damaged_ = false;
};

}  // namespace zr
