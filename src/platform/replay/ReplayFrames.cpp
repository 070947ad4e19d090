/*
 * Reduces a frame's input to small integers and flags, and packs a run of them into bytes.
 * ToReplayInput and ToInputFrame convert between screen pixels and canvas steps, while the encoder
 * writes only what differs from the frame before and the decoder puts it back. Both sides keep
 * that previous frame in last_, so frames have to be decoded in order from the first.
 */
#include "platform/replay/ReplayFrames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zr {

namespace {
// Positions are kept in eighths of a canvas unit, so an int16 reaches about 4096 units either way.
constexpr float kUnitsPerCanvas = 8.0f;
constexpr float kDtQuantum = 1.0e-4f;
// Bits of a frame's first byte. The last five say which fields follow it, in the order position or
// nudge, frame length, keys.
constexpr std::uint8_t kPressed = 0x01, kHeld = 0x02, kReleased = 0x04, kPosition = 0x08,
                       kDtShort = 0x10, kDtExact = 0x20, kKeys = 0x40, kNudge = 0x80;
// Bits of the keys byte, present only with kKeys; kText means a length byte and the text come
// next.
constexpr std::uint8_t kBackspace = 0x01, kSubmit = 0x02, kQuit = 0x04, kText = 0x08,
                       kEscape = 0x10, kFocusLost = 0x20;

// The u16 count of quanta `dt` is exactly, or -1.
int ShortDt(float dt) {
    // 0.0167 s gives 167. An exact 1/60 s also rounds to 167, but 167 quanta are not equal to it,
    // so the result is -1 and Encode stores the float itself.
    const float quanta = std::round(dt / kDtQuantum);
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(quanta >= 0.0f && quanta <= 65535.0f)) return -1;
    const int q = static_cast<int>(quanta);
    return static_cast<float>(q) * kDtQuantum == dt ? q : -1;
}

void Put16(std::uint8_t*& out, std::uint16_t v) {
    *out++ = static_cast<std::uint8_t>(v);
    *out++ = static_cast<std::uint8_t>(v >> 8);
}
}  // namespace

// Scales by width on screens no wider in shape than 720:1280 and by height otherwise: 1080 x 2400
// gives 1080 / 720 = 1.5 pixels per unit, 1600 x 1280 gives 1. A screen without a positive size
// leaves pixelsPerUnit_ at its initial value.
CanvasMapping::CanvasMapping(glm::vec2 screen) {
    if (screen.x > 0.0f && screen.y > 0.0f) {
        const bool tall = screen.x / screen.y <= 720.0f / 1280.0f;
        pixelsPerUnit_ = tall ? screen.x / 720.0f : screen.y / 1280.0f;
    }
}

glm::vec2 CanvasMapping::ToPixels(std::int16_t x, std::int16_t y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) *
           (pixelsPerUnit_ / kUnitsPerCanvas);
}

// The inverse of ToPixels, rounded to the nearest step: at 1.5 pixels per unit, 15 pixels become
// 15 / 1.5 * 8 = 80, and 80 goes back to 15.
void CanvasMapping::ToCanvas(glm::vec2 pixels, std::int16_t& x, std::int16_t& y) const {
    auto units = [this](float p) {
        const float u = std::round(p / pixelsPerUnit_ * kUnitsPerCanvas);
        if (!(u == u)) return std::int16_t{0};  // NaN
        // Clamped first, because casting a float outside the int16 range is undefined.
        return static_cast<std::int16_t>(std::clamp(u, -32768.0f, 32767.0f));
    };
    x = units(pixels.x);
    y = units(pixels.y);
}

// Rounds to whole quanta with the same product ShortDt tests against, so its results fit the
// two-byte form. Negative lengths and NaN give 0, and the longest is 65535 quanta, about 6.55 s.
float QuantiseFrameSeconds(float seconds) {
    const float q = std::round(seconds / kDtQuantum);
    if (!(q >= 0.0f)) return 0.0f;
    return std::min(q, 65535.0f) * kDtQuantum;
}

ReplayInput ToReplayInput(const InputFrame& frame, float dt, const CanvasMapping& mapping) {
    ReplayInput input;
    input.dt = dt;
    input.pressed = frame.pointer.pressed;
    input.held = frame.pointer.held;
    input.released = frame.pointer.released;
    mapping.ToCanvas(frame.pointer.position, input.x, input.y);
    input.backspace = frame.backspace;
    input.submit = frame.submit;
    input.quit = frame.quitRequested;
    input.escape = frame.escape;
    input.focusLost = frame.focusLost;
    // The encoding has one byte for the text's length, so longer text is cut at 255 bytes.
    input.text = frame.text.substr(0, 255);
    return input;
}

InputFrame ToInputFrame(const ReplayInput& input, const CanvasMapping& mapping) {
    InputFrame frame;
    frame.pointer.pressed = input.pressed;
    frame.pointer.held = input.held;
    frame.pointer.released = input.released;
    frame.pointer.position = mapping.ToPixels(input.x, input.y);
    frame.backspace = input.backspace;
    frame.submit = input.submit;
    frame.quitRequested = input.quit;
    frame.escape = input.escape;
    frame.focusLost = input.focusLost;
    frame.text = input.text;
    return frame;
}

