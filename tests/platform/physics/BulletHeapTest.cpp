/*
 * Checks that memory Bullet takes through btAlignedAlloc comes from a heap that recycles freed
 * blocks. The fixture hooks a watcher into that heap, which bumps one shared counter. The tests
 * zero the counter just before the allocations they judge, then compare it with the number of
 * watcher calls expected.
 */
#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zr {
namespace {

// At namespace scope because the watcher lambda captures nothing.
std::size_t fresh = 0;

struct BulletHeapTest : ::testing::Test {
    void SetUp() override {
        fresh = 0;
        SetBulletHeapWatcher([](std::size_t) { ++fresh; });
    }
    // Detaches the watcher so that it doesn't stay installed after the test.
    void TearDown() override { SetBulletHeapWatcher(nullptr); }
};

// Every block is Bullet's aligned, whole (no neighbour writes into it), and once freed it serves
// the next allocation of its size class; past the largest class the system heap serves each.
TEST_F(BulletHeapTest, FreedBlocksServeTheirSizeAgainAndLargeOnesGoStraightToTheSystem) {
    struct Case {
        std::size_t size;
        std::size_t freshOnRepeat;
    };
    for (const Case c :
         {Case{1, 0}, Case{48, 0}, Case{100, 0}, Case{700, 0}, Case{60000, 0}, Case{70000, 1}}) {
        SCOPED_TRACE(c.size);
        std::vector<void*> blocks;
        for (int i = 0; i < 4; ++i) {
            void* block = btAlignedAlloc(c.size, 16);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
            // A different fill for each block, so an overlap would show as a wrong first or last
            // byte below.
            std::memset(block, i + 1, c.size);
            blocks.push_back(block);
        }
        for (int i = 0; i < 4; ++i) {
            const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
            EXPECT_EQ(bytes[0], i + 1);
            EXPECT_EQ(bytes[c.size - 1], i + 1);
        }
        for (void* block : blocks)
            btAlignedFree(block);
        // Drops what the first round counted; just the repeat round is judged.
        fresh = 0;
        for (void*& block : blocks)
            block = btAlignedAlloc(c.size, 16);
        // 4 * 0 = 0 up to 60000 bytes, 4 * 1 = 4 for 70000.
        EXPECT_EQ(fresh, 4 * c.freshOnRepeat);
        for (void* block : blocks)
            btAlignedFree(block);
    }
}

TEST_F(BulletHeapTest, ReservedRoomServesBeforeTheSystemHeap) {
    ReserveBulletHeap(256, 64);
    fresh = 0;
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(btAlignedAlloc(200, 16));
    EXPECT_EQ(fresh, 0u);
    for (void* block : blocks)
        btAlignedFree(block);
}

}  // namespace
}  // namespace zr
