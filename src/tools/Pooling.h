#pragma once
// Pooling: the scene's pool registry. When created it replaces every pool asset by a
// run-time copy and sets it up under its own transform; users then take copies from
// Pooling::Instance()->PoolSettings[group].PoolObjects[index].

#include <vector>

#include "tools/PoolSettings.h"
#include "tools/Singleton.h"

namespace zr {

class Pooling : public Singleton<Pooling> {
  public:
    // Designer-set groups; run-time copies after Initialize.
    std::vector<zr::PoolSettings> PoolSettings;

    // Copies and sets up every pool, group by group, in order.
    void Initialize() override;
};

}  // namespace zr
