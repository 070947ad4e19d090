#pragma once
// KillCoins: a kill's money flies as a few small coins from the corpse to the money counter.
// On every positive OnAddMoneys it looks for the zombie that has just died; from where the main
// camera sees it, up to maxCoinsPerKill coins of the pool (one per unit of money) fly to
// `target` on real time, a little apart, and hide on arrival, when the counter gives a small
// pulse. Money that comes from no kill (a purchase, the first win's top-up) flies nowhere.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace zr {

class Camera;
class Canvas;
class ZombieController;

class KillCoins : public Component {
  public:
    Ref<Canvas> canvas;                  // the coins' canvas
    Ref<Transform> target;               // the money counter's coin; found by kTargetName if unset
    std::vector<Ref<GameObject>> coins;  // the pool, hidden
    static constexpr const char* kTargetName = "CoinIcon";
    int maxCoinsPerKill = 3;
    float flightSeconds = 0.55f;
    float stagger = 0.07f;  // seconds between the coins of one kill
    float spread = 28.0f;   // canvas units the coins start apart

    // The coins in flight.
    int Flying() const;

    void OnEnable() override;  // joins OnAddMoneys
    void OnDisable() override;

  private:
    void AddMoneys(int amount);
    GameObject* FreeCoin() const;

    Ref<Camera> camera_;
    // Zombies whose coins have flown, while they exist (kept room: a kill allocates nothing).
    std::vector<Ref<ZombieController>> seen_;
    std::vector<ZombieController*> zombies_;  // scratch, kept
};

}  // namespace zr
