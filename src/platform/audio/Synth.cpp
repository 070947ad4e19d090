/*
 * Turns a patch into finished mono samples. RenderSynth sizes a buffer from SynthLength, lets
 * RenderLayer add each layer into it, then applies the echo, folds a loop's tail over its start,
 * scales by the patch gain and hands the result to MakeClip. That order matters, because the fold
 * must see the echo and the tail must be cut off last. Rendering clamps bad values silently, while
 * SynthPatch::Check tests the raw ones and reports them, sharing only the name lookups with the
 * renderer.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zr {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, Saw, Square, Noise, Unknown };
enum class Filter { None, Lowpass, Highpass, Bandpass, Unknown };

Wave WaveOf(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    return Wave::Unknown;
}

Filter FilterOf(const std::string& name) {
    if (name == "none") return Filter::None;
    if (name == "lowpass") return Filter::Lowpass;
    if (name == "highpass") return Filter::Highpass;
    if (name == "bandpass") return Filter::Bandpass;
    return Filter::Unknown;
}

// NaN and infinity give the fallback, other values are clamped: with 440 as fallback and a range
// of 1..20000, 50000 becomes 20000 but NaN becomes 440.
float Finite(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// A layer with every value inside the range the renderer handles.
SynthLayer Sane(const SynthLayer& in) {
    SynthLayer l = in;
    l.frequency = Finite(l.frequency, 440.0f, 1.0f, 20000.0f);
    // Zero must survive here because it means no sweep, so only positive values are clamped. The
    // lower bound of 1 keeps the ratio of end to start above zero for std::pow in RenderLayer.
    l.frequencyEnd = l.frequencyEnd > 0.0f ? Finite(l.frequencyEnd, 0.0f, 1.0f, 20000.0f) : 0.0f;
    l.sweepTime = Finite(l.sweepTime, 0.0f, 0.0f, 30.0f);
    l.duty = Finite(l.duty, 0.5f, 0.01f, 0.99f);
    l.vibratoRate = Finite(l.vibratoRate, 0.0f, 0.0f, 100.0f);
    l.vibratoDepth = Finite(l.vibratoDepth, 0.0f, 0.0f, 24.0f);
    l.start = Finite(l.start, 0.0f, 0.0f, 30.0f);
    l.attack = Finite(l.attack, 0.0f, 0.0f, 30.0f);
    l.decay = Finite(l.decay, 0.0f, 0.0f, 30.0f);
    l.sustain = Finite(l.sustain, 0.0f, 0.0f, 1.0f);
    l.hold = Finite(l.hold, 0.0f, 0.0f, 30.0f);
    l.release = Finite(l.release, 0.0f, 0.0f, 30.0f);
    l.gain = Finite(l.gain, 0.0f, 0.0f, 4.0f);
    l.cutoff = Finite(l.cutoff, 8000.0f, 10.0f, 22000.0f);
    l.cutoffEnd = l.cutoffEnd > 0.0f ? Finite(l.cutoffEnd, 0.0f, 10.0f, 22000.0f) : 0.0f;
    l.resonance = Finite(l.resonance, 0.7f, 0.1f, 20.0f);
    l.drive = Finite(l.drive, 0.0f, 0.0f, 10.0f);
    return l;
}

// Envelope level at `t` seconds into the layer (after its start).
float Envelope(const SynthLayer& l, float t) {
    // The strict comparisons skip a stage of zero length, so no division by zero can happen. With
    // attack 0.005, decay 0.1 and sustain 0, t = 0.055 is halfway through the decay and gives 0.5.
    if (t < 0.0f) return 0.0f;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.decay) return 1.0f + (l.sustain - 1.0f) * (t / l.decay);
    t -= l.decay;
    if (t < l.hold) return l.sustain;
    t -= l.hold;
    if (t < l.release) return l.sustain * (1.0f - t / l.release);
    return 0.0f;
}

// Topology-preserving state-variable filter.
struct Svf {
    // The filter's memory between samples. Tune leaves it alone, so the cutoff can move during a
    // sound without resetting the filter.
    float ic1 = 0.0f, ic2 = 0.0f;
    float g = 0.0f, k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    // Must run before the first Run, since the initial coefficients are zero. The cutoff stops at
    // 0.45 of the sample rate (21600 Hz) because the tangent grows without bound towards half the
    // rate. A higher q means less damping k and a sharper peak.
    void Tune(float cutoff, float q) {
        const float nyquistSafe = std::min(cutoff, 0.45f * kAudioRate);
        g = std::tan(std::numbers::pi_v<float> * nyquistSafe / kAudioRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // One step yields the band-pass value v1 and the low-pass value v2, and the high-pass is what
    // remains of the input. Both must be computed before ic1 and ic2 are overwritten. An unknown
    // type passes the input through.
    float Run(float x, Filter type) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (type) {
            case Filter::Lowpass:
                return v2;
            case Filter::Highpass:
                return x - k * v1 - v2;
            case Filter::Bandpass:
                return v1;
            default:
                return x;
        }
    }
};

// Adds one layer into `out`, cut off at the buffer's end. `pitch` scales the oscillator's start
// and end frequencies; the cutoff, the vibrato rate and the times stay as they are.
void RenderLayer(const SynthLayer& raw, std::vector<float>& out, std::uint32_t seed, float pitch) {
    const SynthLayer l = Sane(raw);
    const Wave wave = WaveOf(l.wave);
    const Filter filter = FilterOf(l.filter);
    const auto first = static_cast<std::size_t>(std::lround(l.start * kAudioRate));
    const float length = l.attack + l.decay + l.hold + l.release;
    const auto frames = static_cast<std::size_t>(std::lround(length * kAudioRate));
    const std::size_t last = std::min(out.size(), first + frames);
    if (first >= last || wave == Wave::Unknown) return;

    const float f0 = l.frequency * pitch;
    const float f1 = l.frequencyEnd > 0.0f ? l.frequencyEnd * pitch : f0;
    const float sweep = l.sweepTime > 0.0f ? l.sweepTime : std::max(length, 1e-3f);
    const float c0 = l.cutoff;
    const float c1 = l.cutoffEnd > 0.0f ? l.cutoffEnd : c0;
    // Scales the tanh curve so that a full-scale input still comes out at full scale: drive 1
    // gives tanh(2) = 0.964, hence a factor of about 1.037.
    const float driveNorm = l.drive > 0.0f ? 1.0f / std::tanh(1.0f + l.drive) : 1.0f;
    std::uint32_t noise = seed * 2654435761u + 0x9E3779B9u;
    // The xorshift steps below would stay at zero forever if they started there.
    if (noise == 0) noise = 1;
    Svf svf;
    float phase = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / kAudioRate;
        // Retunes once per 32 samples, as the tangent and power are costly. Counting from the
        // layer's first sample makes sure the filter is tuned before it is first used.
        if (filter != Filter::None && ((i - first) & 31u) == 0) {
            const float u = std::min(1.0f, t / std::max(length, 1e-3f));
            // The cutoff moves by equal ratios, not equal steps: from 8000 to 500 Hz it passes
            // 2000 Hz halfway through the layer.
            svf.Tune(c0 * std::pow(c1 / c0, u), l.resonance);
        }
        float sample = 0.0f;
        if (wave == Wave::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            sample = static_cast<float>(noise) * (2.0f / 4294967295.0f) - 1.0f;
        } else {
            // The sweep is even in pitch: 440 to 880 Hz passes about 622 Hz halfway. Once the
            // sweep time is over, the exponent stays at 1 and the end frequency holds.
            float f = f0 * std::pow(f1 / f0, std::min(1.0f, t / sweep));
            if (l.vibratoDepth > 0.0f && l.vibratoRate > 0.0f) {
                // Twelve semitones double the frequency, so a depth of 1 swings it by a factor of
                // about 1.059 either way.
                f *= std::exp2(l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoRate * t));
            }
            switch (wave) {
                case Wave::Sine:
                    sample = std::sin(kTwoPi * phase);
                    break;
                case Wave::Triangle:
                    // Starts at the top: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                    sample = 4.0f * std::abs(phase - 0.5f) - 1.0f;
                    break;
                case Wave::Saw:
                    sample = 2.0f * phase - 1.0f;
                    break;
                // With duty 0.25 the levels are 1.5 and -0.5, which average to 0.25 * 1.5 - 0.75 *
                // 0.5 = 0. The peak can therefore exceed 1.
                case Wave::Square:
                    // Less the duty cycle's offset: a narrow pulse must carry no DC.
                    sample = (phase < l.duty ? 1.0f : -1.0f) - (2.0f * l.duty - 1.0f);
                    break;
                default:
                    break;
            }
            // Accumulating the phase keeps the wave continuous while the frequency changes.
            // Subtracting the floor also copes with steps of more than one whole cycle.
            phase += f / kAudioRate;
            phase -= std::floor(phase);
        }
        if (filter != Filter::None) sample = svf.Run(sample, filter);
        // Drive comes before the envelope, so the amount of distortion does not fade along with
        // the level.
        if (l.drive > 0.0f) sample = std::tanh(sample * (1.0f + l.drive)) * driveNorm;
        out[i] += sample * Envelope(l, t) * l.gain;
    }
}

// Seconds for the repeats to fall to a thousandth of their level, at most 3. Feedback 0.5 needs 10
// repeats, so a delay of 0.25 s gives 2.5 s; without feedback there is one repeat.
float EchoTail(const SynthPatch& patch) {
    const float delay = Finite(patch.echoDelay, 0.0f, 0.0f, 2.0f);
    const float feedback = Finite(patch.echoFeedback, 0.0f, 0.0f, 0.9f);
    if (delay <= 0.0f || patch.echoMix <= 0.0f) return 0.0f;
    const float repeats = feedback > 0.0f ? std::ceil(std::log(0.001f) / std::log(feedback)) : 1.0f;
    return std::min(3.0f, delay * repeats);
}

}  // namespace

// A loop lasts exactly its clamped duration, with no echo tail, since the length is its period.
// Otherwise a positive duration replaces the layers' end and the tail is still added: 1 s with a
// 2.5 s tail gives 3.5 s.
double SynthLength(const SynthPatch& patch) {
    if (patch.loop)
        return Finite(patch.duration, 1.0f, 0.01f, static_cast<float>(kMaxSynthSeconds));
    double end = 0.0;
    for (const SynthLayer& layer : patch.layers)
        end = std::max(end, static_cast<double>(Sane(layer).End()));
    if (patch.duration > 0.0f && std::isfinite(patch.duration)) end = patch.duration;
    return std::min(end + EchoTail(patch), kMaxSynthSeconds);
}

ClipRef RenderSynth(const SynthPatch& patch, std::uint32_t seed, float pitch) {
    pitch = Finite(pitch, 1.0f, 0.01f, 100.0f);
    const auto frames = static_cast<std::size_t>(std::lround(SynthLength(patch) * kAudioRate));
    if (frames == 0) return MakeClip({}, patch.loop);
    // A loop renders a little more and folds it over its start, so the seam is seamless.
    const std::size_t tail = patch.loop ? std::min<std::size_t>(kAudioRate / 20, frames / 4) : 0;
    std::vector<float> samples(frames + tail, 0.0f);
    // Each layer gets its own seed, so two noise layers in one patch do not produce identical
    // samples.
    std::uint32_t layerSeed = seed;
    for (const SynthLayer& layer : patch.layers)
        RenderLayer(layer, samples, layerSeed++, pitch);

    const float mix = Finite(patch.echoMix, 0.0f, 0.0f, 1.0f);
    const auto delay = static_cast<std::size_t>(
        std::lround(Finite(patch.echoDelay, 0.0f, 0.0f, 2.0f) * kAudioRate));
    if (delay > 0 && mix > 0.0f) {
        const float feedback = Finite(patch.echoFeedback, 0.0f, 0.0f, 0.9f);
        std::vector<float> wet(samples.size(), 0.0f);
        // Runs forward because each wet sample builds on the one a delay earlier. A single click
        // returns at 1, 0.5, 0.25 of its level with feedback 0.5, before `mix` is applied.
        for (std::size_t i = delay; i < samples.size(); ++i)
            wet[i] = samples[i - delay] + feedback * wet[i - delay];
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] += mix * wet[i];
    }
    // At i = 0 the result is samples[frames], the direct continuation of the loop's last sample;
    // the weight then shifts linearly to the original start.
    for (std::size_t i = 0; i < tail; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(tail);
        samples[i] = samples[i] * u + samples[frames + i] * (1.0f - u);
    }
    samples.resize(frames);
    const float gain = Finite(patch.gain, 0.0f, 0.0f, 4.0f);
    for (float& s : samples)
        s = std::isfinite(s) ? s * gain : 0.0f;
    return MakeClip(std::move(samples), patch.loop);
}

// The range tests are written as negated conditions so that NaN, which fails every comparison, is
// reported too.
std::vector<std::string> SynthPatch::Check(const std::string& path) const {
    std::vector<std::string> problems;
    const auto field = [&](const std::string& name, const std::string& what) {
        problems.push_back(path + "." + name + ": " + what);
    };
    if (layers.empty()) field("layers", "no layers: the sound would be silent");
    if (!(duration >= 0.0f)) field("duration", "must be 0 or more seconds");
    // Rendering would still go ahead: a loop with duration 0 is clamped to 0.01 s.
    if (loop && !(duration > 0.0f)) field("duration", "a loop needs a length in seconds");
    if (!(gain >= 0.0f && gain <= 4.0f)) field("gain", "must be within 0..4");
    if (!(echoFeedback >= 0.0f && echoFeedback <= 0.9f))
        field("echoFeedback", "must be within 0..0.9");
    if (!(echoDelay >= 0.0f && echoDelay <= 2.0f))
        field("echoDelay", "must be within 0..2 seconds");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SynthLayer& l = layers[i];
        const std::string at = "layers[" + std::to_string(i) + "].";
        if (WaveOf(l.wave) == Wave::Unknown)
            field(at + "wave",
                  "\"" + l.wave + "\" is not one of sine, triangle, saw, square, noise");
        if (FilterOf(l.filter) == Filter::Unknown)
            field(at + "filter",
                  "\"" + l.filter + "\" is not one of none, lowpass, highpass, bandpass");
        if (!(l.frequency > 0.0f && l.frequency <= 20000.0f))
            field(at + "frequency", "must be within 0..20000 Hz");
        if (!(l.frequencyEnd >= 0.0f && l.frequencyEnd <= 20000.0f))
            field(at + "frequencyEnd", "must be within 0..20000 Hz");
        if (!(l.sustain >= 0.0f && l.sustain <= 1.0f)) field(at + "sustain", "must be within 0..1");
        if (!(l.gain >= 0.0f && l.gain <= 4.0f)) field(at + "gain", "must be within 0..4");
        for (const auto& [name, value] : {std::pair<const char*, float>{"start", l.start},
                                          {"attack", l.attack},
                                          {"decay", l.decay},
                                          {"hold", l.hold},
                                          {"release", l.release},
                                          {"sweepTime", l.sweepTime}}) {
            if (!(value >= 0.0f && value <= 30.0f))
                field(at + name, "must be within 0..30 seconds");
        }
    }
    return problems;
}

}  // namespace zr
