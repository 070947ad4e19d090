#include "content/FadeOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/FadeScript.h"

namespace zr {

namespace {
// Above every other canvas of a scene, so the fade covers the whole screen.
constexpr int kFadeSortingOrder = 1000;
}  // namespace

GameObject& BuildFadeOverlay(World& world) {
    GameObject& canvasObject = world.CreateGameObject("Fade Canvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = kFadeSortingOrder;
    canvasObject.AddComponent<CanvasScaler>();
    GameObject& fade = world.CreateGameObject("Fade", &canvasObject);
    RectTransform::Of(fade).Stretch();
    fade.AddComponent<Image>().SetColor(Color::Black());
    fade.AddComponent<FadeScript>();
    return canvasObject;
}

}  // namespace zr
