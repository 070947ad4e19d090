/*
 * Plays the sounds of a run by listening to the game's events and by checking each frame what no
 * event reports. A kill arrives as a chain of events: OnKillText opens it, OnBrake and OnMoney add
 * to it, and OnCombo closes it and plays its sounds together. LateUpdate does the polling, after
 * moving the listener to the camera: interface clicks, nitro and engine, weapon shots, and groans.
 * The looping engine and roar are held by handle, so a session's end, a wreck or disabling can
 * stop them.
 */
#include "content/SoundDispatcher.h"

#include <algorithm>
#include <cmath>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/WeaponController.h"
#include "car/WeaponSettings.h"
#include "content/GameAudio.h"
#include "economy/ComboController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "world/EnvironmentManager.h"
#include "world/ZombieController.h"

namespace zr {
namespace {

constexpr float kGroanRange = 30.0f;  // world units from the car

}  // namespace

std::string SoundDispatcher::EnvironmentSong(int index) {
    return "environment" + std::to_string(std::max(0, index));
}

GameAudio& SoundDispatcher::Audio() {
    return GameAudio::Of(GetWorld());
}

void SoundDispatcher::OnEnable() {
    zombies_.reserve(1024);  // the groan's look-up: room for the biggest horde, not grown in play
    BusSystem::OnCreateEnemyKillCounterText.Subscribe(this, &SoundDispatcher::OnKillText);
    BusSystem::OnCollectNitro.Subscribe(this, &SoundDispatcher::OnNitro);
    BusSystem::OnAddMoneys.Subscribe(this, &SoundDispatcher::OnMoney);
    BusSystem::OnHitBrake.Subscribe(this, &SoundDispatcher::OnBrake);
    BusSystem::OnGetCombo.Subscribe(this, &SoundDispatcher::OnCombo);
    BusSystem::OnCarDead.Subscribe(this, &SoundDispatcher::OnCarDead);
    BusSystem::OnActivateCollectFeedback.Subscribe(this, &SoundDispatcher::OnPraise);
    BusSystem::OnSetCarSpeedMeter.Subscribe(this, &SoundDispatcher::OnSpeed);
    SA::onStart.Subscribe(this, &SoundDispatcher::OnSessionStart);
    SA::onEnd.Subscribe(this, &SoundDispatcher::OnSessionEnd);
}

// Must undo each subscription made in OnEnable. The audio system is looked up with FindSystem and
// checked for null, so this also works in a world that has none.
void SoundDispatcher::OnDisable() {
    BusSystem::OnCreateEnemyKillCounterText.Unsubscribe(this, &SoundDispatcher::OnKillText);
    BusSystem::OnCollectNitro.Unsubscribe(this, &SoundDispatcher::OnNitro);
    BusSystem::OnAddMoneys.Unsubscribe(this, &SoundDispatcher::OnMoney);
    BusSystem::OnHitBrake.Unsubscribe(this, &SoundDispatcher::OnBrake);
    BusSystem::OnGetCombo.Unsubscribe(this, &SoundDispatcher::OnCombo);
    BusSystem::OnCarDead.Unsubscribe(this, &SoundDispatcher::OnCarDead);
    BusSystem::OnActivateCollectFeedback.Unsubscribe(this, &SoundDispatcher::OnPraise);
    BusSystem::OnSetCarSpeedMeter.Unsubscribe(this, &SoundDispatcher::OnSpeed);
    SA::onStart.Unsubscribe(this, &SoundDispatcher::OnSessionStart);
    SA::onEnd.Unsubscribe(this, &SoundDispatcher::OnSessionEnd);
    // The scene is going: its loops go with it (the music carries on across the load).
    if (GameAudio* audio = GetWorld().FindSystem<GameAudio>()) {
        audio->GetMixer().Stop(engine_, 0.2f);
        audio->GetMixer().Stop(roar_, 0.2f);
    }
}

void SoundDispatcher::Start() {
    World& world = GetWorld();
    if (auto* movement = world.FindFirst<CarMovementController>(true))
        car_ = &movement->GetTransform();
    nitro_ = world.FindFirst<CarNitroController>(true);
    combo_ = world.FindFirst<ComboController>(true);
    environment_ = world.FindFirst<EnvironmentManager>(true);
    camera_ = Camera::Main(world);
    // The present clock is the starting mark for WatchWeapons. Weapons are gathered here and not
    // looked for again each frame, so one created later makes no shot sound.
    for (WeaponController* weapon : world.FindAll<WeaponController>(true))
        weapons_.push_back({weapon, weapon->elapsedTime});
    // Starts from the present count so that earlier clicks do not tap in the first LateUpdate.
    if (UISystem* ui = world.FindSystem<UISystem>()) clicks_ = ui->ClickCount();
    GameAudio& audio = Audio();
    audio.Music().SetIntense(false);
    audio.Music().Play(audio.Bank().FindSong("menu"), 1.5f);
}

glm::vec3 SoundDispatcher::CarPosition() const {
    if (const Transform* car = car_.Get()) return car->Position();
    return glm::vec3(0.0f);
}

// --- a zombie kill, link by link -----------------------------------------------------------

void SoundDispatcher::OnKillText() {
    killOpen_ = true;
    killRammed_ = false;
    killMoney_ = 0;
}

void SoundDispatcher::OnNitro(float /*amount*/) {
    // Outside a kill only a breakable pickup hands out nitro.
    if (!killOpen_) Audio().Play(SoundId::Pickup);
}

// Spending sounds at once, even during a kill. Money earned in a kill is summed for OnCombo, and
// money earned outside one is silent.
void SoundDispatcher::OnMoney(std::int32_t amount) {
    if (amount < 0) {
        Audio().Play(SoundId::Purchase);
    } else if (killOpen_) {
        killMoney_ += amount;
    }
}

// The same event has two meanings: during a kill it says the car rammed the zombie, otherwise that
// it hit an obstacle.
void SoundDispatcher::OnBrake(float /*duration*/, float /*multiplier*/) {
    if (killOpen_) {
        killRammed_ = true;
    } else {
        const glm::vec3 at = CarPosition();
        Audio().Play(SoundId::BreakableObstacle, {.at = &at});
    }
}

void SoundDispatcher::OnCombo() {
    if (!killOpen_) return;
    killOpen_ = false;
    GameAudio& audio = Audio();
    // The car's place serves for a rammed zombie, and for a shot one when no weapon has a target.
    // If several weapons have targets, the last in the list decides.
    glm::vec3 at = CarPosition();
    if (!killRammed_) {
        // Shot: the hit is where the weapons aim.
        for (const Weapon& w : weapons_) {
            const WeaponController* weapon = w.weapon.Get();
            const GameObject* target = weapon ? weapon->closestObject.Get() : nullptr;
            if (target) at = target->GetTransform().Position();
        }
        audio.Play(SoundId::BulletImpact, {.at = &at});
    }
    audio.Play(SoundId::ZombieHit, {.gain = killRammed_ ? 1.0f : 0.7f, .at = &at});
    audio.Play(SoundId::RagdollThump,
               {.gain = 0.8f, .at = &at, .delay = 0.25f + 0.2f * audio.Random01()});
    const int combo = combo_ ? std::max(1, combo_->currentComboAmount) : 1;
    // Up the major scale with the combo, an octave at most.
    static constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    // Combo 3 is index 2, so 4 semitones and a pitch of about 1.26; from combo 8 on it stays at 12
    // semitones, twice the pitch. The max above keeps the combo at 1 or more, as combo - 1 could
    // otherwise go negative and wrap round in the cast.
    const int degree = kScale[std::min<std::size_t>(static_cast<std::size_t>(combo - 1), 7)];
    const float rise = std::exp2(static_cast<float>(degree) / 12.0f);
    if (killMoney_ > 0) audio.Play(SoundId::MoneyTick, {.pitch = rise, .delay = 0.05f});
    if (combo > 1) audio.Play(SoundId::ComboStep, {.pitch = rise});
}

// --- big moments -------------------------------------------------------------------------

void SoundDispatcher::OnCarDead(CarDeadTypes type) {
    // One wreck per session: OnSessionStart clears the flag, and until then further reports are
    // ignored.
    if (wrecked_) return;
    wrecked_ = true;
    GameAudio& audio = Audio();
    const glm::vec3 at = CarPosition();
    if (type == CarDeadTypes::Accident) audio.Play(SoundId::BarrierCrash, {.at = &at});
    audio.Play(SoundId::CarWreck, {.at = &at, .delay = 0.05f});
    audio.GetMixer().Stop(engine_, 0.15f);
    audio.GetMixer().Stop(roar_, 0.15f);
    audio.Music().Duck(0.2f, 1.5f, 2.0f);
}

void SoundDispatcher::OnPraise(FeedbackTypes tier, bool /*random*/) {
    static constexpr SoundId kStingers[] = {SoundId::PraiseLow, SoundId::PraiseMiddle,
                                            SoundId::PraiseHigh, SoundId::PraiseVeryHigh};
    const auto index = static_cast<std::size_t>(tier);
    if (index < std::size(kStingers)) Audio().Play(kStingers[index]);
}

void SoundDispatcher::OnSpeed(float current, float max) {
    // The test of max comes first, so nothing is divided by zero. A speed of 90 with a max of 60
    // is 1.5 and is held at 1.2.
    speed_ =
        max > 0.0f && std::isfinite(current / max) ? std::clamp(current / max, 0.0f, 1.2f) : 0.0f;
}

void SoundDispatcher::OnSessionStart() {
    GameAudio& audio = Audio();
    wrecked_ = false;
    const int index =
        environment_ ? environment_->currentEnvironmentIndex : SA::GetEnvironmentIndex();
    audio.Music().Play(audio.Bank().FindSong(EnvironmentSong(index)), 1.0f);
    // Stops an engine left from the session before, as its handle is about to be overwritten and
    // that loop could no longer be stopped from here. The new one starts silent, and FollowEngine
    // raises it from the next LateUpdate on.
    audio.GetMixer().Stop(engine_);
    engine_ = audio.Play(SoundId::Engine, {.gain = 0.0f, .loop = true});
}

void SoundDispatcher::OnSessionEnd(bool win) {
    GameAudio& audio = Audio();
    audio.GetMixer().Stop(engine_, 0.8f);
    audio.GetMixer().Stop(roar_, 0.4f);
    audio.Music().SetIntense(false);
    if (win) {
        audio.Play(SoundId::LevelWon);
        audio.Music().Duck(0.25f, 2.0f, 1.5f);
    } else {
        audio.Play(SoundId::LevelFailed, {.delay = 0.7f});
    }
    audio.Music().Play(audio.Bank().FindSong("menu"), 3.0f);
}

// --- what the bus does not tell ----------------------------------------------------------

void SoundDispatcher::FollowEngine() {
    GameAudio& audio = Audio();
    Mixer& mixer = audio.GetMixer();
    const CarNitroController* nitro = nitro_.Get();
    // SA::IsGame is part of the test so that the roar ends with the game even if the nitro flag
    // stays set.
    const bool nitroOn = nitro && nitro->isUsingNitro && SA::IsGame();
    if (nitroOn && !nitroOn_) {
        audio.Play(SoundId::NitroIgnition);
        roar_ = audio.Play(SoundId::NitroRoar, {.loop = true, .fadeIn = 0.25f});
    } else if (!nitroOn && nitroOn_) {
        mixer.Stop(roar_, 0.5f);
    }
    nitroOn_ = nitroOn;
    audio.Music().SetIntense(nitroOn);
    if (mixer.IsPlaying(engine_)) {
        // Pitch runs from 0.55 at rest to 1.3 at full speed, and to 1.6 at the 1.2 limit with
        // nitro on.
        const float pitch = 0.55f + 0.75f * speed_ + (nitroOn ? 0.15f : 0.0f);
        mixer.SetPitch(engine_, pitch);
        const float volume = audio.Bank().Get(SoundId::Engine).def.volume;
        // The bank's volume is multiplied in here. The speed factor goes from 0.45 at rest to 1 at
        // full speed and, unlike pitch, rises no further.
        mixer.SetGain(engine_, volume * (0.45f + 0.55f * std::min(1.0f, speed_)), 0.05f);
    }
}

void SoundDispatcher::WatchWeapons() {
    static constexpr SoundId kShots[] = {SoundId::GunShot, SoundId::MachineGunShot,
                                         SoundId::RocketShot};
    for (Weapon& w : weapons_) {
        const WeaponController* weapon = w.weapon.Get();
        if (!weapon) continue;
        // Firing restarts the weapon's clock.
        const bool fired = weapon->IsActiveAndEnabled() && weapon->elapsedTime < w.lastElapsed;
        // Stored before the tests below, so a restart that is not played cannot count again next
        // frame. A clock going from 0.5 to 0.02 is a shot; several shots between two frames sound
        // as one.
        w.lastElapsed = weapon->elapsedTime;
        if (!fired || !weapon->weaponSettings) continue;
        const auto kind = static_cast<std::size_t>(weapon->weaponSettings->WeaponType);
        if (kind >= std::size(kShots)) continue;
        const glm::vec3 at = weapon->GetTransform().Position();
        Audio().Play(kShots[kind], {.at = &at});
    }
}

void SoundDispatcher::Groan() {
    groanIn_ -= GetWorld().time.deltaTime;
    if (groanIn_ > 0.0f) return;
    GameAudio& audio = Audio();
    // The wait is drawn again before the tests, so when no game is running or no zombie is near,
    // the search is not repeated every frame.
    groanIn_ = 1.2f + 2.0f * audio.Random01();
    if (!SA::IsGame()) return;
    const glm::vec3 car = CarPosition();
    const ZombieController* nearest = nullptr;
    // Squared, like the distances, to spare the root. It is both the range limit and the nearest
    // found so far, so a zombie at 30 units or more is not heard.
    float best = kGroanRange * kGroanRange;
    GetWorld().FindAll(zombies_);
    for (const ZombieController* zombie : zombies_) {
        if (zombie->isDead) continue;
        const glm::vec3 d = zombie->GetTransform().Position() - car;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best) {
            best = distance;
            nearest = zombie;
        }
    }
    if (!nearest) return;
    const glm::vec3 at = nearest->GetTransform().Position();
    audio.Play(SoundId::ZombieGroan, {.at = &at});
}

void SoundDispatcher::LateUpdate() {
    GameAudio& audio = Audio();
    Camera* camera = camera_.Get();
    // The camera can go away or be switched off in play, so it is looked up again then. Without
    // one the listener is left where it last was.
    if (!camera || !camera->IsActiveAndEnabled()) camera_ = camera = Camera::Main(GetWorld());
    if (camera) {
        audio.Engine().SetListener(camera->GetTransform().Position(),
                                   camera->GetTransform().Right());
    }
    if (UISystem* ui = GetWorld().FindSystem<UISystem>()) {
        if (ui->ClickCount() != clicks_) audio.Play(SoundId::InterfaceTap);
        clicks_ = ui->ClickCount();
    }
    FollowEngine();
    WatchWeapons();
    Groan();
}

}  // namespace zr
