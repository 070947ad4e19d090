#include "content/GameScene.h"

#include "content/FadeOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "shell/PanelManager.h"

namespace zr {

void BuildGameScene(World& world) {
    world.CreateGameObject("Game");

    GameObject& ui = world.CreateGameObject("UI");
    ui.AddComponent<Canvas>();
    ui.AddComponent<CanvasScaler>();
    ui.AddComponent<PanelManager>();

    BuildFadeOverlay(world);
}

}  // namespace zr
