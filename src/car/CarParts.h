#pragma once
// CarParts: the upgrade parts of one car model, by kind, in upgrade order, and which kinds the
// model shows at all.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace zr {

struct CarParts {
    // One wheel variant: every wheel object it consists of.
    struct Wheels {
        std::string name;  // label for the designer
        std::vector<Ref<GameObject>> wheelsList;
    };

    std::string name;  // label for the designer
    bool boostActive = false;
    bool bumperActive = false;
    bool armorActive = false;
    bool weaponActive = false;
    bool wheelActive = false;
    std::vector<Ref<GameObject>> boosts;   // one per boost step
    std::vector<Ref<GameObject>> bumpers;  // one per bumper step
    std::vector<Ref<GameObject>> armors;   // added one per armor step
    std::vector<Ref<GameObject>> weapons;  // one per weapon step
    std::vector<Wheels> wheels;            // variants
};

}  // namespace zr
