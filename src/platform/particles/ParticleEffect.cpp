/*
 * Runs a particle effect on the CPU: Play starts a cycle and fires its burst, and each Simulate
 * step first ages, moves and drops the live particles, then emits new ones. Newborn particles
 * therefore first move in the following step. Emission and life are tracked apart: emitting_ ends
 * with the cycle or Stop, while playing_ lasts until a one-shot's last particle is gone. All
 * randomness comes from the effect's own engine, seeded in Awake.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace zr {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleEffect::Awake() {
    const auto id = static_cast<std::uint32_t>(GetInstanceID());
    // The multiplication wraps in 32 bits and spreads neighbouring ids far apart, so effects left
    // on seed 0 do not start from similar seeds.
    random_.seed(randomSeed != 0 ? randomSeed : id * 2654435761u + 1u);
    // Room for the live particles now, as the scene is built, not at the first play.
    particles_.reserve(static_cast<std::size_t>(std::clamp(MostLive(), 0, 512)));
}

int ParticleEffect::MostLive() const {
    // Bursts alone: one per cycle, each living at most the longest lifetime (a long frame can
    // fire one more cycle's burst before the oldest dies). A steady rate can reach the cap.
    // Stop then Play on a live one-shot can hold two bursts: the vector grows then.
    if (emissionRate > 0.0f) return maxParticles;
    if (!looping) return std::min(burstCount, maxParticles);
    if (!(duration > 0.0f)) return maxParticles;
    // With a longest lifetime of 2.5 and a duration of 1 this is 2 + 2 = 4 cycles, so bursts of 10
    // reserve room for 40.
    const float cycles = std::floor(std::max(startLifetime.min, startLifetime.max) / duration) + 2;
    // Compared as floats before the cast below, so a huge or NaN product falls back to the cap
    // instead of overflowing an int.
    if (!(cycles * static_cast<float>(burstCount) < static_cast<float>(maxParticles)))
        return maxParticles;
    return static_cast<int>(cycles) * burstCount;
}

void ParticleEffect::OnEnable() {
    ComponentList<ParticleEffect>::Of(GetWorld()).Add(*this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    ComponentList<ParticleEffect>::Of(GetWorld()).Remove(*this);
}

void ParticleEffect::Update() {
    // Particles only show: play never reads them, and each effect draws on its own random.
    if (!GetWorld().framesDrawn) return;
    Simulate(GetWorld().time.deltaTime);
}

float ParticleEffect::Uniform(float min, float max) {
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(random_);
}

void ParticleEffect::Play() {
    // A one-shot whose last particles are still alive counts as playing, so it cannot restart
    // until they die or Stop is called.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

bool ParticleEffect::IsEmitting() const {
    return emitting_;
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i)
        EmitOne();
}

void ParticleEffect::EmitOne() {
    const float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * kPi / 180.0f;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
    // angle. A spread of 0 gives exactly +Z, 180 the full sphere.
    const float cosTheta = Uniform(std::cos(spread), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Uniform(0.0f, 2.0f * kPi);
    glm::vec3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    glm::vec3 origin{0.0f};
    if (shapeRadius > 0.0f) {
        // Picks an even direction, then a distance by cube root, because volume grows with the
        // radius cubed: a draw of 0.5 lands at about 0.79 of shapeRadius. Without the root,
        // particles would crowd the centre.
        const float z = Uniform(-1.0f, 1.0f);
        const float a = Uniform(0.0f, 2.0f * kPi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        origin = glm::vec3(r * std::cos(a), r * std::sin(a), z) * shapeRadius *
                 std::cbrt(Uniform(0.0f, 1.0f));
    }
    // World particles take the object's transform once, at birth, and do not follow it afterwards.
    // Local ones stay untransformed and rely on SimulationToWorld.
    if (simulationSpace == SimulationSpace::World) {
        origin = GetTransform().TransformPoint(origin);
        direction = GetTransform().TransformDirection(direction);
    }
    Particle p;
    p.position = origin;
    p.velocity = direction * Uniform(startSpeed.min, startSpeed.max);
    // The lower bound keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-4f, Uniform(startLifetime.min, startLifetime.max));
    p.startSize = Uniform(startSize.min, startSize.max);
    p.size = p.startSize * sizeOverLife.min;
    p.startColor = startColor;
    p.color = Multiply(startColor, colorOverLife.Evaluate(0.0f));
    particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    if (!emitting_ && particles_.empty()) {  // idle: most effects wait for their next play
        playing_ = false;
        return;
    }
    glm::vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    if (simulationSpace == SimulationSpace::Local) {
        // Gravity points down in the world, so it is turned into local axes; otherwise a tilted
        // effect would fall sideways.
        gravity = GetTransform().InverseTransformDirection(gravity);
    }
    std::size_t kept = 0;
    // Compacts in place: survivors are copied down in order, and kept never passes the particle
    // being read.
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * (sizeOverLife.min + (sizeOverLife.max - sizeOverLife.min) * t);
        p.color = Multiply(p.startColor, colorOverLife.Evaluate(t));
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (emitting_) {
        float emitTime = dt;
        cycleTime_ += dt;
        if (duration <= 0.0f) {
            if (!looping) emitting_ = false;
        } else if (cycleTime_ >= duration) {
            if (looping) {
                // A long frame can span several cycles, each with its burst: from 0, a step of 2.5
                // with duration 1 fires two and leaves 0.5.
                while (cycleTime_ >= duration) {
                    cycleTime_ -= duration;
                    Emit(burstCount);
                }
            } else {
                // Only the part of the step before the end emits: at 0.9 of 1 second, a step of
                // 0.25 counts as 0.1.
                emitTime -= cycleTime_ - duration;
                emitting_ = false;
            }
        }
        // Fractions carry over between steps: 10 per second at 0.25 s gives 2.5, so 2 now and 3
        // next time.
        emitDebt_ += std::max(0.0f, emissionRate) * std::max(0.0f, emitTime);
        const float whole = std::floor(emitDebt_);
        emitDebt_ -= whole;
        // Capped before the cast so that a huge count still fits an int.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::mat4 ParticleEffect::SimulationToWorld() const {
    if (simulationSpace == SimulationSpace::World) return glm::mat4(1.0f);
    return GetTransform().LocalToWorldMatrix();
}

}  // namespace zr
