/*
 * Builds the money display, upgrade cards and HUD meters from plain shapes and labels, and stores
 * references to the changing texts, fills and icons in the manager components. Helpers near the
 * top make shapes and icons; the Build functions place them and do the wiring. Fills start empty
 * and hints start hidden, so what is shown later is up to the managers. The card's click handler
 * is the one callback set up here, and it leads to UpgradeManager::Upgrade. Elements created later
 * are drawn over earlier ones, so backs are created before what lies on them.
 */
#include "content/EconomyUi.h"
#include "content/UiNodes.h"

// Sections: element helpers, icons, money display, upgrade cards, HUD meters.

#include <string>
#include <utility>

#include "economy/ButtonClick.h"
#include "economy/EconomyManager.h"
#include "economy/UIManager.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

// --- element helpers -------------------------------------------------------------------------

constexpr Color kGold = Color::Hex(0xF5C542);
constexpr Color kGoldDark = Color::Hex(0xD99A1E);
constexpr Color kNitro = Color::Hex(0x38E0F0);
// Face and edge colours of a card's greyed look, the same for each upgrade type.
constexpr Color kGreyFace = Color::Hex(0x8A8E98);
constexpr Color kGreyDark = Color::Hex(0x5E626B);
constexpr Color kBarBack{0.1f, 0.12f, 0.18f, 0.75f};

// A square whose corner radius is half its side: diameter 46 gives radius 23 and so a full circle.
Image& Circle(GameObject& parent, const char* name, glm::vec2 position, float diameter,
              const Color& color) {
    return Shape(parent, name, position, {diameter, diameter}, color, diameter * 0.5f);
}

// A styled label that shrinks to fit its box.
Text& Label(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
            const std::string& content, int fontSize, TextType style,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return CentredLabel(parent, name, position, size, content, fontSize, style, 2.0f,
                        {.alignment = alignment, .bestFit = true});
}

// A bar of `size`: a dark rounded back and a horizontally filled front (returned).
Image& Bar(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
           const Color& color) {
    // The back is reachable only as the fill's parent, since callers need just the part that
    // changes.
    Image& back = Shape(parent, name, position, size, kBarBack, size.y * 0.5f);
    // Leaves a 4 unit border on each side: a 160 x 16 bar gets a 152 x 8 fill with radius 4. A bar
    // must therefore be more than 8 units high and wide.
    const glm::vec2 inner = size - glm::vec2(8.0f);
    Image& fill = Shape(back.GetGameObject(), "Fill", {0.0f, 0.0f}, inner, color, inner.y * 0.5f);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    return fill;
}

// --- icons -----------------------------------------------------------------------------------

// A ">" of two bars whose point is at `tip`; `arm` is the reach of each bar along x and y.
void Chevron(GameObject& parent, glm::vec2 tip, float arm, float thickness, const Color& color) {
    // The diagonal of an arm x arm square, plus half a thickness so that the two bars overlap at
    // the point instead of leaving a notch. Arm 20 and thickness 11 give about 28.3 + 5.5 = 33.8.
    const float length = arm * 1.41421356f + thickness * 0.5f;
    const glm::vec2 size{length, thickness};
    // Each bar is centred halfway back from the tip. With arm 20 the upper one sits at (-10, 10)
    // from it, and its -45 degree turn runs it down to the tip.
    Shape(parent, "Upper", tip + glm::vec2(-arm * 0.5f, arm * 0.5f), size, color, thickness * 0.5f,
          -45.0f);
    Shape(parent, "Lower", tip + glm::vec2(-arm * 0.5f, -arm * 0.5f), size, color, thickness * 0.5f,
          45.0f);
}

// Fast-forward arrows: nitro.
void BoostIcon(GameObject& parent, const Color& color) {
    // With arm 20 the pair reaches from about x = -22 to 24, which keeps it roughly centred on the
    // parent.
    Chevron(parent, {-2.0f, 0.0f}, 20.0f, 11.0f, color);
    Chevron(parent, {24.0f, 0.0f}, 20.0f, 11.0f, color);
}

