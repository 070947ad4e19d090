#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/VectorMath.h"

namespace zr {

Animator::Animator(AnimatorController controller) : controller_(std::move(controller)) {}

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    bound_ = false;
    triggers_.clear();
    Bind();
    Enter(StateIndex(controller_.defaultState), 0.0f);
}

void Animator::Bind() {
    if (bound_) return;
    bound_ = true;
    const std::size_t states = controller_.states.size();
    bones_.assign(states, {});
    keyRotations_.assign(states, {});
    for (std::size_t s = 0; s < states; ++s) {
        AnimatorState& state = controller_.states[s];
        for (BoneTrack& track : state.tracks) {
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
            std::vector<glm::quat>& rotations = keyRotations_[s].emplace_back();
            for (const BoneKey& key : track.keys)
                rotations.push_back(EulerToQuat(key.rotation));
            Transform* bone = FindBone(track.bone);
            if (!bone) {
                LogWarning("Animator on \"{}\": no bone \"{}\" for state \"{}\"",
                           GetGameObject().GetName(), track.bone, state.name);
            }
            bones_[s].emplace_back(bone);
        }
    }
    // A cross-fade holds at most every bone once: room now, not at the first transition.
    std::size_t tracks = 0;
    for (const auto& bones : bones_)
        tracks += bones.size();
    fadeFrom_.reserve(tracks);
    transitionTriggers_.clear();
    transitionTargets_.clear();
    transitionFrom_.clear();
    for (const AnimatorTransition& t : controller_.transitions) {
        transitionTriggers_.push_back(t.trigger.empty() ? 0 : StringToHash(t.trigger));
        transitionTargets_.push_back(t.to.empty() ? -1 : StateIndex(t.to));
        for (const AnimatorState& state : controller_.states)
            transitionFrom_.push_back(t.from.empty() || t.from == state.name);
        if (StateIndex(t.to) < 0) {
            LogWarning("Animator on \"{}\": transition to unknown state \"{}\"",
                       GetGameObject().GetName(), t.to);
        }
    }
    // Room for every trigger the transitions use, not at a zombie's first attack.
    triggers_.reserve(controller_.transitions.size());
}

Transform* Animator::FindBone(const std::string& name) const {
    // Depth first below this object.
    std::vector<Transform*> open(GetTransform().Children().rbegin(),
                                 GetTransform().Children().rend());
    while (!open.empty()) {
        Transform* node = open.back();
        open.pop_back();
        if (node->GetGameObject().GetName() == name) return node;
        open.insert(open.end(), node->Children().rbegin(), node->Children().rend());
    }
    return nullptr;
}

