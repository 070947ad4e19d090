#pragma once
// BulletHeap: where Bullet's own allocations (btAlignedAlloc) come from. Freed blocks are kept
// in free lists by size class (powers of two up to 64 KB) and handed out again, so a corpse's
// bodies, shapes, joints, broadphase nodes and contact bookkeeping reuse the memory of earlier
// ones instead of going to the system heap every kill. Blocks are never given back: Bullet's
// share stays the size of its busiest moment. Larger blocks go straight to malloc.
//
// It is installed before main (from this module's static initialisation), so every Bullet
// block is made and freed by it. Thread-safe.

#include <cstddef>

namespace zr {

// Makes sure the heap is installed (it is, whenever this module is linked in).
void InstallBulletHeap();

// Called (under the heap's lock) each time Bullet's share takes fresh memory from the system
// heap: lets a benchmark count and trace them. nullptr stops it.
using BulletHeapWatcher = void (*)(std::size_t bytes);
void SetBulletHeapWatcher(BulletHeapWatcher watcher);

// Blocks of each size class kept ready at once (made now if the free lists hold fewer).
void ReserveBulletHeap(std::size_t blockSize, std::size_t count);

}  // namespace zr
