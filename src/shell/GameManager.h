#pragma once
// GameManager: the game scene's link between the session facade and the game. For now only
// the haptic gate, which lives on across scene loads.

namespace zr {

class GameManager {
  public:
    // A haptic may play now; closed at launch and by every played haptic.
    static inline bool canPlayHaptic = false;
};

}  // namespace zr
