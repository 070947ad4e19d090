#pragma once
// Synth: renders a SynthPatch into a clip, once, at load. Deterministic: the same patch,
// seed and pitch give the same samples (the seed drives the noise; variants of one sound use
// different seeds). Values out of their range are pulled into it, so a bad patch still gives
// a finite, bounded clip; SynthPatch::Check reports them.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthPatch.h"

namespace zr {

// Seconds of audio the patch renders to (loops: `duration`), at most kMaxSynthSeconds.
double SynthLength(const SynthPatch& patch);
inline constexpr double kMaxSynthSeconds = 20.0;

// `pitch` multiplies every frequency (instrument notes, variants).
ClipRef RenderSynth(const SynthPatch& patch, std::uint32_t seed = 1, float pitch = 1.0f);

}  // namespace zr
