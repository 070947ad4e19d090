#pragma once
// HapticGate: the rate limit of haptics. SA::PlayHaptic plays one only while the gate is open
// and closes it; the game manager of the game scene reopens it. Static: it outlives scene loads
// and is closed at launch. The shell owns it because the shell plays the haptics.

namespace zr {

struct HapticGate {
    static inline bool open = false;
};

}  // namespace zr
