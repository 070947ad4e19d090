/*
 * Sequences songs step by step into the mixer, a block of samples at a time. Play only changes
 * fade targets and appends a player; Update schedules the notes, moves the fades and drops players
 * that have faded out, so several songs can sound during a crossfade. The newest player is last in
 * the list. Songs are held by raw pointer and must outlive their players.
 */
#include "content/MusicDirector.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

constexpr float kIntensitySeconds = 0.6f;

}  // namespace

void MusicDirector::Play(const Song* song, float crossfade) {
    if (!players_.empty() && players_.back().song == song && players_.back().target > 0.0f) return;
    const float seconds = std::max(0.01f, crossfade);
    for (Player& p : players_) {
        p.target = 0.0f;
        p.fadeSeconds = seconds;
    }
    if (!song) return;
    Player next;
    next.song = song;
    next.gain = players_.empty() ? 1.0f : 0.0f;  // the first song starts at once
    next.target = 1.0f;
    next.fadeSeconds = seconds;
    players_.push_back(next);
}

void MusicDirector::Duck(float gain, float hold, float recover) {
    // Overlapping ducks combine: the lowest gain and the longest hold win, while the recovery time
    // is the latest one given.
    duck_ = std::min(duck_, std::clamp(gain, 0.0f, 1.0f));
    duckHold_ = std::max(duckHold_, hold);
    duckRecover_ = std::max(0.01f, recover);
}

void MusicDirector::Update(Mixer& mixer, int frames) {
    if (frames <= 0) return;
    const float seconds = static_cast<float>(frames) / kAudioRate;
    if (duckHold_ > 0.0f) {
        duckHold_ -= seconds;
    } else {
        // The recovery time is that of a full climb from 0 to 1, so a duck to 0.4 is back after
        // 0.6 of it.
        duck_ = std::min(1.0f, duck_ + seconds / duckRecover_);
    }
    const float towards = intense_ ? 1.0f : 0.0f;
    intensity_ +=
        std::clamp(towards - intensity_, -seconds / kIntensitySeconds, seconds / kIntensitySeconds);

    for (Player& p : players_) {
        const double stepSamples = p.song->stepSeconds * kAudioRate;
        const std::int64_t end = p.position + frames;
        for (;; ++p.nextStep) {
            // Computed from the step number rather than summed, so rounding does not build up. At
            // 5512.5 samples a step, step 1 starts at 5513; a block of 800 from position 5000
            // plays it with a delay of 513.
            const auto start = static_cast<std::int64_t>(std::llround(p.nextStep * stepSamples));
            if (start >= end) break;
            for (const Song::Track& track : p.song->tracks) {
                // The modulo loops each track over its own length.
                const ClipRef& clip =
                    track.steps[static_cast<std::size_t>(p.nextStep) % track.steps.size()];
                const float level = track.intensity > 0 ? intensity_ : 1.0f;
                const float gain = track.gain * p.gain * level;
                if (!clip || gain <= 0.001f) continue;
                mixer.Play({.clip = clip,
                            .group = AudioGroup::Music,
                            .gain = gain,
                            .pan = track.pan,
                            .priority = 2,
                            .delay = std::max<std::int64_t>(0, start - p.position)});
            }
        }
        p.position = end;
        const float step = seconds / p.fadeSeconds;
        p.gain += std::clamp(p.target - p.gain, -step, step);
    }
    // Gain alone is not enough, since a song about to fade in is also at 0.
    std::erase_if(players_, [](const Player& p) { return p.target <= 0.0f && p.gain <= 0.0f; });
}

}  // namespace zr
