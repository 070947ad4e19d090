#include "content/GameUi.h"
#include "content/UiNodes.h"

#include <functional>
#include <string>

#include "economy/ButtonClick.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/GetCurrentLevel.h"
#include "shell/PanelManager.h"
#include "shell/PanelTypeHolder.h"
#include "shell/SA.h"
#include "ui/AnimationPopup.h"
#include "ui/AnimationPopupList.h"
#include "ui/CanvasModifier.h"
#include "ui/ImageFadeIn.h"
#include "ui/PanelSafeArea.h"
#include "ui/TextScript.h"

namespace zr {

namespace {

// Canvas units of the 720 x 1280 reference layout.
constexpr int kCaptionSize = 56;
constexpr int kButtonTextSize = 46;
constexpr glm::vec2 kButtonSize{460.0f, 120.0f};
constexpr float kBandWidth = 2000.0f;  // past the sides of any screen shape
constexpr float kBandHeight = 150.0f;
const Color kCaptionBand{0.04f, 0.05f, 0.09f, 0.5f};
const Color kStartColor = Color::Hex(0xF5B82E);
const Color kNextColor = Color::Hex(0x4CC35A);
const Color kRetryColor = Color::Hex(0xE0533D);

class Builder {
  public:
    Builder(World& world, Ref<PanelManager> panels) : world_(world), panels_(panels) {}

    // A panel filling its parent, tagged with its type.
    GameObject& Panel(GameObject& parent, PanelType type) {
        GameObject& panel =
            world_.CreateGameObject(kPanelNames[static_cast<std::size_t>(type)], &parent);
        RectTransform::Of(panel).Stretch();
        panel.AddComponent<PanelTypeHolder>(type);
        return panel;
    }

    // An element of `size` whose centre sits `position` away from `anchor` of the parent.
    GameObject& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
        return zr::Element(parent, name, anchor, {0.5f, 0.5f}, position, size).GetGameObject();
    }

    // White bold text with a dark outline, styled from the sheet when the settings name one.
    Text& Label(GameObject& object, const std::string& content, int size, TextType style) {
        return OutlinedLabel(object, content, size, style, 2.5f);
    }

    GameObject& Caption(GameObject& parent, GetCurrentLevel::TextType type, glm::vec2 anchor,
                        glm::vec2 position) {
        GameObject& caption = Element(parent, "Caption", anchor, position, {680.0f, 100.0f});
        Label(caption, GetCurrentLevel::Caption(type), kCaptionSize, TextType::t1);
        caption.AddComponent<GetCurrentLevel>(type);
        return caption;
    }

    // A rounded press button near the bottom that runs `operation` on the panel manager. It
    // sits in a holder of its size, so that a pop can scale the holder while a press scales
    // the button.
    GameObject& PanelButton(GameObject& parent, const char* name, const char* label,
                            const Color& colour, std::function<void(PanelManager&)> operation) {
        GameObject& holder =
            Element(parent, "ButtonHolder", {0.5f, 0.0f}, {0.0f, 190.0f}, kButtonSize);
        GameObject& button = Stretched(holder, name).GetGameObject();
        Image& face = button.AddComponent<Image>();
        face.SetColor(colour);
        face.cornerRadius = 30.0f;
        Shadow& shade = button.AddComponent<Shadow>();
        shade.effectDistance = {0.0f, -8.0f};
        shade.effectColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
        button.AddComponent<ButtonClick>().onClick.AddListener(
            [panels = panels_, operation = std::move(operation)] {
                if (PanelManager* manager = panels.Get()) operation(*manager);
            });
        GameObject& text = Element(button, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f});
        Label(text, label, kButtonTextSize, TextType::t2);
        return holder;
    }

    // An end screen: a dark band behind the caption fades in, then the caption and the button
    // pop in one after the other.
    GameObject& EndScreen(GameObject& parent, PanelType type, GetCurrentLevel::TextType caption,
                          const char* name, const char* label, const Color& colour,
                          std::function<void(PanelManager&)> operation) {
        GameObject& screen = Panel(parent, type);
        GameObject& band =
            Element(screen, "Band", {0.5f, 0.62f}, {0.0f, 0.0f}, {kBandWidth, kBandHeight});
        Image& dim = band.AddComponent<Image>();
        dim.SetColor(kCaptionBand);
        dim.SetRaycastTarget(false);
        band.AddComponent<ImageFadeIn>();

        GameObject& title = Caption(screen, caption, {0.5f, 0.62f}, {0.0f, 0.0f});
        title.AddComponent<AnimationPopup>();
        GameObject& button = PanelButton(screen, name, label, colour, std::move(operation));
        button.AddComponent<AnimationPopup>();

        auto& reveal = screen.AddComponent<AnimationPopupList>();
        for (GameObject* group : {&title, &button}) {
            group->SetActive(false);
            reveal.parentList.childList.push_back({.child = {Ref<GameObject>(group)}});
        }
        screen.SetActive(false);
        return screen;
    }

  private:
    World& world_;
    Ref<PanelManager> panels_;
};

}  // namespace

GameObject& BuildGameUi(World& world) {
    GameObject& root = world.CreateGameObject("Game UI");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    root.AddComponent<CanvasModifier>();
    Builder build(world, Ref<PanelManager>(root.AddComponent<PanelManager>()));

    GameObject& safeArea = world.CreateGameObject("Safe Area", &root);
    RectTransform::Of(safeArea).Stretch();
    safeArea.AddComponent<PanelSafeArea>();

    // Back to front: the playing screen's displays under the menus and end screens.
    build.Panel(safeArea, PanelType::game);
    for (PanelType type : {PanelType::nitro, PanelType::speedMeter, PanelType::combo,
                           PanelType::feedback, PanelType::tutorials}) {
        build.Panel(safeArea, type);
    }

    GameObject& level = build.Panel(safeArea, PanelType::level);
    build.Caption(level, GetCurrentLevel::TextType::level, {0.5f, 1.0f}, {0.0f, -110.0f});
    build.Panel(safeArea, PanelType::coins);

    GameObject& menu = build.Panel(safeArea, PanelType::menu);
    build.PanelButton(menu, "StartButton", "TAP TO START", kStartColor,
                      [](PanelManager& panels) { panels.StartGame(); });
    // The upgrade cards go above the start button.
    GameObject& upgrade = build.Panel(safeArea, PanelType::upgrade);
    RectTransform& cards = RectTransform::Of(upgrade);
    cards.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    cards.SetAnchoredPosition({0.0f, 440.0f});
    cards.SetSizeDelta({680.0f, 280.0f});

    // The end screens start hidden, so their captions are written when first shown: after
    // the session end has raised the level.
    build.EndScreen(safeArea, PanelType::win, GetCurrentLevel::TextType::levelCompleted,
                    "NextButton", "NEXT", kNextColor,
                    [](PanelManager& panels) { panels.NextScene(); });
    build.EndScreen(safeArea, PanelType::lose, GetCurrentLevel::TextType::levelFailed,
                    "RetryButton", "RETRY", kRetryColor,
                    [](PanelManager& panels) { panels.ReloadScene("retry"); });

    build.Panel(safeArea, PanelType::settings);
    build.Panel(safeArea, PanelType::dev);
    return root;
}

}  // namespace zr
