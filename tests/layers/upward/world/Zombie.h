#pragma once
#include <vector>

#include "car/IShootable.h"
#include "economy/Money.h"
#include "platform/core/Clock.h"
