#pragma once
// How a looping tween starts each new pass.

#include <cstdint>

namespace zr {

enum class LoopType : std::int32_t {
    Restart,  // jump back to the start value
    Yoyo,     // play the pass backwards
};

}  // namespace zr
