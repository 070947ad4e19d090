#include "content/LoadingScene.h"

#include "content/AlertPromptUi.h"
#include "content/FadeOverlay.h"
#include "content/UiNodes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/Initialize.h"
#include "shell/LoadFillBar.h"
#include "ui/CanvasModifier.h"
#include "ui/LoadBlackImage.h"

namespace zr {

namespace {

// Canvas units of the 720 x 1280 reference.
const Color kArtColor = Color::Hex(0x1B2030);
const Color kTrackColor{1.0f, 1.0f, 1.0f, 0.2f};
const Color kFillColor = Color::Hex(0xF5C542);
constexpr int kTitleSize = 96;

}  // namespace

void BuildLoadingScene(World& world) {
    // First, and woken before the rest is built: start-up loads the settings, and the texts
    // below are styled only when the settings name a style sheet. (A scene is built in one
    // build pass; closing and reopening it wakes what is pending, the shell alone.)
    world.CreateGameObject("Shell").AddComponent<Initialize>();
    world.EndBuild();
    world.BeginBuild();

    GameObject& canvasObject = world.CreateGameObject("Loading Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();
    canvasObject.AddComponent<CanvasModifier>();

    // The loading screen of the progress-bar style: the game's title over a dark backdrop.
    GameObject& screen = Stretched(canvasObject, "Loading Screen").GetGameObject();
    Image& art = screen.AddComponent<Image>();
    art.SetColor(kArtColor);
    art.SetRaycastTarget(false);
    CentredLabel(screen, "Title", {0.0f, 120.0f}, {680.0f, 140.0f}, "ZED RALLY", kTitleSize,
                 TextType::t1, 4.0f);

    // A bar across the lower part of the screen.
    GameObject& bar = world.CreateGameObject("Loading Bar", &canvasObject);
    RectTransform& barRect = RectTransform::Of(bar);
    barRect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    barRect.SetSizeDelta({480.0f, 24.0f});
    Image& track = bar.AddComponent<Image>();
    track.SetColor(kTrackColor);
    track.cornerRadius = 12.0f;
    track.SetRaycastTarget(false);

    GameObject& fill = world.CreateGameObject("Fill", &bar);
    RectTransform::Of(fill).Stretch();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.SetColor(kFillColor);
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.cornerRadius = 12.0f;
    fillImage.SetRaycastTarget(false);
    bar.AddComponent<LoadFillBar>(Ref<Image>(fillImage));

    // Over all of it: the plain loading style's screen in loadingColor (hidden in the bar
    // style), under the fade overlay.
    GameObject& plain = Stretched(canvasObject, "Loading Overlay").GetGameObject();
    Image& cover = plain.AddComponent<Image>();
    cover.SetRaycastTarget(false);
    plain.AddComponent<LoadBlackImage>();

    // The privacy prompt's stand-in where the device has no message boxes.
    BuildAlertPrompt(world);
    BuildFadeOverlay(world);
}

}  // namespace zr
