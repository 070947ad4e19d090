#pragma once
// ParticleEffect: emits and simulates simple particles (no drawing; the renderer reads
// Particles()). Each frame (Update, scaled time) particles age, fall with gravity and move;
// those past their lifetime go. Emission runs from Play for `duration` seconds (again and
// again when looping): a burst of burstCount at the start of each cycle, then emissionRate per
// second, never beyond maxParticles live ones. Particles leave along the object's forward
// axis (+Z) within a cone of spreadAngle degrees (180: every direction), from a sphere of
// shapeRadius. Stop ends emission; the live particles play out. Play on a playing effect
// changes nothing. A world whose frames nobody draws (World::framesDrawn false) does not move
// particles at all.

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Gradient.h"
#include "platform/math/Twister.h"
#include "platform/particles/Particle.h"

namespace zr {

enum class SimulationSpace : std::int32_t { Local, World };

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

class ParticleEffect : public Component {
  public:
    // Emission.
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = false;  // Play when enabled
    int burstCount = 0;
    float emissionRate = 10.0f;  // particles per second
    int maxParticles = 100;
    // Start values (uniform in each range).
    FloatRange startLifetime{1.0f, 1.0f};  // seconds
    FloatRange startSpeed{5.0f, 5.0f};     // units per second
    FloatRange startSize{1.0f, 1.0f};      // world units
    Color startColor = Color::White();
    float spreadAngle = 25.0f;     // cone half-angle, degrees
    float shapeRadius = 0.0f;      // world units
    float gravityModifier = 0.0f;  // times 9.81 units/s² downwards
    // Over life (t = age / lifetime).
    FloatRange sizeOverLife{1.0f, 1.0f};  // size factor at birth (min) and at death (max)
    Gradient colorOverLife;               // multiplies startColor; no keys: white
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool additive = false;         // blend: additive, else alpha
    std::string texture;           // empty: a soft round dot
    std::uint32_t randomSeed = 0;  // 0: from the instance id (repeatable per run)

    void Play();
    // Ends emission; live particles stay until they die (or go at once with clear).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now.
    void Emit(int count);
    // Between Play and Stop (or the end of a one-shot's particles).
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles in simulation space.
    const std::vector<Particle>& Particles() const { return particles_; }
    // Simulation space to world space (identity for World).
    glm::mat4 SimulationToWorld() const;

    // One step of `dt` seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;  // joins the world's ComponentList<ParticleEffect>
    void OnDisable() override;
    void Update() override;

  private:
    // The most particles these settings can ever have alive at once.
    int MostLive() const;
    void EmitOne();
    float Uniform(float min, float max);

    std::vector<Particle> particles_;
    Twister random_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace zr
