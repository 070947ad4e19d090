/*
 * Plays a state machine of bone rotations on the objects below its own. Share turns a controller
 * into read-only Motions that several animators can hold, and Bind resolves the bone names for
 * this one. LateUpdate then advances time and fade, tries the transitions and writes the pose. In
 * frames that are not drawn it writes just the bones that play reads; PoseNow catches up on the
 * others and has to run before the state or the controller changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/VectorMath.h"

namespace zr {

// Computes all that depends on the controller alone. The outer vectors of keyRotations, keyArcs
// and held run parallel to the states, the inner ones to the tracks of that state, so one pair of
// indices fits them all.
std::shared_ptr<const Animator::Motions> Animator::Share(AnimatorController controller) {
    auto motions = std::make_shared<Motions>();
    motions->controller = std::move(controller);
    AnimatorController& c = motions->controller;
    for (AnimatorState& state : c.states) {
        std::vector<std::vector<glm::quat>>& rotations = motions->keyRotations.emplace_back();
        std::vector<std::vector<SlerpArc>>& arcs = motions->keyArcs.emplace_back();
        std::vector<Motions::Held>& held = motions->held.emplace_back();
        for (BoneTrack& track : state.tracks) {
            // TrackRotation searches the keys by time and needs them sorted; the stable sort
            // leaves keys of equal time in their given order.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
            std::vector<glm::quat>& keys = rotations.emplace_back();
            for (const BoneKey& key : track.keys)
                keys.push_back(EulerToQuat(key.rotation));
            std::vector<SlerpArc>& between = arcs.emplace_back();
            // Arc k - 1 leads from key k - 1 to key k, so four keys give three arcs and a single
            // key gives none.
            for (std::size_t k = 1; k < keys.size(); ++k)
                between.push_back(SlerpArc::Between(keys[k - 1], keys[k]));
            Motions::Held& one = held.emplace_back();
            // Without a pose function and with at most one key the rotation never changes with
            // time, which lets PoseTrack skip the sampling. The normalized copy is there for
            // comparing with the bone.
            one.held = !track.pose && keys.size() <= 1;
            if (!keys.empty()) one.rotation = keys.front();
            one.kept = glm::normalize(one.rotation);
        }
    }
    // Gives each distinct name one index, so that FindBones looks for it once however many states
    // use it: "Hip", "Arm", "Hip" become 0, 1, 0.
    const auto name = [&names = motions->names](const std::string& wanted) {
        const auto at = std::find(names.begin(), names.end(), wanted);
        if (at != names.end()) return static_cast<std::uint32_t>(at - names.begin());
        names.push_back(wanted);
        return static_cast<std::uint32_t>(names.size() - 1);
    };
    for (const AnimatorState& state : c.states) {
        std::vector<std::uint32_t>& tracks = motions->trackNames.emplace_back();
        for (const BoneTrack& track : state.tracks)
            tracks.push_back(name(track.bone));
    }
    for (const std::string& read : c.readInPlay)
        motions->readNames.push_back(name(read));
    const float never = std::numeric_limits<float>::infinity();
    // For each state, the earliest time at which a transition without a trigger can leave it, or
    // infinity when there is none. Exits at 0.9 and 0.6 give 0.6.
    motions->exitFrom.assign(c.states.size(), never);
    for (const AnimatorTransition& t : c.transitions) {
        motions->transitionTriggers.push_back(t.trigger.empty() ? 0 : StringToHash(t.trigger));
        // An empty target has to be caught here, because StateIndex takes the empty name for the
        // first state.
        motions->transitionTargets.push_back(t.to.empty() ? -1 : motions->StateIndex(t.to));
        for (std::size_t s = 0; s < c.states.size(); ++s) {
            const bool from = t.from.empty() || t.from == c.states[s].name;
            // A flat table with one row per transition and one column per state: with 4 states,
            // transition 2 and state 1 meet at 2 * 4 + 1 = 9. An empty source name matches every
            // state.
            motions->transitionFrom.push_back(from);
            // A NaN exit time never holds a transition back (normalizedTime_ < NaN is false).
            const float at = std::isnan(t.exitTime) ? -never : t.exitTime;
            if (from && t.trigger.empty() && !t.from.empty())
                motions->exitFrom[s] = std::min(motions->exitFrom[s], at);
        }
    }
    return motions;
}

// The empty name stands for the first state, so a controller without a named default still starts
// somewhere. An unknown name, or a controller without states, gives -1; of two states with the
// same name the first is found.
int Animator::Motions::StateIndex(std::string_view name) const {
    if (name.empty()) return controller.states.empty() ? -1 : 0;
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        if (controller.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Animator::Animator() : Animator(AnimatorController{}) {}

Animator::Animator(AnimatorController controller) : motions_(Share(std::move(controller))) {}

// A null argument is replaced by an empty controller, so motions_ can be read without a check.
Animator::Animator(std::shared_ptr<const Motions> motions)
    : motions_(motions ? std::move(motions) : Share({})) {}

void Animator::SetController(AnimatorController controller) {
    // Has to come first, while state_ and the bound bones still belong to the old controller. The
    // Enter below passes no fade for a related reason: with one it would use the old state_ as an
    // index into the new bones_.
    PoseNow();
    motions_ = Share(std::move(controller));
    bound_ = false;
    triggers_.clear();
    Bind();
    Enter(StateIndex(Controller().defaultState), 0.0f);
}

// Runs once per controller. Missing objects are logged and then passed over, so an incomplete
// skeleton still plays the tracks it has bones for.
void Animator::Bind() {
    if (bound_) return;
    bound_ = true;
    const AnimatorController& controller = Controller();
    const std::vector<Transform*> found = FindBones();
    // Every object between the animator and what play reads, the read object included.
    std::vector<const Transform*> read;
    for (std::size_t r = 0; r < controller.readInPlay.size(); ++r) {
        const Transform* node = found[motions_->readNames[r]];
        if (!node) {
            LogWarning("Animator on \"{}\": no object \"{}\" that play reads",
                       GetGameObject().GetName(), controller.readInPlay[r]);
        }
        // The parents count as well, because turning one of them moves the object that play reads.
        for (; node && node != &GetTransform(); node = node->Parent())
            read.push_back(node);
    }
    bones_.assign(controller.states.size(), {});
    readInPlay_.assign(controller.states.size(), {});
    for (std::size_t s = 0; s < controller.states.size(); ++s) {
        const AnimatorState& state = controller.states[s];
        bones_[s].reserve(state.tracks.size());
        for (std::size_t t = 0; t < state.tracks.size(); ++t) {
            const BoneTrack& track = state.tracks[t];
            Transform* bone = found[motions_->trackNames[s][t]];
            if (!bone) {
                LogWarning("Animator on \"{}\": no bone \"{}\" for state \"{}\"",
                           GetGameObject().GetName(), track.bone, state.name);
            }
            const bool readInPlay = std::find(read.begin(), read.end(), bone) != read.end();
            if (bone && readInPlay)
                readInPlay_[s].push_back(static_cast<std::uint32_t>(bones_[s].size()));
            // A missing bone still gets its entry, which keeps bones_[s] parallel to the tracks of
            // the state; PoseTrack passes over it.
            bones_[s].push_back({bone, bone && readInPlay});
        }
    }
    // A cross-fade holds at most every bone once: room now, not at the first transition.
    // States mostly move the same bones, so count each once.
    std::vector<const Transform*> moved;
    for (const auto& bones : bones_) {
        for (const TrackBone& track : bones) {
            const Transform* bone = track.bone.Get();
            if (bone && std::find(moved.begin(), moved.end(), bone) == moved.end())
                moved.push_back(bone);
        }
    }
    fadeFrom_.reserve(moved.size());
    std::size_t tracks = 0;
    for (const AnimatorState& state : controller.states)
        tracks = std::max(tracks, state.tracks.size());
    // One remembered key position per track number, shared by all states: states with 12 and 20
    // tracks need 20. A position left by another state does no harm, since TrackRotation checks it
    // before use.
    keyAfter_.assign(tracks, 0);
    for (const AnimatorTransition& t : controller.transitions) {
        if (StateIndex(t.to) < 0) {
            LogWarning("Animator on \"{}\": transition to unknown state \"{}\"",
                       GetGameObject().GetName(), t.to);
        }
    }
    // Room for every trigger the transitions use, not at a zombie's first attack.
    triggers_.reserve(controller.transitions.size());
}

// Returns one entry per name, null where nothing was found. Children are pushed in reverse so that
// the first child is popped first; with duplicate names the first object in depth-first order
// wins. The animator's own object is not searched.
std::vector<Transform*> Animator::FindBones() const {
    const std::vector<std::string>& names = motions_->names;
    std::vector<Transform*> found(names.size(), nullptr);
    std::size_t missing = names.size();
    // One walk depth first below this object for every name at once.
    std::vector<Transform*> open(GetTransform().Children().rbegin(),
                                 GetTransform().Children().rend());
    while (!open.empty() && missing > 0) {
        Transform* node = open.back();
        open.pop_back();
        const std::string& name = node->GetGameObject().GetName();
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (!found[n] && names[n] == name) {
                found[n] = node;
                --missing;
                break;
            }
        }
        open.insert(open.end(), node->Children().rbegin(), node->Children().rend());
    }
    return found;
}

// A trigger that no transition uses is logged once per hash, and only after binding, but it is
// stored all the same. Setting a trigger twice keeps one entry, so a single transition uses it up.
void Animator::SetTrigger(int hash) {
    if (std::find(motions_->transitionTriggers.begin(), motions_->transitionTriggers.end(), hash) ==
            motions_->transitionTriggers.end() &&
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

// Starts the state from time 0 without a fade, even when it is already running. The empty name is
// refused here although StateIndex would accept it.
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
    return state_ >= 0 ? Controller().states[state_].name : kNone;
}

// The order matters: PoseNow needs the old state and its fade list, the new fade list needs the
// bones as PoseNow left them, and only then may state_ change. A state of -1 leaves the animator
// idle.
void Animator::Enter(int state, float fade) {
    // The state left keeps its bones where they were shown; a fade starts from there.
    PoseNow();
    fadeFrom_.clear();
    if (fade > 0.0f && state_ >= 0) {
        // Cross-fade from the pose shown now, for every bone either state moves.
        auto keep = [this](const TrackBone& track) {
            Transform* bone = track.bone.Get();
            if (!bone) return;
            for (const BonePose& p : fadeFrom_) {
                if (p.bone == bone) return;
            }
            fadeFrom_.push_back({bone, bone->LocalRotation()});
        };
        for (const TrackBone& track : bones_[state_])
            keep(track);
        if (state >= 0) {
            for (const TrackBone& track : bones_[state])
                keep(track);
        }
    }
    state_ = state;
    normalizedTime_ = 0.0f;
    // With no bone to fade from, the new state counts fully at once.
    fadeLength_ = fadeFrom_.empty() ? 0.0f : fade;
    fadeElapsed_ = 0.0f;
}

bool Animator::TryTransitions() {
    // With no trigger set only a timed exit can fire, and none is due before exitFrom. The caller
    // has made sure that state_ is not -1.
    if (triggers_.empty() && normalizedTime_ < motions_->exitFrom[state_]) return false;
    const std::size_t states = Controller().states.size();
    for (std::size_t i = 0; i < Controller().transitions.size(); ++i) {
        const AnimatorTransition& t = Controller().transitions[i];
        // Transitions are tried in the controller's order and the first that fits wins, at most
        // one per call.
        if (!motions_->transitionFrom[i * states + static_cast<std::size_t>(state_)]) continue;
        const int target = motions_->transitionTargets[i];
        if (target < 0) continue;
        const int trigger = motions_->transitionTriggers[i];
        if (trigger != 0) {
            if (!IsTriggerSet(trigger)) continue;
            // A triggered transition ignores its exit time. The trigger is used up only by the
            // transition taken; one that fits nothing in this state stays set for a later state.
            ResetTrigger(trigger);
        } else if (t.from.empty() || normalizedTime_ < t.exitTime) {
            continue;
        }
        Enter(target, t.duration);
        return true;
    }
    return false;
}

// Enabling starts over from the default state, so a trigger set or a state played while disabled
// is lost.
void Animator::OnEnable() {
    Bind();
    triggers_.clear();
    sleptSeconds_ = 0.0f;
    Enter(StateIndex(Controller().defaultState), 0.0f);
}

void Animator::OnDisable() {
    // Whatever takes the bones over (a ragdoll) starts from the pose shown.
    PoseNow();
}

// Writes the bones that undrawn frames left behind, from the time and weight last stored in
// shown_. The cleared flag makes further calls return at once until another undrawn frame.
void Animator::PoseNow() {
    if (!unposed_) return;
    unposed_ = false;
    if (state_ >= 0) WritePose(shown_, Bones::Others);
}

void Animator::LateUpdate() {
    if (state_ < 0) return;
    // Time asleep is saved up and applied in one step on waking: after 30 frames of 0.02 s the
    // next one advances by 0.62 s.
    if (asleep_) {
        sleptSeconds_ += GetWorld().time.deltaTime;
        return;
    }
    const float dt = GetWorld().time.deltaTime + sleptSeconds_;
    sleptSeconds_ = 0.0f;
    const AnimatorState& state = Controller().states[state_];
    // Counts in lengths of the state and runs on past 1 when looping, so an exit time of 2.5 waits
    // two and a half cycles. A state without length is over after one frame.
    normalizedTime_ += state.length > 0.0f ? dt / state.length : 1.0f;
    if (fadeLength_ > 0.0f) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeLength_ = 0.0f;
    }
    // Comes before the pose is written, so a state entered now is already the one posed in this
    // frame.
    TryTransitions();
    ApplyPose();
}

// A pose function takes precedence over keys, and a track with neither gives the identity
// rotation. Times outside the keys hold the nearest end.
glm::quat Animator::TrackRotation(const BoneTrack& track, const std::vector<glm::quat>& rotations,
                                  const std::vector<SlerpArc>& arcs, float t,
                                  std::uint32_t& after) {
    if (track.pose) return track.pose(t);
    const std::vector<BoneKey>& keys = track.keys;
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    // A time that is no number (a cycle too short for the clock) holds the first key too.
    if (!(t > keys.front().time)) return rotations.front();
    if (t >= keys.back().time) return rotations.back();
    // The first key after t: mostly the one of the frame before, else searched for.
    std::size_t b = after;
    // The remembered position counts only if t lies between its two keys; a loop that starts over
    // or a change of state fails this test and leads to the search. Testing for 0 first keeps b -
    // 1 in range.
    if (b == 0 || b >= keys.size() || keys[b - 1].time > t || !(t < keys[b].time)) {
        const auto found = std::upper_bound(keys.begin(), keys.end(), t,
                                            [](float x, const BoneKey& k) { return x < k.time; });
        b = static_cast<std::size_t>(found - keys.begin());
        after = static_cast<std::uint32_t>(b);
    }
    // The early returns leave t strictly between the first and last key, so b has a key on both
    // sides and their times differ. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
    const float f = (t - keys[b - 1].time) / (keys[b].time - keys[b - 1].time);
    return arcs[b - 1].At(f);
}

void Animator::ApplyPose() {
    const AnimatorState& state = Controller().states[state_];
    // A looping state keeps only the fraction, 2.25 becoming 0.25; one that does not loop stays at
    // its end.
    shown_.time = state.loop ? normalizedTime_ - std::floor(normalizedTime_)
                             : std::min(normalizedTime_, 1.0f);
    shown_.weight = fadeLength_ > 0.0f ? fadeElapsed_ / fadeLength_ : 1.0f;
    // Nobody sees the other bones: they wait until something asks for them.
    const bool drawn = GetWorld().framesDrawn;
    unposed_ = !drawn;
    WritePose(shown_, drawn ? Bones::All : Bones::ReadInPlay);
}

// ReadInPlay and Others split the tracks between them, so an undrawn frame followed by PoseNow
// poses what All would have.
void Animator::WritePose(const Shown& shown, Bones which) {
    const auto index = static_cast<std::size_t>(state_);
    const std::vector<TrackBone>& bones = bones_[index];
    const StateTracks state{bones.data(), motions_->held[index].data(),
                            Controller().states[index].tracks.data(),
                            motions_->keyRotations[index].data(), motions_->keyArcs[index].data()};
    if (which == Bones::ReadInPlay) {
        for (const std::uint32_t track : readInPlay_[index])
            PoseTrack(state, track, shown);
        return;
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (which == Bones::All || !bones[i].readInPlay) PoseTrack(state, i, shown);
    }
}

void Animator::PoseTrack(const StateTracks& state, std::size_t i, const Shown& shown) {
    Transform* bone = state.bones[i].bone.Get();
    if (!bone) return;
    // A held pose (one key) would only mark the bone's subtree as moved again.
    const Motions::Held& held = state.held[i];
    // Applies only at full weight: during a fade even a bone with a constant rotation still has to
    // travel from where it was.
    if (held.held && shown.weight >= 1.0f) {
        if (held.kept != bone->LocalRotation()) bone->SetLocalRotation(held.rotation);
        return;
    }
    glm::quat rotation =
        TrackRotation(state.tracks[i], state.rotations[i], state.arcs[i], shown.time, keyAfter_[i]);
    // The weight runs from the rotation kept at the start of the fade to that of the track: 0.05 s
    // into a fade of 0.2 s it is 0.25, a quarter of the way.
    if (shown.weight < 1.0f) {
        for (const BonePose& p : fadeFrom_) {
            if (p.bone == bone) {
                rotation = Slerp(p.rotation, rotation, shown.weight);
                break;
            }
        }
    }
    // An unchanged rotation is not written again, which spares the bone's subtree from being
    // marked as moved.
    if (glm::normalize(rotation) != bone->LocalRotation()) bone->SetLocalRotation(rotation);
}

}  // namespace zr
