#pragma once
// VirtualCameras: the world's list of candidate virtual cameras (active and enabled ones).

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace zr {

class VirtualCamera;
class World;

class VirtualCameras final : public WorldSystem {
  public:
    // The world's list, added on first use.
    static VirtualCameras& Of(World& world);

    void Add(VirtualCamera& camera);
    void Remove(const VirtualCamera& camera);
    // Highest priority, most recently added among equals; null when there is none.
    VirtualCamera* Live() const;

  private:
    struct Entry {
        Ref<VirtualCamera> camera;
        std::uint64_t order;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace zr
