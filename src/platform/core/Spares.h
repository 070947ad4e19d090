#pragma once
// TakeSpare: an object kept for reuse when there is one, else a new one. A system that makes
// and drops objects in play keeps the dropped ones in such a list, so once it has warmed up,
// making one takes no heap. Resetting what is taken (or what is given back) is the caller's.

#include <memory>
#include <vector>

namespace zr {

template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spares) {
    if (spares.empty()) return std::make_unique<T>();
    std::unique_ptr<T> taken = std::move(spares.back());
    spares.pop_back();
    return taken;
}

}  // namespace zr
