#pragma once
// TypeSlot: a small dense number per C++ type, handed out on first use. Lets the object model
// cache "is this component a T" answers in flat tables instead of asking dynamic_cast (whose
// failures end in string compares of the type names) on every look-up.

#include <array>
#include <cstddef>

namespace zr {

namespace detail {
inline int NextTypeSlot() {
    static int next = 0;
    return next++;
}
}  // namespace detail

template <class T>
int TypeSlot() {
    static const int slot = detail::NextTypeSlot();
    return slot;
}

// Type slots with a remembered answer; more than the game has. Later slots are asked each time.
inline constexpr std::size_t kTypeRoom = 256;

// Per target type T: for each concrete type slot, 0 unknown, 1 no, 2 yes (T is a base). Zero at
// start, in static storage: the first look-up of a type, even in play, allocates nothing.
template <class T>
std::array<signed char, kTypeRoom>& TypeMatchTable() {
    static std::array<signed char, kTypeRoom> table{};
    return table;
}

}  // namespace zr
