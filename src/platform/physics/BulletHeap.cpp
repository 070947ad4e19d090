/*
 * Rounds a request up to a size class and pops a block from that class's free list, or has Fresh
 * make one when the list is empty. Free finds the class in the header just before the block and
 * pushes the block back. One mutex guards the lists and the watcher, and Fresh relies on its
 * caller holding it.
 */
#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace zr {

namespace {

constexpr int kSmallestShift = 5;  // 32 bytes
constexpr int kClasses = 12;       // up to 64 KB
constexpr std::uint32_t kLarge = 0xffffffffu;
constexpr std::uint32_t kMagic = 0x42484541u;

// Sixteen bytes before every block: its class, so that a free finds its list.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    std::uint32_t magic;
};

// The link is written over the caller's bytes, not the header, so a free block needs no extra
// memory; the smallest class has room for a pointer.
struct FreeBlock {
    FreeBlock* next;
};

// constinit makes these ready before any dynamic initialiser runs, so allocations during static
// initialisation find a usable lock and empty lists.
constinit std::mutex lock;
constinit std::array<FreeBlock*, kClasses> freeLists{};
constinit BulletHeapWatcher watcher = nullptr;
constinit bool installed = false;

// Takes the smallest class that fits: 33 bytes gives class 1 (64 bytes), 65536 gives class 11, and
// 65537 gives -1.
int ClassOf(std::size_t size) {
    std::size_t capacity = std::size_t{1} << kSmallestShift;
    for (int c = 0; c < kClasses; ++c, capacity <<= 1) {
        if (size <= capacity) return c;
    }
    return -1;
}

std::size_t ClassBytes(int sizeClass) {
    return std::size_t{1} << (kSmallestShift + sizeClass);
}

// A new block from the system heap (lock held); its header says its class.
void* Fresh(std::size_t bytes, std::uint32_t sizeClass) {
    // Runs with the mutex held, which is not recursive: a watcher must not allocate through Bullet
    // or call SetBulletHeapWatcher.
    if (watcher) watcher(bytes);
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!header) return nullptr;
    header->sizeClass = sizeClass;
    header->magic = kMagic;
    return header + 1;
}

void* Allocate(std::size_t size) {
    const int sizeClass = ClassOf(size);
    std::lock_guard<std::mutex> guard(lock);
    if (sizeClass < 0) return Fresh(size, kLarge);
    if (FreeBlock* block = freeLists[static_cast<std::size_t>(sizeClass)]) {
        freeLists[static_cast<std::size_t>(sizeClass)] = block->next;
        return block;
    }
    return Fresh(ClassBytes(sizeClass), static_cast<std::uint32_t>(sizeClass));
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->magic != kMagic || header->sizeClass == kLarge) {
        std::free(header);
        return;
    }
    // The header is left as it is, so the block still carries its class when handed out again.
    std::lock_guard<std::mutex> guard(lock);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = block;
}

// Before main: no Bullet block exists yet that another allocator made.
[[maybe_unused]] const bool installedAtStart = (InstallBulletHeap(), true);

}  // namespace

void InstallBulletHeap() {
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustom(Allocate, Free);
}

void SetBulletHeapWatcher(BulletHeapWatcher newWatcher) {
    std::lock_guard<std::mutex> guard(lock);
    watcher = newWatcher;
}

void ReserveBulletHeap(std::size_t blockSize, std::size_t count) {
    const int sizeClass = ClassOf(blockSize);
    if (sizeClass < 0) return;
    std::lock_guard<std::mutex> guard(lock);
    FreeBlock*& list = freeLists[static_cast<std::size_t>(sizeClass)];
    std::size_t have = 0;
    // Counting stops at count, so a long list is not walked to its end. With 3 blocks free and 5
    // wanted, the next loop makes 2.
    for (FreeBlock* block = list; block && have < count; block = block->next)
        ++have;
    for (; have < count; ++have) {
        auto* block = static_cast<FreeBlock*>(
            Fresh(ClassBytes(sizeClass), static_cast<std::uint32_t>(sizeClass)));
        if (!block) return;
        block->next = list;
        list = block;
    }
}

}  // namespace zr
