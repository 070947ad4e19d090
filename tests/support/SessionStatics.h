#pragma once
// ResetSessionStatics: every static the session keeps (save record, settings, session flag and
// lists, haptic gate, load state), as at launch, and an empty bus. Tests call it before and
// after they run so that none sees another's leftovers.

#include "shell/SAHide.h"
#include "tools/BusSystem.h"

namespace zr::test {

inline void ResetSessionStatics() {
    SA::Hide::ResetStaticState();
    BusSystem::ClearAll();
}

}  // namespace zr::test
