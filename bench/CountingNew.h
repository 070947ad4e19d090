#pragma once
// Replaces the global operator new/delete with counting versions so a benchmark can report
// how many heap allocations the measured code made. Include from exactly one .cpp per program.
// Bullet allocates through its own heap (BulletHeap): CountBullet() counts the blocks it takes
// from the system apart, in bulletAllocationCount.
//
// Finding where they come from: with ZR_ALLOC_STACKS=N in the environment, every allocation
// made while `recordStacks` is true also records its call stack (glibc backtrace), and
// PrintAllocationStacks lists the N most frequent stacks, resolved with addr2line (function
// names from the symbol table; file, line and inlined callers too when built with -g).

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/BulletHeap.h"

namespace zr::bench {

inline std::size_t allocationCount = 0;  // main thread only, like the code it measures
inline std::size_t bulletAllocationCount = 0;
inline bool recordStacks = false;  // the bench sets it around the frames it measures

namespace detail {
constexpr int kStackDepth = 20;
using Stack = std::array<void*, kStackDepth>;
inline bool inHook = false;    // the tally's own allocations are neither counted nor recorded
inline int stacksWanted = -1;  // -1: environment not read yet; 0: off

inline std::map<Stack, std::size_t>& Tally() {
    static auto* tally = new std::map<Stack, std::size_t>();  // outlives static destructors
    return *tally;
}

inline int StacksWanted() {
    if (stacksWanted < 0) {
        const char* value = std::getenv("ZR_ALLOC_STACKS");
        stacksWanted = value ? std::max(0, std::atoi(value)) : 0;
        if (stacksWanted > 0) {
            void* warm[1];
            backtrace(warm, 1);  // loads the unwinder now, not inside a counted allocation
        }
    }
    return stacksWanted;
}

[[gnu::noinline]] inline void Record() {
    Stack stack{};
    backtrace(stack.data(), kStackDepth);
    ++Tally()[stack];
}

// One line per frame: "function at file:line" (inlined callers as further lines).
inline std::string ResolveOnce(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "??";
    // Return addresses point past the call; step back into it for the line look-up.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                        reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -C -f -i -p -e '%s' 0x%zx 2>/dev/null",
                  info.dli_fname, static_cast<std::size_t>(offset));
    std::string out;
    if (std::FILE* pipe = popen(command, "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe))
            out += line;
        pclose(pipe);
    }
    if (out.empty() || out.starts_with("??")) {
        int status = 0;
        char* name = info.dli_sname ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status)
                                    : nullptr;
        out = (name             ? name
               : info.dli_sname ? info.dli_sname
                                : "??") +
              std::string(" in ") + info.dli_fname + "\n";
        std::free(name);
    }
    return out;
}

inline std::string Resolve(void* address) {
    static std::map<void*, std::string> resolved;  // addr2line is slow; stacks share frames
    auto found = resolved.find(address);
    if (found == resolved.end()) found = resolved.emplace(address, ResolveOnce(address)).first;
    return found->second;
}
}  // namespace detail

inline bool StacksEnabled() {
    return detail::StacksWanted() > 0;
}

// Counts (and, like operator new's, records the stacks of) the blocks Bullet's share takes
// from the system heap; what its free lists hand out again is not counted.
inline void CountBullet() {
    zr::SetBulletHeapWatcher([](std::size_t) {
        ++bulletAllocationCount;
        if (recordStacks && StacksEnabled() && !detail::inHook) {
            detail::inHook = true;
            detail::Record();
            detail::inHook = false;
        }
    });
}

// Prints the most frequent recorded stacks with their share per frame.
inline void PrintAllocationStacks(std::FILE* out, double frames) {
    if (!StacksEnabled()) return;
    detail::inHook = true;
    std::vector<std::pair<std::size_t, detail::Stack>> sorted;
    for (const auto& [stack, count] : detail::Tally())
        sorted.emplace_back(count, stack);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    if (sorted.size() > static_cast<std::size_t>(detail::stacksWanted))
        sorted.resize(static_cast<std::size_t>(detail::stacksWanted));
    for (const auto& [count, stack] : sorted) {
        std::fprintf(out, "== %zu allocations (%.2f per frame)\n", count,
                     frames > 0 ? static_cast<double>(count) / frames : 0.0);
        // Frame 0 is Record, 1 the allocating hook; the benchmark library's frames are noise.
        for (int i = 2; i < detail::kStackDepth && stack[static_cast<std::size_t>(i)]; ++i) {
            const std::string frame = detail::Resolve(stack[static_cast<std::size_t>(i)]);
            if (frame.starts_with("benchmark::")) break;
            std::fprintf(out, "  %s", frame.c_str());
        }
    }
    detail::Tally().clear();
    detail::inHook = false;
}

}  // namespace zr::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (!zr::bench::detail::inHook) {
        ++zr::bench::allocationCount;
        if (zr::bench::recordStacks && zr::bench::StacksEnabled()) {
            zr::bench::detail::inHook = true;
            zr::bench::detail::Record();
            zr::bench::detail::inHook = false;
        }
    }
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
