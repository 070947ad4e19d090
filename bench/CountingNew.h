#pragma once
// Replaces the global operator new/delete with counting versions so a benchmark can report
// how many heap allocations the measured code made. Include from exactly one .cpp per program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace zr::bench {
inline std::size_t allocationCount = 0;  // main thread only, like the code it measures
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++zr::bench::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return ::operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
