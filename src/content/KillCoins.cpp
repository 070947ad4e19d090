/*
 * Turns a money message into a short coin flight: AddMoneys pairs the amount with one newly dead
 * zombie, takes hidden coins from the pool and hands them to the tweens. A coin's active flag is
 * the only record that it is in use, so the callback that hides it on landing also returns it to
 * the pool. Messages arrive only between OnEnable and OnDisable.
 */
#include "content/KillCoins.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "tools/BusSystem.h"
#include "tools/ExtensionsMethods.h"
#include "world/ZombieController.h"

namespace zr {

namespace {
constexpr std::size_t kSeenRoom = 1024;  // more zombies than the biggest horde has
}  // namespace

void KillCoins::OnEnable() {
    seen_.reserve(kSeenRoom);
    zombies_.reserve(kSeenRoom);
    BusSystem::OnAddMoneys.Subscribe(this, &KillCoins::AddMoneys);
}

void KillCoins::OnDisable() {
    BusSystem::OnAddMoneys.Unsubscribe(this, &KillCoins::AddMoneys);
}

int KillCoins::Flying() const {
    return static_cast<int>(std::count_if(
        coins.begin(), coins.end(), [](const auto& coin) { return coin && coin->ActiveSelf(); }));
}

GameObject* KillCoins::FreeCoin() const {
    for (const Ref<GameObject>& coin : coins) {
        if (coin && !coin->ActiveSelf()) return coin.Get();
    }
    return nullptr;
}

// Each call claims at most one corpse, the first dead zombie not yet in seen_, so several kills in
// one frame are paired one by one with their messages.
void KillCoins::AddMoneys(int amount) {
    const Canvas* onto = canvas.Get();
    if (!target && onto) {
        if (Transform* found = onto->GetTransform().FindDescendant(kTargetName)) target = found;
    }
    Transform* goal = target.Get();
    if (amount <= 0 || !goal || !onto) return;
    const ZombieController* dead = nullptr;
    GetWorld().FindAll(zombies_);
    std::erase_if(seen_, [](const Ref<ZombieController>& zombie) { return !zombie; });
    for (ZombieController* zombie : zombies_) {
        if (zombie->isDead && std::find(seen_.begin(), seen_.end(), zombie) == seen_.end()) {
            // Claimed before the camera tests below: a corpse that is out of view is used up too,
            // and cannot send coins for later money.
            seen_.emplace_back(zombie);
            dead = zombie;
            break;
        }
    }
    if (!dead) return;
    if (!camera_) camera_ = Camera::Main(GetWorld());  // the search walks the whole scene
    const Camera* camera = camera_.Get();
    const glm::vec3 body = dead->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f);
    if (!camera || camera->WorldToScreenPoint(body).z <= 0.0f) return;
    const glm::vec3 from = ExtensionsMethods::WorldToUISpace(*onto, body, *camera);
    const int count = std::min(amount, maxCoinsPerKill);
    Tweens& tweens = Tweens::Of(GetWorld());
    for (int i = 0; i < count; ++i) {
        GameObject* coin = FreeCoin();
        if (!coin) return;  // a storm of kills: the pool is the cap
        Transform& place = coin->GetTransform();
        // Spread on a spiral, not by the game's random numbers: replays stay the same.
        const float angle = 2.4f * static_cast<float>(i + 1);
        // With the default spread of 28, the first coin's angle of 2.4 gives about (-20.6, 18.9)
        // canvas units; the canvas scale below turns that into world units.
        const glm::vec3 jitter{spread * std::cos(angle), spread * std::sin(angle), 0.0f};
        place.SetPosition(from + jitter * onto->GetTransform().LossyScale().x);
        coin->SetActive(true);
        // The callback runs after the flight, when either object may be gone, so it holds Refs and
        // tests them.
        Ref<GameObject> flying = *coin;
        Ref<Transform> counter = *goal;
        tweens.Move(place, goal->Position(), flightSeconds)
            .SetEase(Ease::InQuad)
            .SetDelay(stagger * static_cast<float>(i))
            .SetUpdate(true)
            .OnComplete([flying, counter, &tweens] {
                if (GameObject* c = flying.Get()) c->SetActive(false);
                if (Transform* t = counter.Get()) {
                    t->SetLocalScale(glm::vec3(1.25f));
                    tweens.Scale(*t, 1.0f, 0.15f).SetUpdate(true);
                }
            });
    }
}

}  // namespace zr
