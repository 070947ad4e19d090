#pragma once
// PoolSettings: a named group of pools (group 0 bullets by weapon type, group 1 zombies by
// zombie type).

#include <memory>
#include <string>
#include <vector>

#include "tools/Pool.h"

namespace zr {

struct PoolSettings {
    std::string name;  // label for the designer
    std::vector<std::shared_ptr<Pool>> PoolObjects;
};

}  // namespace zr
