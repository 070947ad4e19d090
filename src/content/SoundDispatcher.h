#pragma once
// SoundDispatcher: the one place where the game scene's sounds start. It listens to the bus
// events and the session notifications and turns them into sounds and music cues; no gameplay
// code plays a sound. What the bus does not tell (the engine's speed, nitro running, a weapon
// firing, zombies near the car, a button tapped) it reads from the scene each frame. The ears
// follow the main camera. One per game scene.
//
// A zombie kill arrives as a chain of events (kill text, nitro, money, the brake when rammed,
// the combo); the dispatcher notes the links and plays the hit, thump, money tick and combo
// step when the chain closes with OnGetCombo.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/SoundBank.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/CarDeadTypes.h"
#include "tools/FeedbackTypes.h"

namespace zr {

class CarNitroController;
class ComboController;
class EnvironmentManager;
class GameAudio;
class Camera;
class WeaponController;
class ZombieController;

class SoundDispatcher : public Component {
  public:
    // Song names: "menu", and one per environment index ("environment0", ...).
    static std::string EnvironmentSong(int index);

    // --- bus and session handlers --------------------------------------------------------
    void OnKillText();
    void OnNitro(float amount);
    void OnMoney(std::int32_t amount);
    void OnBrake(float duration, float multiplier);
    void OnCombo();
    void OnCarDead(CarDeadTypes type);
    void OnPraise(FeedbackTypes tier, bool random);
    void OnSpeed(float current, float max);
    void OnSessionStart();
    void OnSessionEnd(bool win);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // finds the car, weapons and camera; menu music
    void LateUpdate() override;

  private:
    GameAudio& Audio();
    glm::vec3 CarPosition() const;
    void FollowEngine();
    void WatchWeapons();
    void Groan();

    Ref<Transform> car_;
    Ref<CarNitroController> nitro_;
    Ref<ComboController> combo_;
    Ref<EnvironmentManager> environment_;
    Ref<Camera> camera_;
    struct Weapon {
        Ref<WeaponController> weapon;
        float lastElapsed = 0.0f;
    };
    std::vector<Weapon> weapons_;
    std::vector<ZombieController*> zombies_;  // Groan's scratch, kept

    VoiceHandle engine_;
    VoiceHandle roar_;
    bool nitroOn_ = false;
    float speed_ = 0.0f;  // 0..1 of the top speed
    bool killOpen_ = false;
    bool killRammed_ = false;
    int killMoney_ = 0;
    bool wrecked_ = false;
    std::int64_t clicks_ = 0;
    float groanIn_ = 2.0f;  // seconds until the next groan check
};

}  // namespace zr