// Returns the bytes used. `out` needs room for the longest frame: 1 flag byte, 4 of position, 4 of
// length, 1 of keys, 1 of text length and 255 of text, 266 in all. A frame that changes nothing
// takes one byte.
std::size_t ReplayFrameEncoder::Encode(const ReplayInput& in, std::uint8_t* out) {
    std::uint8_t* at = out + 1;
    std::uint8_t flags = 0;
    if (in.pressed) flags |= kPressed;
    if (in.held) flags |= kHeld;
    if (in.released) flags |= kReleased;
    // A move with no button flag set is not stored; the decoder then repeats the last stored
    // position.
    const bool down = in.pressed || in.held || in.released;
    if (down && (in.x != last_.x || in.y != last_.y)) {
        const int dx = in.x - last_.x, dy = in.y - last_.y;
        if (dx >= -128 && dx <= 127 && dy >= -128 && dy <= 127) {
            // A drag moves a little each frame: two bytes instead of four.
            flags |= kNudge;
            *at++ = static_cast<std::uint8_t>(static_cast<std::int8_t>(dx));
            *at++ = static_cast<std::uint8_t>(static_cast<std::int8_t>(dy));
        } else {
            flags |= kPosition;
            Put16(at, static_cast<std::uint16_t>(in.x));
            Put16(at, static_cast<std::uint16_t>(in.y));
        }
        // Updated only when a position is written, so last_ stays equal to what the decoder has.
        last_.x = in.x;
        last_.y = in.y;
    }
    if (in.dt != last_.dt) {
        if (const int q = ShortDt(in.dt); q >= 0) {
            flags |= kDtShort;
            Put16(at, static_cast<std::uint16_t>(q));
        } else {
            flags |= kDtExact;
            std::memcpy(at, &in.dt, 4);
            at += 4;
        }
        last_.dt = in.dt;
    }
    const std::size_t textLength = std::min<std::size_t>(in.text.size(), 255);
    if (in.backspace || in.submit || in.quit || in.escape || in.focusLost || textLength > 0) {
        flags |= kKeys;
        *at++ = static_cast<std::uint8_t>(
            (in.backspace ? kBackspace : 0) | (in.submit ? kSubmit : 0) | (in.quit ? kQuit : 0) |
            (in.escape ? kEscape : 0) | (in.focusLost ? kFocusLost : 0) |
            (textLength > 0 ? kText : 0));
        if (textLength > 0) {
            *at++ = static_cast<std::uint8_t>(textLength);
            std::memcpy(at, in.text.data(), textLength);
            at += textLength;
        }
    }
    // Goes in last, since the flags are known only once every field has been handled.
    out[0] = flags;
    return static_cast<std::size_t>(at - out);
}

void ReplayFrameEncoder::Append(const ReplayInput& input, std::vector<std::uint8_t>& out) {
    std::uint8_t buffer[kMaxFrameBytes];
    const std::size_t n = Encode(input, buffer);
    out.insert(out.end(), buffer, buffer + n);
}

// Returns false both at the end and on damage, with damaged_ telling which. `input` is changed
// only when a whole frame was read, and after damage each further call fails.
bool ReplayFrameDecoder::Next(ReplayInput& input) {
    if (damaged_ || at_ >= bytes_.size()) return false;
    auto take = [this](std::size_t n) -> const std::uint8_t* {
        if (bytes_.size() - at_ < n) {
            damaged_ = true;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    };
    const std::uint8_t flags = bytes_[at_++];
    // The encoder picks one form of each pair, so both bits together mean damage.
    if (((flags & kDtShort) && (flags & kDtExact)) || ((flags & kPosition) && (flags & kNudge))) {
        damaged_ = true;
        return false;
    }
    ReplayInput next;
    // Fields the flags leave out keep the previous frame's value; buttons, keys and text start
    // empty each time.
    next.dt = last_.dt;
    next.x = last_.x;
    next.y = last_.y;
    next.pressed = flags & kPressed;
    next.held = flags & kHeld;
    next.released = flags & kReleased;
    if (flags & kPosition) {
        const std::uint8_t* p = take(4);
        if (!p) return false;
        next.x = static_cast<std::int16_t>(p[0] | (p[1] << 8));
        next.y = static_cast<std::int16_t>(p[2] | (p[3] << 8));
    } else if (flags & kNudge) {
        const std::uint8_t* p = take(2);
        if (!p) return false;
        // Added as int, so a step past the int16 range is caught instead of wrapping: 32767 + 1 is
        // damage.
        const int x = next.x + static_cast<std::int8_t>(p[0]);
        const int y = next.y + static_cast<std::int8_t>(p[1]);
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) {
            damaged_ = true;
            return false;
        }
        next.x = static_cast<std::int16_t>(x);
        next.y = static_cast<std::int16_t>(y);
    }
    if (flags & kDtShort) {
        const std::uint8_t* p = take(2);
        if (!p) return false;
        // The product ShortDt compared with, so the frame length comes back bit for bit.
        next.dt = static_cast<float>(p[0] | (p[1] << 8)) * kDtQuantum;
    } else if (flags & kDtExact) {
        const std::uint8_t* p = take(4);
        if (!p) return false;
        std::memcpy(&next.dt, p, 4);
        if (!std::isfinite(next.dt) || next.dt < 0.0f) {
            damaged_ = true;
            return false;
        }
    }
    if (flags & kKeys) {
        const std::uint8_t* k = take(1);
        if (!k) return false;
        next.backspace = *k & kBackspace;
        next.submit = *k & kSubmit;
        next.quit = *k & kQuit;
        next.escape = *k & kEscape;
        next.focusLost = *k & kFocusLost;
        if (*k & kText) {
            const std::uint8_t* n = take(1);
            if (!n) return false;
            const std::uint8_t* text = take(*n);
            if (!text) return false;
            next.text.assign(reinterpret_cast<const char*>(text), *n);
        }
    }
    // Copied before `next` is moved from, and reached only by whole frames.
    last_ = next;
    input = std::move(next);
    return true;
}

}  // namespace zr