// A dumbbell: the strength that shrugs off the hits.
void PowerIcon(GameObject& parent, const Color& color, const Color& plates) {
    Shape(parent, "Handle", {0.0f, 0.0f}, {70.0f, 10.0f}, color, 5.0f);
    // Mirrors the plates on both ends. The inner plate covers 15 to 29 and the outer 29 to 39, so
    // they touch, and the handle ends at 35, inside the outer plate.
    for (const float side : {-1.0f, 1.0f}) {
        Shape(parent, "Plate", {side * 22.0f, 0.0f}, {14.0f, 46.0f}, plates, 5.0f);
        Shape(parent, "Plate", {side * 34.0f, 0.0f}, {10.0f, 32.0f}, plates, 4.0f);
    }
}

// A coin with a dollar sign: money.
void CoinIcon(GameObject& parent, float diameter, const Color& face, const Color& rim) {
    // Face and sign are children of the rim disc, so they draw over it and move with it. The face
    // takes 78% of the diameter, and the rest remains as the rim.
    Image& coin = Circle(parent, "Coin", {0.0f, 0.0f}, diameter, rim);
    Circle(coin.GetGameObject(), "Face", {0.0f, 0.0f}, diameter * 0.78f, face);
    // The font size follows the coin and is cut to a whole number: diameter 62 gives 34.1, so 34.
    Label(coin.GetGameObject(), "Sign", {0.0f, 0.0f}, glm::vec2(diameter), "$",
          static_cast<int>(diameter * 0.55f), TextType::t3);
}

// A pointing hand, finger up.
void Hand(GameObject& parent) {
    const Color skin = Color::White();
    // Created first so that it lies behind the palm, shifted right and down as its shadow.
    Shape(parent, "Shade", {3.0f, -5.0f}, {46.0f, 46.0f}, kTextOutline, 14.0f);
    Shape(parent, "Palm", {0.0f, -2.0f}, {44.0f, 44.0f}, skin, 14.0f);
    Shape(parent, "Finger", {-12.0f, 30.0f}, {16.0f, 40.0f}, skin, 8.0f);
}

// --- money display ---------------------------------------------------------------------------

}  // namespace

MoneyDisplay BuildMoneyDisplay(RectTransform& parent, std::shared_ptr<EconomySettings> settings) {
    // Anchor and pivot are both the top right corner, so the offset is the gap to the parent's
    // edges: 24 from the right and 20 from the top.
    RectTransform& panel = Element(parent.GetGameObject(), "MoneyDisplay", {1.0f, 1.0f},
                                   {1.0f, 1.0f}, {-24.0f, -20.0f}, {240.0f, 70.0f});
    GameObject& object = panel.GetGameObject();
    auto& back = object.AddComponent<Image>();
    back.SetColor(Color(0.08f, 0.09f, 0.14f, 0.55f));
    back.cornerRadius = 35.0f;
    // Lets taps pass through the panel to whatever lies under it.
    back.SetRaycastTarget(false);

    RectTransform& icon = Centred(object, "CoinIcon", {-85.0f, 0.0f}, {62.0f, 62.0f});
    CoinIcon(icon.GetGameObject(), 62.0f, kGold, kGoldDark);
    // Right aligned, so the last digit stays put and longer amounts grow towards the coin. The box
    // ends at 22 + 85 = 107, 13 units inside the panel's right edge at 120.
    Text& money = Label(object, "MoneyText", {22.0f, 0.0f}, {170.0f, 60.0f}, "0", 40, TextType::t4,
                        TextAnchor::MiddleRight);

    // Not on the panel: the settings and developer screens hide the money display while the
    // developer panel still changes the balance.
    auto& manager =
        object.GetWorld().CreateGameObject("EconomyManager").AddComponent<EconomyManager>();
    manager.economySettings = std::move(settings);
    manager.MoneyText = money;
    // Plain pointers to objects living in the scene; they own nothing and must not be used after
    // those objects are destroyed.
    return MoneyDisplay{&object, &manager, &money};
}

// --- upgrade cards ---------------------------------------------------------------------------

