#include "content/AutoplayBot.h"
#include "content/MomentLog.h"

#include <cstdlib>
#include <optional>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/CarSettings.h"
#include "car/CarSwerveController.h"
#include "content/Garage.h"
#include "economy/UpgradeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"
#include "world/ObjectLoopAnimationController.h"
#include "world/ObstacleInteractionController.h"
#include "world/ZombieController.h"

namespace zr {

namespace {
constexpr float kTapInterval = 0.4f;         // seconds between taps on menus
constexpr float kLookAhead = 36.0f;          // world units of road whose zombies count
constexpr float kObstacleLookAhead = 60.0f;  // barriers are seen from further off
constexpr float kObstacleHalfWidth = 3.0f;   // half the barrier plus half the car
constexpr float kBerth = 1.0f;               // room kept from a barrier where the road allows
constexpr float kPixelsPerUnit = 90.0f;      // drag gain; the swerve smooths it down
constexpr float kReferenceGain = 0.0125f;    // SwerveSpeed the two values above were tuned on
}  // namespace

void AutoplayBot::OnEnable() {
    BusSystem::OnCarDead.Subscribe(this, &AutoplayBot::CarDead);
}
void AutoplayBot::OnDisable() {
    BusSystem::OnCarDead.Unsubscribe(this, &AutoplayBot::CarDead);
}

void AutoplayBot::CarDead(CarDeadTypes deadType) {
    if (cause_.empty()) cause_ = ToString(deadType);
}

void AutoplayBot::Update() {
    const float dt = GetWorld().time.unscaledDeltaTime;
    cooldown_ -= dt;
    if (SA::IsGame()) {
        if (!wasPlaying_ || levelPlayed_ != SA::GetLevel()) {
            BeginAttempt();
            wasPlaying_ = true;
            levelPlayed_ = SA::GetLevel();
            levelStart_ = static_cast<float>(GetWorld().time.unscaledTime);
            kills_ = SA::GetDeathZombie();
        }
        PlayDriving();
        return;
    }
    // Lift the finger, also when the level ended halfway through a double tap: held down, it
    // would turn every later tap into a second touch that no button takes.
    if (steering_ || nitroTaps_ > 0) {
        input_.Up();
        steering_ = false;
        nitroTaps_ = 0;
    }
    if (cooldown_ > 0.0f) return;
    if (wasPlaying_ && endSeen_ < 0.0f) endSeen_ = static_cast<float>(GetWorld().time.unscaledTime);
    if (wasPlaying_ &&
        GetWorld().time.unscaledTime - endSeen_ < EnvSeconds("ZEDRALLY_BOT_END_WAIT"))
        return;
    const bool won = TapText("NEXT");
    if (won || TapText("RETRY")) {
        if (wasPlaying_) PlayEndScreen(won);
        wasPlaying_ = false;
        endSeen_ = -1.0f;
        cooldown_ = kTapInterval;
        return;
    }
    if (TapPurchase()) {
        cooldown_ = kTapInterval;
        return;
    }
    PlayMenu();
}

void AutoplayBot::BeginAttempt() {
    const int level = SA::GetLevel();
    attempt_ = level == attemptLevel_ ? attempt_ + 1 : 1;
    attemptLevel_ = level;
    const float seed = std::clamp(EnvNumber("ZEDRALLY_BOT_SEED").value_or(1.0f), 0.0f, 4.0e9f);
    hand_.BeginAttempt(static_cast<std::uint32_t>(seed), level + 1, attempt_);
}

void AutoplayBot::PlayMenu() {
    // In a window the start-up notice (privacy policy) is the game's own dialog: accept it.
    if (TapText("TAP TO START") || TapText("OK", true)) cooldown_ = kTapInterval;
}

void AutoplayBot::PlayEndScreen(bool won) {
    (won ? wins : losses) += 1;
    const float seconds = static_cast<float>(GetWorld().time.unscaledTime) - levelStart_;
    LogInfo("Autoplay: level {} {} after {:.1f} s{}, {} kills, money {}", levelPlayed_ + 1,
            won ? "won" : "lost", seconds, cause_.empty() ? "" : " (" + cause_ + ")",
            SA::GetDeathZombie() - kills_, SA::GetMoneys());
    lastCause_ = cause_;
    cause_.clear();
}

bool AutoplayBot::TapText(const std::string& caption, bool whole) {
    const Screen& screen = UISystem::Of(GetWorld()).screen;
    for (Text* text : GetWorld().FindAll<Text>()) {
        if (!text->IsActiveAndEnabled()) continue;
        const std::string& shown = text->GetText();
        if (whole ? shown != caption : shown.find(caption) == std::string::npos) continue;
        const Rect rect = RectTransform::Of(text->GetGameObject()).ScreenRect();
        const glm::vec2 centre = rect.Center();
        input_.Tap({centre.x, screen.height - centre.y});
        return true;
    }
    return false;
}

UpgradeManager* AutoplayBot::CardToBuy() {
    // What keeps the car moving first: Power after a stall, else the cheapest card, so that
    // all three grow together; on equal prices Power, then Income, then Boost.
    const auto rank = [](UpgradeTypes type) {
        return type == UpgradeTypes::Power ? 0 : type == UpgradeTypes::Income ? 1 : 2;
    };
    UpgradeManager* pick = nullptr;
    for (UpgradeManager* upgrade : GetWorld().FindAll<UpgradeManager>()) {
        GameObject* active = upgrade->activeButton.Get();
        if (!active || !active->ActiveInHierarchy() || upgrade->IsMaxLevel()) continue;
        if (upgrade->GetCostAmount() > SA::GetMoneys()) continue;
        if (!pick) {
            pick = upgrade;
            continue;
        }
        const bool stalled = lastCause_ == "Stuck";
        const auto key = [&](UpgradeManager* u) {
            const bool power = u->upgradeType == UpgradeTypes::Power;
            return std::tuple(stalled && !power, u->GetCostAmount(), rank(u->upgradeType));
        };
        if (key(upgrade) < key(pick)) pick = upgrade;
    }
    return pick;
}

// The card to buy, or the garage's next car when that is the cheapest thing on offer (the
// cards bought out, too dear, or dearer than the car) and no stall asks for Power.
bool AutoplayBot::TapPurchase() {
    UpgradeManager* card = CardToBuy();
    GameObject* button = card ? card->activeButton.Get() : nullptr;
    const int next = GarageManager::NextCar();
    const int price = next < 0 ? 0 : kGarageCars[static_cast<std::size_t>(next)].price;
    const bool powerFirst =
        card && lastCause_ == "Stuck" && card->upgradeType == UpgradeTypes::Power;
    if (next >= 0 && price <= SA::GetMoneys() && !powerFirst &&
        (!card || card->GetCostAmount() > price)) {
        for (GarageManager* garage : GetWorld().FindAll<GarageManager>()) {
            GameObject* active = garage->activeLook.Get();
            if (active && active->ActiveInHierarchy()) button = active;
        }
    }
    if (!button) return false;
    const Screen& screen = UISystem::Of(GetWorld()).screen;
    const glm::vec2 centre = RectTransform::Of(*button).ScreenRect().Center();
    input_.Tap({centre.x, screen.height - centre.y});
    return true;
}

// A number from the environment; nothing when unset or junk.
std::optional<float> AutoplayBot::EnvNumber(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// ZEDRALLY_BOT_END_WAIT: seconds the bot looks at an end screen before tapping on (0: at once).
float AutoplayBot::EnvSeconds(const char* name) {
    return std::clamp(EnvNumber(name).value_or(0.0f), 0.0f, 30.0f);
}

// ZEDRALLY_BOT_LANE (lateral units, for screenshots of a swerve): the lane the bot keeps to
// whatever lies ahead. Unset, junk or off the road: the bot chooses.
std::optional<float> AutoplayBot::ForcedLane() {
    const std::optional<float> lane = EnvNumber("ZEDRALLY_BOT_LANE");
    if (!lane || std::abs(*lane) > 10.0f) return std::nullopt;
    return lane;
}

CarMovementController* AutoplayBot::FindCar() {
    CarMovementController* car = car_.Get();
    if (car && car->GetGameObject().ActiveInHierarchy()) return car;
    car = GetWorld().FindFirst<CarMovementController>();
    if (car != car_.Get() || (obstacles_.empty() && zombies_.empty())) {
        car_ = car;
        GatherTargets();
    }
    return car;
}

void AutoplayBot::GatherTargets() {
    obstacles_.clear();
    zombies_.clear();
    for (ObstacleInteractionController* obstacle :
         GetWorld().FindAll<ObstacleInteractionController>(true)) {
        ObstacleTarget target;
        target.obstacle = obstacle;
        const GameObject* mover = obstacle->GetGameObject().GetParent();
        auto* loop = mover ? mover->GetComponent<ObjectLoopAnimationController>() : nullptr;
        if (loop && loop->rightAndLeftLoop) target.slide = loop;
        obstacles_.push_back(target);
    }
    for (ZombieController* zombie : GetWorld().FindAll<ZombieController>(true)) {
        ZombieTarget target;
        target.zombie = zombie;
        zombies_.push_back(target);
    }
    seenObstacles_.reserve(obstacles_.size() * 2);
    seenZombies_.reserve(zombies_.size());
}

AutoplayBot::Seen AutoplayBot::Project(const SplinePath& path, const Transform& t,
                                       float carDistance, float& along, Projection* last) {
    const glm::vec3 p = t.Position();
    if (last && last->from == p && last->alongIn == along) {
        along = last->alongOut;
        return Seen{along - carDistance, last->lateral};
    }
    const float alongIn = along;
    glm::vec3 base, tangent;
    path.PositionAndTangentAt(along, base, tangent);
    along = std::clamp(along + glm::dot(p - base, tangent), 0.0f, path.Length());
    path.PositionAndTangentAt(along, base, tangent);
    // path.RotationAt(along), without looking the distance up again.
    const glm::vec3 right = LookRotation(tangent, glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
    const float lateral = glm::dot(p - base, right);
    if (last) *last = Projection{p, alongIn, along, lateral};
    return Seen{along - carDistance, lateral};
}

void AutoplayBot::PlayDriving() {
    CarMovementController* car = FindCar();
    if (!car) return;
    CarSwerveController* swerve = car->playerSwerveController.Get();
    if (!swerve) return;
    const std::optional<float> forced = ForcedLane();
    lane_ = forced.value_or(ChooseLane(*car));
    float aim = lane_;
    if (!forced) {
        const float limit = car->carSettings ? car->carSettings->SwerveSettings.SwerveAmount : 3.5f;
        aim = hand_.Aim(lane_, limit, GetWorld().time.deltaTime);
    }
    CarNitroController* nitro = car->carNitroController.Get();
    if (nitroTaps_ > 0 ||
        (nitro && !nitro->isUsingNitro && nitro->currentNitroAmount >= nitro->maxNitroAmount)) {
        DoubleTap();
        return;
    }
    const float gain = car->carSettings ? car->carSettings->SwerveSettings.SwerveSpeed : 0.0f;
    SteerTowards(aim, swerve->GetTransform().LocalPosition().x, gain);
}

float AutoplayBot::ChooseLane(const CarMovementController& car) {
    const PathFollower* follower = car.pathFollower.Get();
    const SplinePath* path = follower ? follower->GetPath() : nullptr;
    if (!path) return 0.0f;
    const float speed = std::max(car.currentSpeed, 1.0f);
    // Plans for where the car will be once the hand has reacted: a player anticipates what
    // stands still, so the delay costs only what moves or changes.
    const float carDistance = follower->Distance() + speed * hand_.ReactionSeconds();
    float limit = 3.2f;
    if (car.carSettings)
        limit = std::max(0.5f, car.carSettings->SwerveSettings.SwerveAmount - 0.1f);
    const float dt = std::max(GetWorld().time.deltaTime, 1e-4f);
    seenObstacles_.clear();
    for (ObstacleTarget& target : obstacles_) {
        ObstacleInteractionController* obstacle = target.obstacle.Get();
        const bool seenBefore = target.seenLastFrame;
        target.seenLastFrame = false;
        if (!obstacle || !obstacle->GetGameObject().ActiveInHierarchy()) continue;
        if (obstacle->obstacleType != ObstacleTypes::Static) continue;
        const Transform& where = obstacle->GetTransform();
        if (!target.located) {
            target.along = path->ClosestDistance(where.Position());
            target.located = true;
        }
        const float ahead = target.along - carDistance;
        if (ahead <= -1.0f || ahead >= kObstacleLookAhead) continue;
        const Seen seen = Project(*path, where, carDistance, target.along, &target.projection);
        target.seenLastFrame = true;
        // A sliding barrier: where it will be when the car gets there, bouncing at its ends.
        if (const ObjectLoopAnimationController* loop = target.slide.Get()) {
            float moverAlong = target.along;
            const float centre =
                Project(*path, loop->GetTransform(), carDistance, moverAlong).lateral;
            const float reach = std::abs(loop->rightTargetXValue - loop->leftTargetXValue) * 0.5f;
            const float velocity = seenBefore ? (seen.lateral - target.lastLateral) / dt : 0.0f;
            const float arrival = seen.ahead / speed + hand_.ReactionSeconds();
            float predicted = seen.lateral - centre + velocity * arrival;
            for (int bounce = 0; bounce < 4 && std::abs(predicted) > reach; ++bounce) {
                predicted = std::copysign(2.0f * reach, predicted) - predicted;
            }
            seenObstacles_.push_back({seen.ahead, centre + predicted});
        }
        target.lastLateral = seen.lateral;
        seenObstacles_.push_back(seen);
    }
    seenZombies_.clear();
    // Zombies walk only a little, and only near the car: far ones keep their place.
    const auto far = [carDistance](const ZombieTarget& target) {
        const float roughly = target.along - carDistance;
        return roughly <= -5.0f || roughly >= kLookAhead + 10.0f;
    };
    for (ZombieTarget& target : zombies_) {
        // Most are far: their place along the road tells without looking at the zombie.
        if (target.located && far(target)) continue;
        ZombieController* zombie = target.zombie.Get();
        if (!zombie || !zombie->GetGameObject().ActiveInHierarchy() || zombie->isDead) continue;
        const Transform& where = zombie->GetTransform();
        if (!target.located) {
            target.along = path->ClosestDistance(where.Position());
            target.located = true;
            if (far(target)) continue;
        }
        const Seen seen = Project(*path, where, carDistance, target.along, &target.projection);
        if (seen.ahead > 0.0f && seen.ahead < kLookAhead) seenZombies_.push_back(seen);
    }
    // While rams still brake the car (Power too low to shrug them off), a crowd can stall it:
    // take a few for the money and steer round the thickest part.
    const float hitBrake =
        car.carSettings ? car.carSettings->MoveForwardSettings.HitBrakeMultiplier : 4.0f;
    const bool ramsBrake = SA::GetHitBrakeDuration() * hitBrake > 1.0f;
    const int worth = ramsBrake ? 3 : 6;
    const int wall = ramsBrake ? 4 : 10;
    const float wallCost = ramsBrake ? 2.0f : 1.0f;
    float best = lane_;
    float bestScore = -1e9f;
    // A grid through the centre line, so that a gap in the middle is among the choices.
    const int steps = static_cast<int>(limit / 0.2f);
    for (int step = -steps; step <= steps; ++step) {
        const float lateral = static_cast<float>(step) * 0.2f;
        float score = -std::abs(lateral - lane_) * 0.5f;  // keep to the chosen lane
        for (const Seen& o : seenObstacles_) {
            const float apart = std::abs(lateral - o.lateral);
            if (apart < kObstacleHalfWidth) {
                score -= 1000.0f / (1.0f + o.ahead);
            } else if (apart < kObstacleHalfWidth + kBerth) {
                // Where there is room, a wide berth: a stray finger does not touch it then.
                score -= 6.0f * (kObstacleHalfWidth + kBerth - apart) / kBerth /
                         (1.0f + o.ahead * 0.05f);
            }
        }
        int hits = 0;
        for (const Seen& z : seenZombies_) {
            if (std::abs(lateral - z.lateral) < 1.4f) ++hits;
        }
        // Zombies pay, but a wall of them can stall the car.
        score += static_cast<float>(std::min(hits, worth)) -
                 wallCost * static_cast<float>(std::max(0, hits - wall));
        if (score > bestScore) {
            bestScore = score;
            best = lateral;
        }
    }
    return best;
}

void AutoplayBot::DoubleTap() {
    // Lift, press, lift, press on successive frames: two presses well within the tap gap.
    const glm::vec2 spot{360.0f, 900.0f};
    if (nitroTaps_ == 0) nitroTaps_ = 4;
    if (nitroTaps_ % 2 == 0) {
        input_.Up();
    } else {
        input_.Down(spot);
    }
    if (--nitroTaps_ == 0) {
        input_.Up();
        steering_ = false;
    }
}

void AutoplayBot::SteerTowards(float lateral, float current, float gain) {
    if (!steering_ || pointerX_ < 40.0f || pointerX_ > 680.0f) {
        if (steering_) {
            input_.Up();
            steering_ = false;
            return;  // lift the finger for a frame, then grip again in the middle
        }
        pointerX_ = 360.0f;
        input_.Down({pointerX_, 900.0f});
        steering_ = true;
        return;
    }
    // The same lateral motion whatever the drag gain: pixels are scaled to the reference gain.
    const float pixels = gain > 0.0f ? kReferenceGain / gain : 1.0f;
    const float step =
        std::clamp((lateral - current) * kPixelsPerUnit * 0.2f, -30.0f, 30.0f) * pixels;
    pointerX_ += step;
    input_.MoveTo({pointerX_, 900.0f});
}

void AutoplayBot::OnDestroy() {
    LogInfo("Autoplay: {} levels won, {} lost, reached level {}", wins, losses, SA::GetLevel() + 1);
}

void InstallAutoplayBot(World& world, ScriptedInput& input) {
    GameObject& bot = world.CreateGameObject("AutoplayBot");
    bot.DontDestroyOnLoad();
    bot.AddComponent<AutoplayBot>(input);
    bot.AddComponent<MomentLog>();
}

}  // namespace zr
