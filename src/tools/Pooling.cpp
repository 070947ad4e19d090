#include "tools/Pooling.h"

#include <memory>

#include "platform/log/Log.h"

namespace zr {

void Pooling::Initialize() {
    for (zr::PoolSettings& group : PoolSettings) {
        for (std::shared_ptr<Pool>& pool : group.PoolObjects) {
            if (!pool) {
                LogError("Pooling: group \"{}\" has an empty pool entry", group.name);
                continue;
            }
            // The asset stays untouched; only the copy gets run-time state.
            pool = std::make_shared<Pool>(*pool);
            pool->Setup(GetTransform());
        }
    }
}

}  // namespace zr