int Animator::StateIndex(std::string_view name) const {
    if (name.empty()) return controller_.states.empty() ? -1 : 0;
    for (std::size_t i = 0; i < controller_.states.size(); ++i) {
        if (controller_.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetTrigger(int hash) {
    if (std::find(transitionTriggers_.begin(), transitionTriggers_.end(), hash) ==
            transitionTriggers_.end() &&
        bound_ &&
        std::find(warnedTriggers_.begin(), warnedTriggers_.end(), hash) == warnedTriggers_.end()) {
        warnedTriggers_.push_back(hash);
        LogWarning("Animator on \"{}\": no transition uses trigger {}", GetGameObject().GetName(),
                   hash);
    }
    if (!IsTriggerSet(hash)) triggers_.push_back(hash);
}

void Animator::ResetTrigger(int hash) {
    std::erase(triggers_, hash);
}

bool Animator::IsTriggerSet(int hash) const {
    return std::find(triggers_.begin(), triggers_.end(), hash) != triggers_.end();
}

void Animator::Play(std::string_view state) {
    Bind();
    const int index = StateIndex(state);
    if (index < 0 || state.empty()) {
        LogWarning("Animator on \"{}\": no state \"{}\"", GetGameObject().GetName(), state);
        return;
    }
    Enter(index, 0.0f);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    return state_ >= 0 ? controller_.states[state_].name : kNone;
}

void Animator::Enter(int state, float fade) {
    fadeFrom_.clear();
    if (fade > 0.0f && state_ >= 0) {
        // Cross-fade from the pose shown now, for every bone either state moves.
        auto keep = [this](const Ref<Transform>& bone) {
            if (!bone) return;
            for (const BonePose& p : fadeFrom_) {
                if (p.bone == bone) return;
            }
            fadeFrom_.push_back({bone, bone->LocalRotation()});
        };
        for (const Ref<Transform>& bone : bones_[state_])
            keep(bone);
        if (state >= 0) {
            for (const Ref<Transform>& bone : bones_[state])
                keep(bone);
        }
    }
    state_ = state;
    normalizedTime_ = 0.0f;
    fadeLength_ = fadeFrom_.empty() ? 0.0f : fade;
    fadeElapsed_ = 0.0f;
}

bool Animator::TryTransitions() {
    const std::size_t states = controller_.states.size();
    for (std::size_t i = 0; i < controller_.transitions.size(); ++i) {
        const AnimatorTransition& t = controller_.transitions[i];
        if (!transitionFrom_[i * states + static_cast<std::size_t>(state_)]) continue;
        const int target = transitionTargets_[i];
        if (target < 0) continue;
        const int trigger = transitionTriggers_[i];
        if (trigger != 0) {
            if (!IsTriggerSet(trigger)) continue;
            ResetTrigger(trigger);
        } else if (t.from.empty() || normalizedTime_ < t.exitTime) {
            continue;
        }
        Enter(target, t.duration);
        return true;
    }
    return false;
}

void Animator::OnEnable() {
    Bind();
    triggers_.clear();
    sleptSeconds_ = 0.0f;
    Enter(StateIndex(controller_.defaultState), 0.0f);
}

void Animator::LateUpdate() {
    if (state_ < 0) return;
    if (asleep_) {
        sleptSeconds_ += GetWorld().time.deltaTime;
        return;
    }
    const float dt = GetWorld().time.deltaTime + sleptSeconds_;
    sleptSeconds_ = 0.0f;
    const AnimatorState& state = controller_.states[state_];
    normalizedTime_ += state.length > 0.0f ? dt / state.length : 1.0f;
    if (fadeLength_ > 0.0f) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeLength_ = 0.0f;
    }
    TryTransitions();
    ApplyPose();
}

glm::quat Animator::TrackRotation(const BoneTrack& track, const std::vector<glm::quat>& rotations,
                                  float t) const {
    if (track.pose) return track.pose(t);
    const std::vector<BoneKey>& keys = track.keys;
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    if (t <= keys.front().time) return rotations.front();
    if (t >= keys.back().time) return rotations.back();
    const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float x, const BoneKey& k) { return x < k.time; });
    const auto b = static_cast<std::size_t>(after - keys.begin());
    const float f = (t - keys[b - 1].time) / (keys[b].time - keys[b - 1].time);
    return Slerp(rotations[b - 1], rotations[b], f);
}

void Animator::ApplyPose() {
    const AnimatorState& state = controller_.states[state_];
    const float t = state.loop ? normalizedTime_ - std::floor(normalizedTime_)
                               : std::min(normalizedTime_, 1.0f);
    const float w = fadeLength_ > 0.0f ? fadeElapsed_ / fadeLength_ : 1.0f;
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        Transform* bone = bones_[state_][i].Get();
        if (!bone) continue;
        glm::quat rotation = TrackRotation(state.tracks[i], keyRotations_[state_][i], t);
        if (w < 1.0f) {
            for (const BonePose& p : fadeFrom_) {
                if (p.bone == bone) {
                    rotation = Slerp(p.rotation, rotation, w);
                    break;
                }
            }
        }
        // A held pose (one key) would only mark the bone's subtree as moved again.
        if (glm::normalize(rotation) != bone->LocalRotation()) bone->SetLocalRotation(rotation);
    }
}

}  // namespace zr
