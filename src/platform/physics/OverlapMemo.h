#pragma once
// OverlapMemo: what a caller keeps between its own repeated OverlapSphere queries. A query with
// the same centre, radius and trigger choice as the last one, while nothing in the physics
// scene has moved, been added, removed or rebuilt since, skips the broadphase search and the
// shape tests it already did; the layers are read afresh every time, so the answer (and its
// order) is always the one a fresh search gives. One memo per caller: its entries are only
// read while the scene that wrote them is unchanged.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

class btCollisionObject;

namespace zr {

struct ColliderEntry;

class OverlapMemo {
  public:
    OverlapMemo() { candidates_.reserve(1024); }  // the busiest crowd's, made up front

  private:
    friend class PhysicsScene;
    struct Candidate {
        const btCollisionObject* object;
        const ColliderEntry* entry;
        int child;            // child shape index of a compound object
        signed char touches;  // -1 not tested yet, else the sphere test's answer
    };
    std::uint64_t version_ = 0;  // the scene's version when written; 0 never matches
    glm::vec3 centre_{0.0f};
    float radius_ = 0.0f;
    bool triggers_ = false;
    std::vector<Candidate> candidates_;  // broadphase order, every collider of each object
};

}  // namespace zr