namespace {

// The dark colour serves twice, as the shadow under the card's face and as the back of the price.
struct CardLook {
    const char* name;
    Color face;
    Color dark;
};

CardLook LookOf(UpgradeTypes type) {
    switch (type) {
        case UpgradeTypes::Power:
            return {"POWER", Color::Hex(0xE8503A), Color::Hex(0xA8321F)};
        case UpgradeTypes::Income:
            return {"INCOME", Color::Hex(0x49B85C), Color::Hex(0x2E7F3E)};
        // Boost shares this branch with unexpected values, and Icon falls back the same way, so
        // caption and icon agree.
        default:
            return {"BOOST", Color::Hex(0x2FA8E8), Color::Hex(0x1B6FA8)};
    }
}

void Icon(GameObject& parent, UpgradeTypes type, bool active) {
    const Color main = active ? Color::White() : Color::Hex(0xD5D7DC);
    switch (type) {
        case UpgradeTypes::Power:
            PowerIcon(parent, main, active ? Color::Hex(0x2B2F3A) : Color::Hex(0x4A4E57));
            break;
        case UpgradeTypes::Income:
            CoinIcon(parent, 66.0f, active ? kGold : Color::Hex(0xB9BCC4),
                     active ? kGoldDark : Color::Hex(0x70747D));
            break;
        default:
            BoostIcon(parent, main);
            break;
    }
}

// One look of a card; its level and price texts join the manager's lists.
GameObject& Look(GameObject& card, const char* name, UpgradeTypes type, bool active,
                 UpgradeManager& manager) {
    // Both looks come from this one function with the same layout, so swapping them changes
    // colours but moves nothing.
    const CardLook look = LookOf(type);
    RectTransform& rect = Stretched(card, name);
    GameObject& object = rect.GetGameObject();
    auto& face = object.AddComponent<Image>();
    face.SetColor(active ? look.face : kGreyFace);
    face.cornerRadius = 28.0f;
    auto& shadow = object.AddComponent<Shadow>();
    // A shadow straight down with no sideways shift looks like the thick lower edge of a button.
    shadow.effectDistance = {0.0f, -8.0f};
    shadow.effectColor = active ? look.dark : kGreyDark;

    RectTransform& icon = Centred(object, "Icon", {0.0f, 72.0f}, {90.0f, 80.0f});
    Icon(icon.GetGameObject(), type, active);
    Label(object, "Name", {0.0f, 16.0f}, {180.0f, 40.0f}, look.name, 32, TextType::t2);
    // Appended, not assigned: the active look is built first, so in both lists entry 0 belongs to
    // it and entry 1 to the greyed look. Text and price start empty for the manager to fill.
    manager.levelTexts.push_back(
        Label(object, "Level", {0.0f, -20.0f}, {180.0f, 32.0f}, "", 24, TextType::t3));
    // The price starts at y = -92 + 25 = -67 and the level text ends at -36. The gap between them
    // is kept for the level bar, which BuildUpgradeCard adds at -50.
    Image& pill = Shape(object, "Price", {0.0f, -92.0f}, {168.0f, 50.0f},
                        active ? look.dark : kGreyDark, 25.0f);
    manager.costTexts.push_back(Label(pill.GetGameObject(), "PriceText", {0.0f, 0.0f},
                                      {150.0f, 44.0f}, "", 30, TextType::t2));
    return object;
}

// Sets the manager's fields once, while the card is built. A new field in the settings block has
// no effect on a card until it is assigned here too.
void ApplyButtonSettings(UpgradeManager& manager, const UpgradeButtonSettings& button) {
    manager.useCostCurve = button.UseCostCurve;
    manager.useGetCurve = button.UseGetCurve;
    manager.useCostIncreaseValue = button.UseCostIncreaseValue;
    manager.useGetIncreaseValue = button.UseGetIncreaseValue;
    manager.costCurve = button.CostCurve;
    manager.whatWeGetCurve = button.WhatWeGetCurve;
    manager.costIncreaseValue = button.CostIncreaseValue;
    manager.costLevelCount = button.CostLevelCount;
    manager.getIncreaseValue = button.GetIncreaseValue;
    manager.hasLevelText = button.HasLevelText;
    manager.hasLevelSlider = button.HasLevelSlider;
    manager.hasMaxLevelText = button.HasMaxLevelText;
    manager.hasMaxLevelObject = button.HasMaxLevelObject;
}

}  // namespace

