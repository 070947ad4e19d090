#include "world/Zombie.h"

#include "car/Weapon.h"
#include "shell/SA.h"
#include "ui/Text.h"
