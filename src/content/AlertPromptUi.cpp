/*
 * Builds the alert prompt's object tree in code and wires it to an AlertPrompt component. The root
 * carries the canvas and that component; under it a dimmed panel holds the card with title,
 * message and two buttons. The texts start empty, and their references are stored in the component
 * for filling in later. A button press travels through ButtonClick to AlertPrompt::Answer with the
 * choice fixed when the button was built.
 */
#include "content/AlertPromptUi.h"

#include <utility>

#include "content/UiNodes.h"
#include "economy/ButtonClick.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AlertPrompt.h"
#include "ui/CanvasModifier.h"

namespace zr {

namespace {

// Canvas units of the 720 x 1280 reference; under the fade overlay (1000).
constexpr int kPromptSortingOrder = 900;
constexpr glm::vec2 kCardSize{640.0f, 600.0f};
// Two of these fit side by side on the card: centred at x = -150 and 150 they span -290 to -10 and
// 10 to 290, leaving 20 between them and 30 to each card edge.
constexpr glm::vec2 kButtonSize{280.0f, 100.0f};
const Color kDim{0.02f, 0.03f, 0.06f, 0.7f};
const Color kCard = Color::Hex(0x2A3042);
const Color kOkColor = Color::Hex(0x4CC35A);
const Color kNeutralColor = Color::Hex(0x5A6275);

// A press button on the card that answers the prompt.
GameObject& AnswerButton(GameObject& card, const char* name, glm::vec2 position,
                         const Color& colour, Ref<AlertPrompt> prompt, AlertChoice choice,
                         Ref<Text>& label) {
    RectTransform& rect = Centred(card, name, position, kButtonSize);
    GameObject& button = rect.GetGameObject();
    Image& face = button.AddComponent<Image>();
    face.SetColor(colour);
    face.cornerRadius = 24.0f;
    // The listener outlives this call, so it copies the Ref and the choice. It asks the Ref again
    // on each press and does nothing when that yields no prompt.
    button.AddComponent<ButtonClick>().onClick.AddListener([prompt, choice] {
        if (AlertPrompt* open = prompt.Get()) open->Answer(choice);
    });
    // The label is 260 x 90, inset by 10 at the sides and 5 above and below.
    label = CentredLabel(button, "Label", {0.0f, 0.0f}, kButtonSize - glm::vec2(20.0f, 10.0f), "",
                         34, TextType::t2, 2.0f, {.bestFit = true});
    return button;
}

}  // namespace

// Each call creates another canvas in the world; the returned component belongs to its root
// object.
AlertPrompt& BuildAlertPrompt(World& world) {
    GameObject& root = world.CreateGameObject("Alert Canvas");
    root.AddComponent<Canvas>().sortingOrder = kPromptSortingOrder;
    root.AddComponent<CanvasScaler>();
    root.AddComponent<CanvasModifier>();

    GameObject& panel = Stretched(root, "Alert").GetGameObject();
    // Catches the pointer: nothing behind the prompt answers while it is open.
    panel.AddComponent<Image>().SetColor(kDim);
    Image& card = Shape(panel, "Card", {0.0f, 0.0f}, kCardSize, kCard, 32.0f);
    GameObject& face = card.GetGameObject();

    auto& prompt = root.AddComponent<AlertPrompt>();
    prompt.panel = panel;
    prompt.title = CentredLabel(face, "AlertTitle", {0.0f, 230.0f}, {580.0f, 80.0f}, "", 48,
                                TextType::t1, 2.5f, {.bestFit = true});
    prompt.message = CentredLabel(face, "AlertMessage", {0.0f, 30.0f}, {560.0f, 300.0f}, "", 30,
                                  TextType::t3, 1.5f, {.bestFit = true, .wrap = true});
    // Needed before the buttons, whose listeners each keep a copy.
    const Ref<AlertPrompt> self(&prompt);
    AnswerButton(face, "OkButton", {150.0f, -210.0f}, kOkColor, self, AlertChoice::Positive,
                 prompt.positiveLabel);
    prompt.neutralButton = AnswerButton(face, "NeutralButton", {-150.0f, -210.0f}, kNeutralColor,
                                        self, AlertChoice::Neutral, prompt.neutralLabel);
    // Only the panel is switched off, which hides the dimming and the card together. The root
    // stays active, and with it the AlertPrompt component.
    panel.SetActive(false);
    return prompt;
}

}  // namespace zr
