/*
 * Decides what a contact does from the car's state at that moment. Interact reaches both
 * controllers through finder components, then a living car leads straight to the zombie's death
 * sequence, while a wreck counts the zombie and gives it a seat or an attack. The count is kept on
 * the car and shared by its climbers, whereas reachedWreck_ belongs to one zombie and keeps it
 * from being counted twice.
 */
#include "world/ZombieCarImpactController.h"

#include "car/CarController.h"
#include "car/CarPlayerFinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "world/ZombieAnimationController.h"
#include "world/ZombieController.h"
#include "world/ZombieControllerFinder.h"
#include "world/ZombieFollowController.h"

namespace zr {

namespace {

constexpr float kJumpHeight = 1.0f;
constexpr float kJumpSeconds = 1.0f;

}  // namespace

void ZombieCarImpactController::Awake() {
    zombieControllerFinder = GetGameObject().GetComponent<ZombieControllerFinder>();
}

void ZombieCarImpactController::Interact(Transform& player) {
    const auto* finder = player.GetGameObject().GetComponent<CarPlayerFinder>();
    Transform* carTransform = finder ? finder->GetPlayerCar() : nullptr;
    auto* car =
        carTransform ? carTransform->GetGameObject().GetComponent<CarController>() : nullptr;
    ZombieControllerFinder* zombieFinder = zombieControllerFinder.Get();
    ZombieController* zombie = zombieFinder ? zombieFinder->GetZombieController() : nullptr;
    if (!car || !zombie) {
        LogError("Zombie contact on \"{}\": no {} to act on", GetGameObject().GetName(),
                 car ? "ZombieController" : "CarController behind the car's contact object");
        return;
    }

    if (!car->isDead) {
        zombie->OnZombieDead(DeadTypes::Car);
        return;
    }

    if (reachedWreck_) return;
    reachedWreck_ = true;
    if (ZombieFollowController* follow = zombie->zombieFollowController.Get())
        follow->canFollow = false;
    // The count is one-based: with 3 seats, n = 3 takes index 2 and n = 4 attacks instead.
    const int n = ++car->jumpedToCarZombieAmount;
    ZombieAnimationController* jumper = zombieAnimationController.Get();
    if (n > static_cast<int>(car->zombieJumpPositions.size())) {
        if (jumper) jumper->PlayAnimation(ZombieAnimations::Attack);
        return;
    }
    Transform* seat = car->zombieJumpPositions[static_cast<std::size_t>(n - 1)].Get();
    if (!jumper || !seat) return;
    // The jump ends a second later, when the zombie may be gone, so the callback holds a Ref and
    // checks it.
    Ref<ZombieAnimationController> landing =
        zombie->GetGameObject().GetComponent<ZombieAnimationController>();
    Tweens::Of(GetWorld())
        .Jump(jumper->GetTransform(), seat->Position(), kJumpHeight, 1, kJumpSeconds)
        .OnComplete([landing] {
            if (ZombieAnimationController* animation = landing.Get())
                animation->PlayAnimation(ZombieAnimations::JumpToCar);
        });
}

}  // namespace zr
