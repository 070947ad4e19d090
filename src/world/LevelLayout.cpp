/*
 * Tells which of a level's paths is in use by checking, in template order, which objects are
 * active.
 */
#include "world/LevelLayout.h"

#include "platform/core/GameObject.h"
#include "platform/path/SplinePath.h"

namespace zr {

SplinePath* LevelLayout::DrivenPath() const {
    for (const auto& path : paths) {
        if (SplinePath* p = path.Get(); p && p->GetGameObject().ActiveInHierarchy()) return p;
    }
    return nullptr;
}

}  // namespace zr
