/*
 * Plays clips on a fixed set of voices and sums them into one stereo block. Play claims a slot and
 * returns a handle; the setters look the voice up through that handle and change its targets, and
 * Render moves position, gain and delay forward. Mix clears the block, adds the voices of groups
 * that are not paused, settles the group volumes and runs the limiter last. Skip takes the same
 * steps without producing samples, so voices age alike with or without an output.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace zr {
namespace {

// Stands in for a fade time that is zero, negative or NaN: 240 samples at 48 kHz.
constexpr float kClickFreeSeconds = 0.005f;

}  // namespace

Mixer::Mixer(int maxVoices) : voices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

// Equal-power law: the squares of both gains add up to 1. Pan -1 gives 1 and 0, pan 0 gives about
// 0.707 on each side.
void Mixer::PanGains(float pan, float& left, float& right) {
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const float angle = (p + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    left = std::cos(angle);
    right = std::sin(angle);
}

Mixer::Voice* Mixer::Find(VoiceHandle voice) {
    if (!voice || voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    // A reused slot carries a new generation, so a handle to its former voice finds nothing.
    return v.active && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

// Takes the first free slot, else the quietest voice whose priority is not above the new one.
// Equal levels fall to the lower priority, then to the lower generation. Returns -1 when the
// voices all outrank the newcomer.
int Mixer::ChooseSlot(int priority) const {
    int best = -1;
    float quietest = 0.0f;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.active) return static_cast<int>(i);
        if (v.desc.priority > priority) continue;
        // A voice still waiting for its start counts at the gain it is heading for.
        const float level = (v.delay > 0 ? v.target : v.gain) * groups_[Index(v.desc.group)].target;
        const bool better =
            best < 0 || level < quietest ||
            (level == quietest &&
             (v.desc.priority < voices_[static_cast<std::size_t>(best)].desc.priority ||
              (v.desc.priority == voices_[static_cast<std::size_t>(best)].desc.priority &&
               v.generation < voices_[static_cast<std::size_t>(best)].generation)));
        if (better) {
            best = static_cast<int>(i);
            quietest = level;
        }
    }
    return best;
}

VoiceHandle Mixer::Play(const VoiceDesc& desc) {
    if (!desc.clip || desc.clip->Frames() == 0) return {};
    const int slot = ChooseSlot(desc.priority);
    if (slot < 0) return {};
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    // Clears the position, fade and stop flag left by the slot's last voice.
    v = Voice{};
    v.desc = desc;
    v.desc.gain = std::isfinite(desc.gain) ? std::max(0.0f, desc.gain) : 0.0f;
    v.desc.pitch = std::isfinite(desc.pitch) ? std::clamp(desc.pitch, 0.0f, 16.0f) : 1.0f;
    // Only a clip made as a loop ends in a copy of its first sample; looping another would
    // interpolate towards 0 at the seam.
    v.desc.loop = desc.loop && desc.clip->loop;
    v.delay = std::max<std::int64_t>(0, desc.delay);
    v.active = true;
    v.generation = nextGeneration_++;
    // Zero is skipped when the counter wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    if (desc.fadeIn > 0.0f) {
        Fade(v, v.desc.gain, desc.fadeIn, false);
    } else {
        v.gain = v.target = v.desc.gain;
    }
    return {static_cast<std::uint32_t>(slot), v.generation};
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    return Find(voice) != nullptr;
}

float Mixer::VoiceGain(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

// Sets a linear ramp per sample from the present gain, so a new fade takes over smoothly from one
// under way. From 1 to 0 in 0.005 s the step is -1/240.
void Mixer::Fade(Voice& v, float target, float seconds, bool stop) {
    if (!(seconds > 0.0f)) seconds = kClickFreeSeconds;
    v.target = target;
    v.stopAtTarget = stop;
    if (stop && v.delay > 0) {
        v.active = false;  // never started: nothing to fade
        return;
    }
    v.step = (target - v.gain) / (seconds * kAudioRate);
    // Already at the target: Render acts on a fade's end only while the step is non-zero, so a
    // stop must take effect here.
    if (v.step == 0.0f) {
        v.gain = target;
        if (stop) v.active = false;
    }
}

void Mixer::SetGain(VoiceHandle voice, float gain, float seconds) {
    Voice* v = Find(voice);
    // A voice that is fading out to stop cannot be brought back by a gain change.
    if (!v || v->stopAtTarget || !std::isfinite(gain)) return;
    v->desc.gain = std::max(0.0f, gain);
    Fade(*v, v->desc.gain, seconds, false);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = Find(voice); v && std::isfinite(pitch))
        v->desc.pitch = std::clamp(pitch, 0.0f, 16.0f);
}

void Mixer::SetPan(VoiceHandle voice, float pan) {
    // Stored unchecked because PanGains clamps it and centres a non-finite value at render time.
    if (Voice* v = Find(voice)) v->desc.pan = pan;
}

void Mixer::Stop(VoiceHandle voice, float seconds) {
    if (Voice* v = Find(voice)) Fade(*v, 0.0f, seconds, true);
}

void Mixer::StopGroup(AudioGroup group, float seconds) {
    for (Voice& v : voices_) {
        // Voices already stopping get a fresh ramp from their present gain, so a later call can
        // lengthen or shorten the fade.
        if (v.active && v.desc.group == group) Fade(v, 0.0f, seconds, true);
    }
}

void Mixer::SetGroupVolume(AudioGroup group, float volume, bool glide) {
    Group& g = groups_[Index(group)];
    g.target = std::isfinite(volume) ? std::clamp(volume, 0.0f, 4.0f) : 0.0f;
    // Without this the next Mix ramps from the old volume to the new one across its whole block.
    if (!glide) g.current = g.target;
}

void Mixer::SetGroupPaused(AudioGroup group, bool paused) {
    // Voices of a paused group are not rendered at all, so their position, delay and fades hold
    // still.
    groups_[Index(group)].paused = paused;
}

int Mixer::ActiveVoices() const {
    int count = 0;
    for (const Voice& v : voices_)
        count += v.active ? 1 : 0;
    return count;
}

float Mixer::GroupLevel(AudioGroup group) const {
    float level = 0.0f;
    for (const Voice& v : voices_) {
        // Sums voice gains before the group volume; voices still waiting to start are left out.
        if (v.active && v.delay == 0 && v.desc.group == group) level += v.gain;
    }
    return level;
}

// Advances one voice by a block, split into runs that end where a fade finishes, the clip ends or
// the block is full. g0 and g1 are the group volume at the block's two ends. A null out moves the
// state on without writing samples.
void Mixer::Render(Voice& v, float* out, int frames, float g0, float g1) {
    int i = 0;
    if (v.delay > 0) {
        const auto wait = static_cast<int>(std::min<std::int64_t>(v.delay, frames));
        v.delay -= wait;
        i = wait;
    }
    const float* data = v.desc.clip->samples.data();
    const double length = static_cast<double>(v.desc.clip->Frames());
    const double rate = v.desc.pitch;
    float left = 0.0f, right = 0.0f;
    PanGains(v.desc.pan, left, right);
    const float groupStep = frames > 0 ? (g1 - g0) / static_cast<float>(frames) : 0.0f;
    while (i < frames && v.active) {
        int count = frames - i;
        if (v.step != 0.0f) {
            // Samples left in the fade, rounded up and at least 1 so that the loop moves on.
            const float toTarget = (v.target - v.gain) / v.step;
            count = std::min(count, std::max(1, static_cast<int>(std::ceil(toTarget))));
        }
        bool reachesEnd = false;
        // Pitch 0 holds the read position, so such a voice does not reach its end.
        if (rate > 0.0) {
            // Output samples whose read position stays inside the clip.
            const double room = (length - v.position) / rate;
            int inside = static_cast<int>(room);
            // Length 10 at rate 3 from 0 has room for 3.33 steps, but reads at 0, 3, 6 and 9 all
            // fit, so 4 samples.
            if (v.position + inside * rate < length) ++inside;
            if (inside <= count) {
                count = inside;
                reachesEnd = true;
            }
        }
        if (out && count > 0) {
            // Fixed-point read position (32.32) and one linear ramp per channel: the gain
            // fade and the group glide multiplied at both ends of the run.
            constexpr double kOne = 4294967296.0;
            // The upper 32 bits are the sample index and the lower 32 the fraction between it and
            // the next sample.
            std::uint64_t position = static_cast<std::uint64_t>(v.position * kOne);
            const auto increment = static_cast<std::uint64_t>(rate * kOne);
            const float groupStart = g0 + groupStep * static_cast<float>(i);
            const float groupEnd = groupStart + groupStep * static_cast<float>(count);
            const float gainEnd = v.gain + v.step * static_cast<float>(count);
            const float startGain = v.gain * groupStart;
            const float slope = (gainEnd * groupEnd - startGain) / static_cast<float>(count);
            float gl = startGain * left, gr = startGain * right;
            const float dl = slope * left, dr = slope * right;
            float* o = out + 2 * i;
            for (int j = 0; j < count; ++j) {
                const auto index = static_cast<std::size_t>(position >> 32);
                const float frac =
                    static_cast<float>(static_cast<std::uint32_t>(position)) * 2.3283064e-10f;
                const float a = data[index];
                // On the last frame, index + 1 is the guard sample.
                const float sample = a + (data[index + 1] - a) * frac;
                o[2 * j] += sample * gl;
                o[2 * j + 1] += sample * gr;
                position += increment;
                gl += dl;
                gr += dr;
            }
        }
        // Recomputed in double from the run's length, so the truncation of the fixed-point step
        // does not build up across runs.
        v.position += rate * count;
        i += count;
        if (v.step != 0.0f) {
            v.gain += v.step * static_cast<float>(count);
            // The rounded-up run may overshoot, so the gain snaps to the target in either
            // direction.
            if (v.step > 0.0f ? v.gain >= v.target : v.gain <= v.target) {
                v.gain = v.target;
                v.step = 0.0f;
                if (v.stopAtTarget) v.active = false;
            }
        }
        if (reachesEnd) {
            if (v.desc.loop) {
                // Keeps the overshoot: position 12 in a clip of 10 goes on at 2, so the pitch
                // stays even across the seam.
                v.position = std::fmod(v.position, length);
            } else {
                v.active = false;
            }
        }
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const Group& g = groups_[Index(v.desc.group)];
        if (g.paused) continue;
        Render(v, out, frames, g.current, g.target);
    }
    // Done after the voice loop because the voices of a group share the same ramp.
    for (Group& g : groups_)
        g.current = g.target;
    limiter_.Process(out, frames);
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        // Nothing is heard, so the group volume is passed as a plain 1.
        if (v.active && !groups_[Index(v.desc.group)].paused) Render(v, nullptr, frames, 1, 1);
    }
    // Volumes settle here too, so an output opened later starts without an old glide.
    for (Group& g : groups_)
        g.current = g.target;
}

}  // namespace zr
