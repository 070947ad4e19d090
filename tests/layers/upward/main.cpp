#include "content/GameScene.h"
#include "game/GameManager.h"
