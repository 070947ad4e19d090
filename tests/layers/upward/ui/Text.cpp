#include "../world/Zombie.h"
