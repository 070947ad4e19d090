#pragma once
// Twister: the standard 32-bit Mersenne Twister (std::mt19937's parameters) on 32-bit state
// words. It draws exactly std::mt19937's numbers, but libstdc++ stores that engine's 624 words
// as 64-bit uint_fast32_t (5 kB); this one holds them in 2.5 kB, which counts when every
// zombie's particle effects carry their own engine.

#include <cstdint>
#include <random>

namespace zr {

using Twister =
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                 0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

}  // namespace zr
