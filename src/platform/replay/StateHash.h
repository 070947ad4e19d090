#pragma once
// StateHash: a 64-bit FNV-1a digest of the game's state, fed value by value. Floats are
// rounded to a fixed grid first (kHashGrid), so -0 and 0, and noise below the grid, hash alike.
// HashBodies digests the live rigid bodies' poses in the physics world's order.

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zr {

class World;

inline constexpr float kHashGrid = 1.0e-3f;

class StateHash {
  public:
    void Add(std::int64_t value);
    void Add(float value);
    void Add(const glm::vec3& value);
    void Add(const glm::quat& value);
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// The hash of every enabled Rigidbody's position and rotation, and how many there were,
// leaving out the bodies whose objects lie on `leftOutLayers` (a mask of layers 0..31):
// what only shows, whose motion play never reads, has no say in the state.
std::uint64_t HashBodies(const World& world, std::uint32_t leftOutLayers = 0, int* count = nullptr);

// What the game says about its state at one instant: the hash and a readable line.
struct StateSample {
    std::uint64_t hash = 0;
    std::string text;  // "car=... speed=... money=..." (no hash, no time)
};

// "0123456789abcdef".
std::string HashText(std::uint64_t hash);

}  // namespace zr
