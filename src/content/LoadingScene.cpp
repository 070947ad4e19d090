#include "content/LoadingScene.h"

#include "content/FadeOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/Initialize.h"
#include "shell/LoadFillBar.h"

namespace zr {

void BuildLoadingScene(World& world) {
    // First, so that start-up has loaded the settings before anything else wakes.
    world.CreateGameObject("Shell").AddComponent<Initialize>();

    GameObject& canvasObject = world.CreateGameObject("Loading Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();

    GameObject& screen = world.CreateGameObject("Loading Screen", &canvasObject);
    RectTransform::Of(screen).Stretch();
    screen.AddComponent<Image>().SetColor(Color::Black());

    // A bar across the lower part of the screen (canvas units of the 720 x 1280 reference).
    GameObject& bar = world.CreateGameObject("Loading Bar", &canvasObject);
    RectTransform& barRect = RectTransform::Of(bar);
    barRect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    barRect.SetSizeDelta({480.0f, 24.0f});
    Image& track = bar.AddComponent<Image>();
    track.SetColor(Color(1, 1, 1, 0.2f));
    track.cornerRadius = 12.0f;
    track.SetRaycastTarget(false);

    GameObject& fill = world.CreateGameObject("Fill", &bar);
    RectTransform::Of(fill).Stretch();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.cornerRadius = 12.0f;
    fillImage.SetRaycastTarget(false);
    bar.AddComponent<LoadFillBar>(Ref<Image>(fillImage));

    BuildFadeOverlay(world);
}

}  // namespace zr
