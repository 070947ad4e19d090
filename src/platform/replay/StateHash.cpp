/*
 * Feeds 64-bit integers byte by byte into a running FNV-1a value; floats, vectors and quaternions
 * are broken down until they reach that integer step. Since each step builds on the last, the same
 * values in another order give another hash. HashBodies uses this on body poses, and HashText
 * prints the result.
 */
#include "platform/replay/StateHash.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zr {

void StateHash::Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    // Takes the lowest byte first by shifting, so the machine's byte order does not matter.
    for (int i = 0; i < 8; ++i) {
        value_ ^= (bits >> (8 * i)) & 0xFFu;
        value_ *= 1099511628211ull;
    }
}

void StateHash::Add(float value) {
    // llround has no defined result for NaN or infinity, so these get fixed codes instead.
    if (!std::isfinite(value)) {
        Add(std::int64_t{std::isnan(value) ? 0x7FF8 : (value > 0 ? 0x7FF0 : -0x7FF0)});
        return;
    }
    // 1.2344 becomes 1234, as does 1.2341.
    Add(static_cast<std::int64_t>(std::llround(static_cast<double>(value) / kHashGrid)));
}

void StateHash::Add(const glm::vec3& value) {
    Add(value.x);
    Add(value.y);
    Add(value.z);
}

void StateHash::Add(const glm::quat& value) {
    // q and -q are one rotation.
    const float sign = value.w < 0.0f ? -1.0f : 1.0f;
    Add(value.w * sign);
    Add(value.x * sign);
    Add(value.y * sign);
    Add(value.z * sign);
}

std::uint64_t HashBodies(const World& world, std::uint32_t leftOutLayers, int* count) {
    StateHash hash;
    int bodies = 0;
    // The physics' own list: no search of the tree, and an order the same play repeats.
    const PhysicsWorld* physics = world.FindSystem<PhysicsWorld>();
    const int total = physics ? physics->BodyCount() : 0;
    for (int i = 0; i < total; ++i) {
        const GameObject& object = physics->BodyAt(i).GetGameObject();
        // The & 31 keeps the shift within 32 bits. A mask of 4 skips layer 2.
        if ((leftOutLayers >> (object.GetLayer() & 31)) & 1u) continue;
        const Transform& transform = object.GetTransform();
        hash.Add(transform.Position());
        hash.Add(transform.Rotation());
        ++bodies;
    }
    // Without a physics system the hash covers just this zero count.
    hash.Add(std::int64_t{bodies});
    if (count) *count = bodies;
    return hash.Value();
}

std::string HashText(std::uint64_t hash) {
    // Sixteen zero-padded digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace zr
