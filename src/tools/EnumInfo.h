#pragma once
// EnumInfo<E>: the value names of a game enumeration, in declaration order. Every game
// enumeration is numbered from 0 without gaps, so the table also gives the value count and
// the list of all values.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zr {

// Specialised next to each enumeration with `static constexpr std::array<const char*, N> names`.
template <class E>
struct EnumInfo;

// Number of values of E.
template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumInfo<E>::names.size());
}

// The name of `value` as declared; "?" for a number outside the enumeration.
template <class E>
constexpr const char* EnumName(E value) {
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= EnumCount<E>()) return "?";
    return EnumInfo<E>::names[static_cast<std::size_t>(index)];
}

// Every value of E, in declaration order.
template <class E>
constexpr std::array<E, EnumInfo<E>::names.size()> EnumValues() {
    std::array<E, EnumInfo<E>::names.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

}  // namespace zr
