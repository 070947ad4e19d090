/*
 * Checks that InlineFunction, which stores a callable in a room of fixed size, carries it through
 * moves, destroys it exactly once, and is empty when made from an empty source.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/core/InlineFunction.h"

namespace zr {
namespace {

TEST(InlineFunction, KeepsItsCallableThroughMovesAndEndsItOnce) {
    auto alive = std::make_shared<int>(0);  // use_count tells how many copies of it exist
    std::array<char, 32> padding{};         // with the pointer: close to the whole room
    // The lambda's copy of the pointer makes the count 2. Each call raises the shared number
    // first, so g(10) gives 10 + 1 and the later f(10) gives 10 + 2, which shows that the state
    // moved along.
    InlineFunction<int(int), 64> f = [alive, padding](int x) { return x + ++*alive + padding[0]; };
    EXPECT_EQ(alive.use_count(), 2);
    InlineFunction<int(int), 64> g = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(g(10), 11);
    f = std::move(g);
    EXPECT_EQ(f(10), 12);
    EXPECT_EQ(alive.use_count(), 2) << "a move leaves no copy behind";
    f = [](int) { return 7; };
    EXPECT_EQ(alive.use_count(), 1) << "assigning over it ends the old callable";
    EXPECT_EQ(f(0), 7);
    f.Reset();
    EXPECT_FALSE(f);
}

TEST(InlineFunction, EmptyFromNothingAnEmptyStdFunctionOrANullPointer) {
    EXPECT_FALSE((InlineFunction<void()>{}));
    EXPECT_FALSE((InlineFunction<void()>{nullptr}));
    // An empty std::function is still an object and would throw when called, so it has to be
    // recognised as empty rather than stored.
    EXPECT_FALSE((InlineFunction<void()>{std::function<void()>{}}));
    void (*none)() = nullptr;
    EXPECT_FALSE((InlineFunction<void()>{none}));
    EXPECT_TRUE((InlineFunction<void()>{std::function<void()>([] {})}));
}

}  // namespace
}  // namespace zr
