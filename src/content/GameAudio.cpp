/*
 * Turns a request for a sound into a mixer voice and keeps the group volumes current. Play checks
 * the cooldown, draws pitch, gain and variant, applies the placement in the world and hands the
 * result to the mixer. Once a frame AfterRoutines works out how far busy effects push the music
 * down, reapplies the player settings with that factor and then advances the music.
 */
#include "content/GameAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "shell/PlayerSettings.h"

namespace zr {

// `render` counts only on the call that creates the system; later calls get the existing one
// whatever they pass.
GameAudio& GameAudio::Of(World& world, bool render) {
    if (auto* audio = world.FindSystem<GameAudio>()) return *audio;
    return world.AddSystem<GameAudio>(world, render);
}

GameAudio::GameAudio(World& world, bool render)
    : world_(world),
      engine_(AudioEngine::Of(world)),
      bank_(SoundBank::Load(world, render || engine_.HasOutput())) {
    // Far enough back that a first play at time 0 passes its cooldown. Variant -1 matches no
    // index, so the first pick stands.
    lastStart_.fill(-1e9);
    lastVariant_.fill(-1);
    ApplySettings(false);
}

void GameAudio::ApplySettings(bool glide) {
    const PlayerSettings& player = PlayerSettings::Current();
    Mixer& mixer = GetMixer();
    const float effects = player.soundOn ? player.soundVolume : 0.0f;
    mixer.SetGroupVolume(AudioGroup::Effects, effects, glide);
    mixer.SetGroupVolume(AudioGroup::Interface, effects, glide);
    mixer.SetGroupVolume(
        AudioGroup::Music,
        player.musicOn ? player.musicVolume * music_.DuckGain() * effectsDuck_ : 0.0f, glide);
}

// Xorshift: a non-zero state never turns into zero, where it would stick. The top 24 bits fit a
// float exactly, so the result stays below 1.
float GameAudio::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

VoiceHandle GameAudio::Play(SoundId id, const Params& params) {
    const SoundBank::Sound& sound = bank_->Get(id);
    const auto index = static_cast<std::size_t>(id);
    const double now = world_.time.unscaledTime;
    if (now - lastStart_[index] < sound.def.cooldown) return {};
    // Stamped before the later exits, so a call that ends up silent still starts the cooldown.
    lastStart_[index] = now;
    // The random draws happen whether or not anything is rendered, so runs stay in step.
    const float pitchDraw = Random01() * 2.0f - 1.0f;
    const float gainDraw = Random01() * 2.0f - 1.0f;
    const float variantDraw = Random01();
    if (sound.variants.empty()) return {};

    int variant = static_cast<int>(variantDraw * static_cast<float>(sound.variants.size()));
    variant = std::min(variant, static_cast<int>(sound.variants.size()) - 1);
    // A repeat moves on without another draw: with 3 variants a draw of 0.7 picks 2, and if 2
    // played last, 0 plays.
    if (sound.variants.size() > 1 && variant == lastVariant_[index]) {
        variant = (variant + 1) % static_cast<int>(sound.variants.size());
    }
    lastVariant_[index] = variant;

    float gain = sound.def.volume * params.gain * (1.0f + sound.def.gainRandom * gainDraw);
    float pan = params.pan;
    if (params.at) {
        const AudioEngine::Placement placed = engine_.Place(*params.at, 8.0f, 70.0f);
        gain *= placed.gain;
        pan = std::clamp(pan + placed.pan * 0.8f, -1.0f, 1.0f);
        if (gain <= 0.0f) return {};
    }
    const float pitch = params.pitch * std::exp2(sound.def.pitchRandom * pitchDraw / 12.0f);
    return GetMixer().Play({.clip = sound.variants[static_cast<std::size_t>(variant)],
                            .group = sound.group,
                            .gain = std::max(0.0f, gain),
                            .pan = pan,
                            .pitch = pitch,
                            .loop = params.loop,
                            .priority = sound.def.priority,
                            .fadeIn = params.fadeIn,
                            .delay = static_cast<std::int64_t>(
                                std::llround(std::max(0.0f, params.delay) * kAudioRate))});
}

void GameAudio::AfterRoutines() {
    // Busy effects take the music down by up to 4 dB: quickly, and back slowly.
    const float busy = std::min(1.0f, GetMixer().GroupLevel(AudioGroup::Effects) / 1.5f);
    // A level of 0.75 gives busy 0.5 and a target of 0.815. At 60 frames a second a third of the
    // gap closes per frame going down, a thirtieth coming back; the cap of 1 keeps a long frame
    // from overshooting.
    const float wanted = 1.0f - 0.37f * busy;
    const float seconds = std::max(0.0f, world_.time.unscaledDeltaTime);
    effectsDuck_ +=
        (wanted - effectsDuck_) * std::min(1.0f, seconds * (wanted < effectsDuck_ ? 20.0f : 2.0f));
    ApplySettings(true);
    if (!engine_.IsPaused()) music_.Update(GetMixer(), engine_.FramesThisFrame());
}

}  // namespace zr
