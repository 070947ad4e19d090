#pragma once
// MusicDirector: plays the songs of the sound bank with a step sequencer on the mixer's music
// group. Notes start sample-exact inside the frame that reaches them, so music repeats on the
// stepped clock like everything else. Changing song crossfades; the intense tracks fade in
// while the game is intense (nitro); Duck lowers the music under a big moment and lets it
// come back. Owned by GameAudio, which calls Update once per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "content/SoundBank.h"

namespace zr {

class MusicDirector {
  public:
    // Switches to the song (none: silence) over `crossfade` seconds; the same song goes on.
    void Play(const Song* song, float crossfade = 1.0f);
    const Song* Current() const { return players_.empty() ? nullptr : players_.back().song; }
    void SetIntense(bool intense) { intense_ = intense; }
    // Music down to `gain` at once, held `hold` seconds, back to full over `recover` seconds.
    void Duck(float gain, float hold, float recover);
    // The ducking factor for the music group now (1: none).
    float DuckGain() const { return duck_; }

    // Schedules the notes that start within the next `frames` samples.
    void Update(Mixer& mixer, int frames);

  private:
    struct Player {
        const Song* song = nullptr;
        std::int64_t position = 0;  // samples since the song started
        std::int64_t nextStep = 0;
        float gain = 0.0f;
        float target = 1.0f;
        float fadeSeconds = 1.0f;
    };
    std::vector<Player> players_;
    bool intense_ = false;
    float intensity_ = 0.0f;  // 0..1, glides after intense_
    float duck_ = 1.0f;
    float duckHold_ = 0.0f;
    float duckRecover_ = 1.0f;
};

}  // namespace zr
