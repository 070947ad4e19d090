#pragma once
// SynthPatch: the designer's recipe of one sound, read from JSON (assets/Audio). A patch is a
// few layers, each an oscillator or noise through an envelope and a filter, with pitch and
// cutoff sweeps; the patch adds an echo and its own gain. The synthesizer renders it once.

#include <string>
#include <vector>

namespace zr {

struct SynthLayer {
    std::string wave = "sine";  // sine, triangle, saw, square, noise
    float frequency = 440.0f;   // Hz at the start (noise: ignored)
    float frequencyEnd = 0.0f;  // Hz reached after sweepTime; 0: no sweep
    float sweepTime = 0.0f;     // seconds; 0: the whole layer
    float duty = 0.5f;          // square: high fraction of the cycle
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    float start = 0.0f;         // seconds after the sound starts
    float attack = 0.005f;      // seconds to full level
    float decay = 0.1f;         // seconds from full level to sustain
    float sustain = 0.0f;       // level held, 0..1
    float hold = 0.0f;          // seconds at the sustain level
    float release = 0.05f;      // seconds from sustain to silence
    float gain = 1.0f;
    float pan = 0.0f;             // unused by mono clips; kept for instruments that spread
    std::string filter = "none";  // none, lowpass, highpass, bandpass
    float cutoff = 8000.0f;       // Hz at the start
    float cutoffEnd = 0.0f;       // Hz at the end of the layer; 0: fixed
    float resonance = 0.7f;       // filter Q
    float drive = 0.0f;           // soft clipping, 0 (clean) .. 10

    // Seconds from the sound's start to the end of this layer's release.
    float End() const { return start + attack + decay + hold + release; }

    template <class V>
    void Reflect(V& v) {
        v("wave", wave);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("sweepTime", sweepTime);
        v("duty", duty);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("start", start);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("hold", hold);
        v("release", release);
        v("gain", gain);
        v("pan", pan);
        v("filter", filter);
        v("cutoff", cutoff);
        v("cutoffEnd", cutoffEnd);
        v("resonance", resonance);
        v("drive", drive);
    }
};

struct SynthPatch {
    std::vector<SynthLayer> layers;
    float duration = 0.0f;  // seconds; 0: until the last layer ends (plus the echo tail)
    bool loop = false;      // render a seamless loop of `duration` seconds
    float gain = 1.0f;
    float echoDelay = 0.0f;     // seconds; 0: no echo
    float echoFeedback = 0.0f;  // 0..0.9
    float echoMix = 0.0f;       // 0..1

    template <class V>
    void Reflect(V& v) {
        v("layers", layers);
        v("duration", duration);
        v("loop", loop);
        v("gain", gain);
        v("echoDelay", echoDelay);
        v("echoFeedback", echoFeedback);
        v("echoMix", echoMix);
    }

    // Problems that would make the sound wrong, each naming its field under `path`
    // ("sounds[2].layers[0].wave: ..."); empty when the patch renders as designed.
    std::vector<std::string> Check(const std::string& path) const;
};

}  // namespace zr
