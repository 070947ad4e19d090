#include "car/Weapon.h"
#include "world/Zombie.h"