// Puts both looks, the bar and the two hints on one card node and gives the manager a reference to
// each. The manager sits on the card itself, so switching a look off does not disable it.
UpgradeManager& BuildUpgradeCard(RectTransform& parent, UpgradeTypes type,
                                 std::shared_ptr<UpgradeSettings> settings, glm::vec2 position) {
    // Indexed by the enum's value, so the order here must follow UpgradeTypes. A value beyond the
    // table gets the plain name "Upgrade" instead of reading past the end.
    const char* names[] = {"BoostUpgrade", "PowerUpgrade", "IncomeUpgrade"};
    const auto index = static_cast<std::size_t>(type);
    RectTransform& card = Centred(parent.GetGameObject(), index < 3 ? names[index] : "Upgrade",
                                  position, {200.0f, 250.0f});
    GameObject& object = card.GetGameObject();
    auto& manager = object.AddComponent<UpgradeManager>();
    manager.upgradeType = type;
    // Must come before the move in the next statement, which leaves this pointer null. Without
    // settings the manager keeps its own default field values.
    if (settings) ApplyButtonSettings(manager, settings->ButtonSettings(type));
    manager.upgradeSettings = std::move(settings);

    GameObject& active = Look(object, "Active", type, true, manager);
    // Only the active look gets a click handler, so tapping the greyed card buys nothing.
    auto& click = active.AddComponent<ButtonClick>();
    // The handler holds a checked reference rather than a raw one, so a click that arrives after
    // the manager is gone does nothing.
    Ref<UpgradeManager> self = manager;
    click.onClick.AddListener([self] {
        if (self) self->Upgrade();
    });
    GameObject& greyed = Look(object, "DeActive", type, false, manager);
    // The card starts with the active look showing and this one hidden, so the two never overlap
    // at the start.
    greyed.SetActive(false);
    manager.activeButton = active;
    manager.deActiveButton = greyed;
    manager.activeButtonClick = click;
    // A child of the card rather than of a look, so one bar serves both and needs a single update.
    // It is created after them and so draws on top.
    manager.upgradeBarSlider = Bar(object, "LevelBar", {0.0f, -50.0f}, {160.0f, 16.0f}, kGold);

    // Sits on the top right corner: with radius 23 it reaches x = 105 and y = 130, 5 units beyond
    // the card's edges at 100 and 125.
    RectTransform& badge = Centred(object, "Affordable", {82.0f, 107.0f}, {46.0f, 46.0f});
    GameObject& hint = badge.GetGameObject();
    // The outlined back is 6 units wider than the dot, leaving a ring of 3 units around it.
    Circle(hint, "Back", {0.0f, 0.0f}, 46.0f, kTextOutline);
    Circle(hint, "Dot", {0.0f, 0.0f}, 40.0f, Color::Hex(0x4CD964));
    RectTransform& arrow = Centred(hint, "Arrow", {0.0f, 0.0f}, {40.0f, 40.0f});
    arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // the chevron points up
    // Drawn pointing right with its tip at (7, 0); the parent's quarter turn carries the tip to
    // (0, 7).
    Chevron(arrow.GetGameObject(), {7.0f, 0.0f}, 11.0f, 7.0f, Color::White());
    hint.SetActive(false);
    // This field takes the affordability badge; the pointing hand has its own field, tutorialHand.
    manager.upgradeTutorial = hint;

    RectTransform& hand = Centred(object, "TutorialHand", {50.0f, -150.0f}, {60.0f, 80.0f});
    // The tilt leans the finger left, over the card. The fingertip at local (-12, 50) turns to
    // about (-28, 43), which from (50, -150) lands near (22, -107), on the price.
    hand.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    Hand(hand.GetGameObject());
    hand.GetGameObject().SetActive(false);
    manager.tutorialHand = hand.GetGameObject();
    return manager;
}

UpgradeCards BuildUpgradeCards(RectTransform& parent, std::shared_ptr<UpgradeSettings> settings) {
    RectTransform& row =
        Centred(parent.GetGameObject(), "Upgrades", {0.0f, 0.0f}, {660.0f, 250.0f});
    UpgradeCards cards;
    cards.panel = &row.GetGameObject();
    const UpgradeTypes types[] = {UpgradeTypes::Boost, UpgradeTypes::Power, UpgradeTypes::Income};
    for (std::size_t i = 0; i < 3; ++i) {
        // Centres the row on the middle card: x is -225, 0 and 225. Cards are 200 wide, so the
        // gaps are 25 and the row takes 650 of its 660 units.
        const float x = (static_cast<float>(i) - 1.0f) * 225.0f;
        // Each card gets a copy of the shared pointer, so moving it inside the loop would leave
        // the later cards without settings. The order of types fixes what each buttons index
        // means.
        cards.buttons[i] = &BuildUpgradeCard(row, types[i], settings, {x, 0.0f});
    }
    return cards;
}

