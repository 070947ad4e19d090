#pragma once
// AutoplayBot: a player for headless runs (--autoplay). It taps the menu's upgrade cards it
// can afford (the garage's next car when that is the cheapest thing on offer) and the start
// button, steers round static obstacles towards the zombies ahead by dragging the scripted
// pointer, boosts with a double tap when the nitro meter is full, taps NEXT or RETRY on the end
// screens, and logs every level's result. It lives on its own object that survives scene loads.
// It drives with a human's limits (AutoplayHand): a reaction delay and a finger that strays,
// drawn per attempt from ZEDRALLY_BOT_SEED (default 1), so retries differ from first tries.
// Targets are located along the road once and then followed locally, so a frame costs no
// search of the whole path and no allocation.

#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/AutoplayHand.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "tools/CarDeadTypes.h"

namespace zr {

class CarMovementController;
class ObjectLoopAnimationController;
class ObstacleInteractionController;
class SplinePath;
class UpgradeManager;
class ZombieController;

class AutoplayBot : public Component {
  public:
    explicit AutoplayBot(ScriptedInput& input) : input_(input) {}

    int wins = 0;
    int losses = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void CarDead(CarDeadTypes deadType);

  private:
    void PlayMenu();
    void PlayDriving();
    void PlayEndScreen(bool won);
    // Taps the centre of the first active text whose string contains `caption`.
    // (With `whole`, the text must be exactly `caption`.)
    bool TapText(const std::string& caption, bool whole = false);
    UpgradeManager* CardToBuy();
    bool TapPurchase();
    void BeginAttempt();
    // Best lateral offset (world units from the road's centre line) for what lies ahead.
    float ChooseLane(const CarMovementController& car);
    // The car in play; its obstacles and zombies are gathered again when it changes (a level
    // is spawned whole with its car), so driving frames search no scene.
    CarMovementController* FindCar();
    void GatherTargets();
    void SteerTowards(float lateral, float current, float gain);
    struct Seen {
        float ahead;    // along the road from the car
        float lateral;  // across it from the centre line
    };
    // The inputs and answer of a target's last projection: a target that stands still, once
    // its distance along the road has settled, is projected again for nothing.
    struct Projection {
        glm::vec3 from{std::numeric_limits<float>::quiet_NaN()};
        float alongIn = std::numeric_limits<float>::quiet_NaN();
        float alongOut = 0.0f;
        float lateral = 0.0f;
    };
    // `along` is the last known distance along the road; it is refined from there.
    static Seen Project(const SplinePath& path, const Transform& t, float carDistance, float& along,
                        Projection* last = nullptr);
    static std::optional<float> ForcedLane();
    static std::optional<float> EnvNumber(const char* name);
    static float EnvSeconds(const char* name);
    // Boosts with a double tap, one step per frame.
    void DoubleTap();

    ScriptedInput& input_;
    float cooldown_ = 0.0f;  // seconds until the next tap
    bool wasPlaying_ = false;
    bool steering_ = false;
    float pointerX_ = 360.0f;
    float endSeen_ = -1.0f;  // real time the end screen was first seen, or -1
    float lane_ = 0.0f;
    float levelStart_ = 0.0f;
    int levelPlayed_ = 0;
    int kills_ = 0;
    Ref<CarMovementController> car_;
    // This level's targets in hierarchy order, inactive ones included (skipped while so), each
    // with where it was last seen along the road (located the first time it is seen active).
    struct ObstacleTarget {
        Ref<ObstacleInteractionController> obstacle;
        Ref<ObjectLoopAnimationController> slide;  // a sliding barrier's loop
        float along = 0.0f;
        bool located = false;
        float lastLateral = 0.0f;
        bool seenLastFrame = false;
        Projection projection;
    };
    struct ZombieTarget {
        Ref<ZombieController> zombie;
        float along = 0.0f;
        bool located = false;
        Projection projection;
    };
    std::vector<ObstacleTarget> obstacles_;
    std::vector<ZombieTarget> zombies_;
    std::vector<Seen> seenObstacles_;  // this frame's, kept for their capacity
    std::vector<Seen> seenZombies_;
    AutoplayHand hand_;
    int attempt_ = 0;
    int attemptLevel_ = -1;
    int nitroTaps_ = 0;  // steps of a double tap still to do
    std::string cause_;
    std::string lastCause_;  // how the last attempt ended ("" for a win)
};

// Puts the bot into `world` (it survives scene loads).
void InstallAutoplayBot(World& world, ScriptedInput& input);

}  // namespace zr
