#pragma once
// TypeSlot: a small dense number per C++ type, handed out on first use. Lets the object model
// cache "is this component a T" answers in flat tables instead of asking dynamic_cast (whose
// failures end in string compares of the type names) on every look-up.

#include <cstddef>
#include <vector>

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

// Per target type T: for each concrete type slot, -1 unknown, 0 no, 1 yes (T is a base).
template <class T>
std::vector<signed char>& TypeMatchTable() {
    static std::vector<signed char> table;
    return table;
}

}  // namespace zr
