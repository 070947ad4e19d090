#pragma once
// The record behind one tween or sequence. Internal to Tweens; game code uses Tween handles.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace zr {

class Transform;

namespace detail {

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    Jump,
    Float,
    Sequence,
};

// One entry of a sequence's timeline: a child tween or a callback.
struct SequenceItem {
    double at = 0.0;    // start, seconds into the sequence
    double span = 0.0;  // delay + all loops of the child
    std::uint32_t child = 0;
    std::uint32_t childGeneration = 0;
    bool isCallback = false;
    TweenCallback callback;
};

struct TweenSlot {
    std::uint32_t generation = 1;
    TweenKind kind = TweenKind::Float;
    std::int8_t axis = -1;  // -1: all three components, else only that one
    bool alive = false;
    bool playing = true;
    bool started = false;
    bool finished = false;
    bool completeFired = false;
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool inSequence = false;
    bool queuedFree = false;
    bool listed = false;  // in the engine's running list
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    int loops = 1;          // < 0: forever
    float duration = 0.0f;  // seconds per pass (speed in units per second while speed based)
    float delay = 0.0f;
    double delayLeft = 0.0;
    double position = 0.0;   // seconds played since start-up, all passes
    double lastSeek = -1.0;  // inside a sequence: the child time last applied

    Transform* transform = nullptr;
    LifelineWatch links[2];
    std::uint8_t linkCount = 0;

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat rotationFrom{1, 0, 0, 0};
    glm::quat rotationTo{1, 0, 0, 0};  // on the same side as rotationFrom once started
    float angle = 0.0f;                // half the turn between them, radians (for slerp)
    float sinAngle = 0.0f;
    float cosAngle = 1.0f;
    float jumpHeight = 0.0f;
    int jumpCount = 0;
    TweenGetter getter;
    TweenSetter setter;
    TweenCallback onUpdate;
    TweenCallback onComplete;

    // Sequences only.
    std::vector<SequenceItem> items;
    double sequenceLength = 0.0;
    double lastItemStart = 0.0;
    double previousLocal = -1.0;
    int lastLoop = -1;
};

}  // namespace detail
}  // namespace zr
