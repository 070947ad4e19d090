#pragma once
#include "tools/Bus.h"