// --- HUD meters ------------------------------------------------------------------------------

HudMeters BuildHudMeters(RectTransform& nitroParent, RectTransform& speedMeterParent) {
    // On its own root object: the panels it draws are hidden outside play.
    GameObject& host = nitroParent.GetGameObject().GetWorld().CreateGameObject("UIManager");
    auto& manager = host.AddComponent<UIManager>();

    // Anchor and pivot are the bottom left corner, so the meter keeps its distance from that
    // corner at any screen size.
    RectTransform& nitro = Element(nitroParent.GetGameObject(), "NitroMeter", {0.0f, 0.0f},
                                   {0.0f, 0.0f}, {28.0f, 44.0f}, {400.0f, 96.0f});
    GameObject& nitroPanel = nitro.GetGameObject();
    // The bar starts at x = 48 - 145 = -97 and the icon circle ends at -150 + 46 = -104, so they
    // stay 7 units apart.
    manager.nitroFill = Bar(nitroPanel, "NitroBar", {48.0f, 0.0f}, {290.0f, 34.0f}, kNitro);
    RectTransform& icon = Centred(nitroPanel, "NitroIcon", {-150.0f, 0.0f}, {92.0f, 92.0f});
    GameObject& iconObject = icon.GetGameObject();
    Circle(iconObject, "Back", {0.0f, 0.0f}, 92.0f, kTextOutline);
    Image& iconFill = Circle(iconObject, "Fill", {0.0f, 0.0f}, 80.0f, kNitro);
    // The smaller disc fills vertically inside the dark back, so nitro is shown on the icon as
    // well as on the bar.
    iconFill.type = ImageType::Filled;
    iconFill.fillMethod = FillMethod::Vertical;
    iconFill.SetFillAmount(0.0f);
    RectTransform& arrows = Centred(iconObject, "Arrows", {-10.0f, 0.0f}, {60.0f, 60.0f});
    BoostIcon(arrows.GetGameObject(), Color::White());
    // Swings the whole icon between its normal size and 1.15 times that, 0.3 seconds each way,
    // without end. It does not start by itself; the UIManager receives it through nitroAnimation.
    // Sitting on the icon object, it leaves the bar at its size.
    auto& pulse = iconObject.AddComponent<TweenAnimation>(TweenAnimationSettings{
        .type = TweenAnimationType::Scale,
        .endValue = glm::vec3(1.15f),
        .duration = 0.3f,
        .ease = Ease::InOutSine,
        .loops = -1,
        .loopType = LoopType::Yoyo,
        .autoPlay = false,
    });
    manager.nitroIconFill = iconFill;
    manager.nitroIcon = icon.GetTransform();
    manager.nitroAnimation = pulse;

    // Mirrors the nitro meter: anchored and pivoted at the bottom right, so the x offset is
    // negative to move inwards.
    RectTransform& speed = Element(speedMeterParent.GetGameObject(), "SpeedMeterDisplay",
                                   {1.0f, 0.0f}, {1.0f, 0.0f}, {-28.0f, 44.0f}, {240.0f, 150.0f});
    GameObject& speedPanel = speed.GetGameObject();
    // Right aligned, so the number ends at x = -40 + 85 = 45 however many digits it has, just
    // before the unit's box, which begins at 49.
    manager.speedText = Label(speedPanel, "SpeedText", {-40.0f, 28.0f}, {170.0f, 80.0f}, "0", 72,
                              TextType::t4, TextAnchor::MiddleRight);
    Label(speedPanel, "Unit", {84.0f, 16.0f}, {70.0f, 34.0f}, "KM/H", 24, TextType::t3,
          TextAnchor::MiddleLeft);
    manager.speedFill =
        Bar(speedPanel, "SpeedBar", {0.0f, -42.0f}, {230.0f, 26.0f}, Color::Hex(0xFF9F2E));
    manager.speedMin = 0.0f;
    manager.speedMax = 220.0f;
    return HudMeters{&nitroPanel, &speedPanel, &manager};
}

}  // namespace zr
