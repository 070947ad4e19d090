#pragma once
// Animator: plays an AnimatorController on the bones below its object, on scaled game time,
// each LateUpdate while enabled. Triggers are addressed by StringToHash of their name; a set
// trigger stays set until a transition uses it or it is reset. Enabling the animator starts
// over in the default state with no trigger set; while disabled it leaves the bones alone.
// Asleep (out of sight), it leaves the bones alone too but keeps its clock: on waking it poses
// them where an animator that never slept would have them.
// In a world whose frames nobody draws (World::framesDrawn false) it plays its states,
// transitions and triggers as ever but poses only the bones above what play reads
// (AnimatorController::readInPlay); the others are posed as a drawing world would show them
// when something asks (PoseNow, and before a ragdoll or anything else takes the bones over at
// disabling), before a transition fades from them, and every frame once the world draws.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/VectorMath.h"

namespace zr {

class Animator : public Component {
  public:
    // What every animator playing one controller can share: its states (keys in time order),
    // the keys as rotations and the transitions' look-ups. A horde of copies shares one (Share)
    // instead of each holding its own.
    struct Motions {
        AnimatorController controller;
        std::vector<std::vector<std::vector<glm::quat>>> keyRotations;  // [state][track][key]
        std::vector<std::vector<std::vector<SlerpArc>>> keyArcs;  // [state][track][key to next]
        std::vector<int> transitionTriggers;
        std::vector<int> transitionTargets;  // state index, -1 for none
        std::vector<char> transitionFrom;    // [transition * states + state]: may leave it
        // [state]: the earliest exit time of a transition leaving it without a trigger
        // (infinity for none): before it, and with no trigger set, nothing can leave.
        std::vector<float> exitFrom;
        // [state][track]: a track that holds one rotation throughout (no function, at most
        // one key), and that rotation as its bone keeps it (normalised).
        struct Held {
            bool held = false;
            glm::quat rotation{1, 0, 0, 0};
            glm::quat kept{1, 0, 0, 0};
        };
        std::vector<std::vector<Held>> held;
        // Every object the tracks and readInPlay name, once; by index into it, the name of
        // each [state][track] and of each readInPlay entry.
        std::vector<std::string> names;
        std::vector<std::vector<std::uint32_t>> trackNames;
        std::vector<std::uint32_t> readNames;
        int StateIndex(std::string_view name) const;
    };
    static std::shared_ptr<const Motions> Share(AnimatorController controller);

    Animator();
    explicit Animator(AnimatorController controller);
    explicit Animator(std::shared_ptr<const Motions> motions);

    // 32-bit FNV-1a over the name's UTF-8 bytes: "İsIdle" and "IsIdle" differ.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Replaces the states and transitions and starts in the default state.
    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return motions_->controller; }

    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int hash) const;

    // Jumps to the named state at its start (no cross-fade); unknown names are logged.
    void Play(std::string_view state);
    // "" when there are no states.
    const std::string& CurrentStateName() const;
    // Cycles played in the current state (not wrapped).
    float NormalizedTime() const { return normalizedTime_; }
    bool IsInTransition() const { return fadeLength_ > 0.0f; }

    // Sleep costs nothing per frame beyond adding up the time; the first LateUpdate after Wake
    // plays the slept time in the current state at once, then takes a due transition (one
    // whose exit time has passed, or a trigger set meanwhile).
    void Sleep() { asleep_ = true; }
    void Wake() { asleep_ = false; }
    bool IsAsleep() const { return asleep_; }

    // Writes every bone where a drawing world shows it now; a no-op when they are there.
    void PoseNow();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct BonePose {
        Ref<Transform> bone;
        glm::quat rotation;
    };
    struct TrackBone {
        Ref<Transform> bone;
        bool readInPlay = false;  // play reads below it: posed in every world
    };
    // Where ApplyPose last stood: the pose a drawing world shows until the next LateUpdate.
    struct Shown {
        float time = 0.0f;    // wrapped normalised time
        float weight = 1.0f;  // of the state against fadeFrom_
    };
    void Bind();
    // For each of motions_->names the first object of that name depth first below this
    // object, or null.
    std::vector<Transform*> FindBones() const;
    int StateIndex(std::string_view name) const { return motions_->StateIndex(name); }
    void Enter(int state, float fade);
    bool TryTransitions();
    // `after`: the key after the time last asked for, kept between calls (a hint only).
    static glm::quat TrackRotation(const BoneTrack& track, const std::vector<glm::quat>& rotations,
                                   const std::vector<SlerpArc>& arcs, float normalizedTime,
                                   std::uint32_t& after);
    void ApplyPose();
    enum class Bones { ReadInPlay, Others, All };
    // Poses those of the current state's bones at `shown`.
    void WritePose(const Shown& shown, Bones which);
    // One state's tracks, looked up once per pose rather than once per bone.
    struct StateTracks {
        const TrackBone* bones;
        const Motions::Held* held;
        const BoneTrack* tracks;
        const std::vector<glm::quat>* rotations;
        const std::vector<SlerpArc>* arcs;
    };
    void PoseTrack(const StateTracks& state, std::size_t track, const Shown& shown);

    std::shared_ptr<const Motions> motions_;
    std::vector<std::vector<TrackBone>> bones_;           // [state][track]
    std::vector<std::vector<std::uint32_t>> readInPlay_;  // [state]: tracks with readInPlay
    std::vector<std::uint32_t> keyAfter_;  // [track of the current state]: TrackRotation's hint
    std::vector<int> triggers_;
    std::vector<int> warnedTriggers_;
    int state_ = -1;
    float normalizedTime_ = 0.0f;
    std::vector<BonePose> fadeFrom_;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float sleptSeconds_ = 0.0f;
    Shown shown_;
    bool unposed_ = false;  // bones play does not read still wait for shown_
    bool bound_ = false;
    bool asleep_ = false;
};

}  // namespace zr
