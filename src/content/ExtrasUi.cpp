/*
 * Builds the developer screen and the button that opens it. ActionButton and NumberField make the
 * controls, and BuildDevPanel stores the two input fields in a DevPanel component and ties each
 * button to one of its operations. Opening and closing go through PanelManager instead, looked up
 * at the moment of the click. Both the screen's content and the opening button carry
 * DisableOnRelease.
 */
#include "content/ExtrasUi.h"
#include "content/UiNodes.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "economy/ButtonClick.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/DevPanel.h"
#include "shell/DisableOnRelease.h"
#include "shell/PanelManager.h"
#include "shell/SA.h"
#include "ui/TextScript.h"

namespace zr {

namespace {

constexpr int kTitleSize = 48;
constexpr int kLabelSize = 34;
constexpr int kFieldTextSize = 38;
// Enough for any 32-bit number with its sign.
constexpr int kFieldCharacters = 11;
constexpr glm::vec2 kFieldSize{300.0f, 90.0f};
const Color kBackdropColor{0.05f, 0.06f, 0.1f, 0.8f};
const Color kFieldColor = Color::Hex(0xF2F2F2);
const Color kFieldTextColor = Color::Hex(0x1E2230);
const Color kPlaceholderColor{0.12f, 0.13f, 0.19f, 0.4f};
const Color kApplyColor = Color::Hex(0x4CC35A);
const Color kResetColor = Color::Hex(0xE0533D);
const Color kCloseColor = Color::Hex(0x5A6275);

// Fixes the pivot at the centre, so positions in this code are element centres measured from the
// anchor. It calls the shared helper of the same name through zr:: and returns the object rather
// than its rect.
GameObject& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    return zr::Element(parent, name, anchor, {0.5f, 0.5f}, position, size).GetGameObject();
}

Text& Label(GameObject& object, const std::string& content, int size, TextType style) {
    return OutlinedLabel(object, content, size, style, 2.0f);
}

// A rounded press button with a centred caption that runs `action` when clicked.
GameObject& ActionButton(GameObject& parent, const char* name, const char* caption,
                         const Color& colour, glm::vec2 position, glm::vec2 size,
                         std::function<void()> action) {
    // Anchored to the parent's top centre, so y is negative going down. A caller that wants
    // another corner has to set the anchors afterwards.
    GameObject& button = Element(parent, name, {0.5f, 1.0f}, position, size);
    Image& face = button.AddComponent<Image>();
    face.SetColor(colour);
    face.cornerRadius = 20.0f;
    button.AddComponent<ButtonClick>().onClick.AddListener(std::move(action));
    // As large as the button itself, so the caption is centred on the face.
    GameObject& text = Element(button, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Label(text, caption, kLabelSize, TextType::t2);
    return button;
}

// A white whole-number field with a grey "0" placeholder.
InputField& NumberField(GameObject& parent, const char* name, glm::vec2 position) {
    GameObject& box = Element(parent, name, {0.5f, 1.0f}, position, kFieldSize);
    Image& face = box.AddComponent<Image>();
    face.SetColor(kFieldColor);
    face.cornerRadius = 14.0f;
    InputField& field = box.AddComponent<InputField>();
    field.contentType = ContentType::IntegerNumber;
    field.characterLimit = kFieldCharacters;

    // Makes one of two texts lying exactly over each other, so what is typed appears where the
    // placeholder was. The width is 300 - 24 = 276, a margin of 12 on each side. The captured box
    // reference is used only during this function.
    const auto text = [&box](const char* textName, const char* content, const Color& colour) {
        GameObject& object =
            Element(box, textName, {0.5f, 0.5f}, {0.0f, 0.0f}, kFieldSize - glm::vec2(24.0f, 0.0f));
        // b1: the sheet's font and size, and no outline on the white field.
        Text& shown = OutlinedLabel(object, content, kFieldTextSize, TextType::b1, 0.0f);
        shown.SetColor(colour);
        return &shown;
    };
    field.placeholder = text("Placeholder", "0", kPlaceholderColor);
    field.textComponent = text("Text", "", kFieldTextColor);
    return field;
}

// Takes the screen to show as a member function pointer. The manager is fetched on each click, so
// buttons may be built before it exists; with no manager the click does nothing.
void OnPanels(void (PanelManager::*screen)()) {
    if (PanelManager* panels = PanelManager::manager.Get()) (panels->*screen)();
}

}  // namespace

DevPanel& BuildDevPanel(GameObject& devPanel) {
    // The screen is built under a child node of its own, so the components added to it act on that
    // content and not on the panel passed in.
    GameObject& content = devPanel.GetWorld().CreateGameObject("DevPanelContent", &devPanel);
    RectTransform::Of(content).Stretch();
    content.AddComponent<DisableOnRelease>();
    DevPanel& dev = content.AddComponent<DevPanel>();
    const Ref<DevPanel> ref(&dev);
    // Turns a DevPanel method into a click action. The returned lambda holds copies of the
    // reference and the method pointer, so it stays valid after this function returns, and it does
    // nothing once the panel is destroyed.
    const auto run = [ref](void (DevPanel::*operation)()) {
        return [ref, operation] {
            if (DevPanel* panel = ref.Get()) (panel->*operation)();
        };
    };

    // Spans y from -180 to -680. The lowest row, centred at -630 and 90 high, ends at -675, so
    // another row needs a taller backdrop.
    GameObject& backdrop =
        Element(content, "Backdrop", {0.5f, 1.0f}, {0.0f, -430.0f}, {680.0f, 500.0f});
    Image& shade = backdrop.AddComponent<Image>();
    shade.SetColor(kBackdropColor);
    shade.cornerRadius = 24.0f;
    shade.SetRaycastTarget(false);

    Label(Element(content, "Title", {0.5f, 1.0f}, {0.0f, -230.0f}, {600.0f, 70.0f}), "DEVELOPER",
          kTitleSize, TextType::t1);

    constexpr glm::vec2 kRowButton{150.0f, 90.0f};
    Label(Element(content, "LevelLabel", {0.5f, 1.0f}, {-255.0f, -330.0f}, {150.0f, 40.0f}),
          "LEVEL", kLabelSize, TextType::t2);
    // The level input goes into ipf and the amount below into money. Each button runs a method
    // without arguments, so these two fields are how the typed values reach the panel.
    dev.ipf = &NumberField(content, "LevelField", {-70.0f, -390.0f});
    ActionButton(content, "SetLevelButton", "SET", kApplyColor, {215.0f, -390.0f}, kRowButton,
                 run(&DevPanel::Call));

    Label(Element(content, "MoneyLabel", {0.5f, 1.0f}, {-255.0f, -470.0f}, {150.0f, 40.0f}),
          "MONEY", kLabelSize, TextType::t2);
    dev.money = &NumberField(content, "MoneyField", {-70.0f, -530.0f});
    ActionButton(content, "AddMoneyButton", "ADD", kApplyColor, {215.0f, -530.0f}, kRowButton,
                 run(&DevPanel::CallAddMoney));

    constexpr glm::vec2 kResetButton{300.0f, 90.0f};
    // The two reset buttons are 300 wide at x = -160 and 160, leaving 20 units between them.
    ActionButton(content, "ResetMoneyButton", "RESET MONEY", kResetColor, {-160.0f, -630.0f},
                 kResetButton, run(&DevPanel::CallResetMoney));
    ActionButton(content, "ResetDataButton", "RESET DATA", kResetColor, {160.0f, -630.0f},
                 kResetButton, run(&DevPanel::ResetData));

    // Bottom centre, where the start button sits on the menu.
    GameObject& close =
        ActionButton(content, "CloseDevButton", "CLOSE", kCloseColor, {0.0f, 0.0f},
                     {460.0f, 120.0f}, [] { OnPanels(&PanelManager::CloseDevPanel); });
    RectTransform& closeRect = RectTransform::Of(close);
    // Replaces the top anchor set by ActionButton. The position is measured from the anchor, so it
    // is set afterwards; the centre ends up 190 above the bottom edge.
    closeRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    closeRect.SetAnchoredPosition({0.0f, 190.0f});
    return dev;
}

GameObject& BuildDevButton(GameObject& parent) {
    GameObject& button = ActionButton(parent, "DevButton", "DEV", kCloseColor, {0.0f, 0.0f},
                                      {120.0f, 70.0f}, [] { OnPanels(&PanelManager::DevPanel); });
    RectTransform& rect = RectTransform::Of(button);
    // Moves the button to the top left corner. Its centre at (85, -110) puts the left edge at 25
    // and the top edge 75 below the parent's top.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({85.0f, -110.0f});
    button.AddComponent<DisableOnRelease>();
    return button;
}

}  // namespace zr
