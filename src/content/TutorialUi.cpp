#include "content/TutorialUi.h"
#include "content/UiNodes.h"

// Sections: element helpers, pictures, hints, wiring.

#include <string>
#include <utility>

#include "content/EconomyUi.h"
#include "content/TutorialLookout.h"
#include "economy/TutorialArrowController.h"
#include "economy/TutorialManager.h"
#include "economy/UpgradeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

// --- element helpers -------------------------------------------------------------------------

constexpr Color kTrack{0.08f, 0.09f, 0.14f, 0.45f};
constexpr Color kZombieArrow = Color::Hex(0x8FE05A);
constexpr Color kHazardArrow = Color::Hex(0xF5C542);
constexpr Color kNitro = Color::Hex(0x38E0F0);
constexpr int kHintTextSize = 56;
constexpr float kInTheSky = 340.0f;     // above the centre of the 1280-high reference
constexpr float kOverTheCar = -330.0f;  // where the driving camera shows the car

// A styled hint text, wrapped inside `size` at the largest size that fits.
Text& Label(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
            const std::string& content, int fontSize) {
    return CentredLabel(parent, name, position, size, content, fontSize, TextType::t1, 3.0f,
                        {.bestFit = true, .wrap = true});
}

// A looping back-and-forth motion. Tweens read their start when first played, so movers sit
// at their holder's centre, where the layout also puts them.
void Loop(GameObject& object, TweenAnimationType type, glm::vec3 end, float duration, Ease ease) {
    object.AddComponent<TweenAnimation>(TweenAnimationSettings{
        .type = type,
        .endValue = end,
        .isRelative = type != TweenAnimationType::Scale,
        .duration = duration,
        .ease = ease,
        .loops = -1,
        .loopType = LoopType::Yoyo,
    });
}

// --- pictures --------------------------------------------------------------------------------

// A pointing hand, finger up, `scale` times the cards' hand.
void Hand(GameObject& parent, float scale) {
    const Color skin = Color::White();
    Shape(parent, "Shade", glm::vec2(4.0f, -6.0f) * scale, glm::vec2(46.0f) * scale, kTextOutline,
          14.0f * scale);
    Shape(parent, "Palm", glm::vec2(0.0f, -2.0f) * scale, glm::vec2(44.0f) * scale, skin,
          14.0f * scale);
    Shape(parent, "Finger", glm::vec2(-12.0f, 30.0f) * scale, glm::vec2(16.0f, 40.0f) * scale, skin,
          8.0f * scale);
}

// A "<" (pointing left) or ">" made of two bars meeting at `tip`.
void Chevron(GameObject& parent, glm::vec2 tip, float direction, float arm, const Color& color) {
    const float thickness = 12.0f;
    const glm::vec2 size{arm * 1.41421356f + thickness * 0.5f, thickness};
    const glm::vec2 back{-direction * arm * 0.5f, arm * 0.5f};
    Shape(parent, "Upper", tip + back, size, color, thickness * 0.5f, -45.0f * direction);
    Shape(parent, "Lower", tip + glm::vec2(back.x, -back.y), size, color, thickness * 0.5f,
          45.0f * direction);
}

// An arrow pointing down at the road, outlined, bobbing towards what it shows.
GameObject& DownArrow(GameObject& parent, const char* name, glm::vec2 position,
                      const Color& color) {
    RectTransform& holder = Centred(parent, name, position, {120.0f, 160.0f});
    RectTransform& arrow = Centred(holder.GetGameObject(), "Arrow", {0.0f, 0.0f}, {120.0f, 160.0f});
    GameObject& shape = arrow.GetGameObject();
    const float heads[] = {45.0f, -45.0f};
    for (int layer = 0; layer < 2; ++layer) {
        const float grow = layer == 0 ? 8.0f : 0.0f;
        const Color& fill = layer == 0 ? kTextOutline : color;
        Shape(shape, "Shaft", {0.0f, 25.0f}, {30.0f + grow, 100.0f + grow}, fill, 8.0f);
        for (const float degrees : heads) {
            // Each bar rises outwards from the tip: a "V" under the shaft.
            const float side = degrees > 0.0f ? 1.0f : -1.0f;
            Shape(shape, "Head", {side * 24.0f, -46.0f}, {84.0f + grow, 30.0f + grow}, fill, 10.0f,
                  degrees);
        }
    }
    Loop(shape, TweenAnimationType::LocalMove, {0.0f, -30.0f, 0.0f}, 0.45f, Ease::InOutSine);
    return holder.GetGameObject();
}

// --- hints -----------------------------------------------------------------------------------

GameObject& SwerveHint(GameObject& parent) {
    GameObject& hint = Stretched(parent, "SwerveTutorial").GetGameObject();
    // Texts sit in the sky above the road's far end, the hands over the car: nothing covers
    // the road ahead of it.
    RectTransform& area = Centred(hint, "Drag", {0.0f, kOverTheCar}, {520.0f, 220.0f});
    GameObject& drag = area.GetGameObject();
    Shape(drag, "Track", {0.0f, 0.0f}, {440.0f, 22.0f}, kTrack, 11.0f);
    Chevron(drag, {-250.0f, 0.0f}, -1.0f, 26.0f, Color::White());
    Chevron(drag, {250.0f, 0.0f}, 1.0f, 26.0f, Color::White());
    // The hand's fingertip rides on the track from its left end to its right end.
    RectTransform& start = Centred(drag, "HandStart", {-170.0f, -50.0f}, {100.0f, 130.0f});
    RectTransform& hand = Centred(start.GetGameObject(), "Hand", {0.0f, 0.0f}, {100.0f, 130.0f});
    Hand(hand.GetGameObject(), 1.6f);
    Loop(hand.GetGameObject(), TweenAnimationType::LocalMove, {340.0f, 0.0f, 0.0f}, 0.9f,
         Ease::InOutSine);
    Label(hint, "Text", {0.0f, kInTheSky}, {640.0f, 90.0f}, "DRAG TO STEER", kHintTextSize);
    return hint;
}

GameObject& BoostHint(GameObject& parent) {
    GameObject& hint = Stretched(parent, "BoostTutorial").GetGameObject();
    Label(hint, "Text", {0.0f, kInTheSky}, {640.0f, 90.0f}, "DOUBLE TAP FOR NITRO!", kHintTextSize);
    RectTransform& spot = Centred(hint, "Tap", {0.0f, kOverTheCar}, {140.0f, 140.0f});
    Shape(spot.GetGameObject(), "Ring", {0.0f, 40.0f}, {90.0f, 90.0f}, kNitro.WithAlpha(0.5f),
          45.0f);
    RectTransform& hand = Centred(spot.GetGameObject(), "Hand", {0.0f, 0.0f}, {100.0f, 130.0f});
    Hand(hand.GetGameObject(), 1.6f);
    Loop(hand.GetGameObject(), TweenAnimationType::Scale, glm::vec3(0.85f), 0.16f, Ease::OutQuad);
    return hint;
}

GameObject& ObstaclePanel(GameObject& parent, const char* name, const char* message) {
    GameObject& panel = Stretched(parent, name).GetGameObject();
    Label(panel, "Text", {0.0f, kInTheSky}, {620.0f, 170.0f}, message, kHintTextSize);
    panel.SetActive(false);  // shown by the manager when its step starts
    return panel;
}

}  // namespace

// --- wiring ----------------------------------------------------------------------------------

TutorialDisplays BuildTutorials(RectTransform& parent, const UpgradeCards& cards,
                                GameObject* startButton) {
    GameObject& panel = parent.GetGameObject();
    TutorialDisplays built;
    built.swerveTutorial = &SwerveHint(panel);
    built.boostTutorial = &BoostHint(panel);
    built.obstacleTutorials = {
        &ObstaclePanel(panel, "KillZombieForEarnMoney", "SMASH ZOMBIES TO EARN MONEY"),
        &ObstaclePanel(panel, "AvoidObstacles", "AVOID OBSTACLES"),
    };
    built.arrows = {&DownArrow(panel, "ZombieArrow", {0.0f, 80.0f}, kZombieArrow),
                    &DownArrow(panel, "ObstacleArrow", {0.0f, 80.0f}, kHazardArrow)};

    GameObject& host = panel.GetWorld().CreateGameObject("TutorialManager");
    auto& manager = host.AddComponent<TutorialManager>();
    manager.swerveTutorial = *built.swerveTutorial;
    manager.boostTutorial = *built.boostTutorial;
    for (GameObject* obstacle : built.obstacleTutorials) {
        manager.obstacleTutorials.push_back(*obstacle);
    }
    for (UpgradeManager* button : cards.buttons) {
        if (!button) continue;
        manager.upgradeButtons.push_back(*button);
        if (GameObject* hand = button->tutorialHand.Get()) {
            Loop(*hand, TweenAnimationType::Scale, glm::vec3(0.85f), 0.35f, Ease::InOutSine);
        }
    }
    if (startButton) manager.startButton = *startButton;
    // The zombie panel stays almost the whole step (a step starting meanwhile takes over).
    manager.crashZombiePanelDeActivateDelay = manager.crashZombieDeActivateDelay - 0.5f;

    auto& arrows = host.AddComponent<TutorialArrowController>();
    for (GameObject* arrow : built.arrows)
        arrows.tutorialArrows.push_back(*arrow);
    arrows.canvas = panel.GetComponentInParent<Canvas>();
    // The obstacle steps start when what they name comes into view, not on timers.
    manager.triggeredByView = true;
    auto& lookout = host.AddComponent<TutorialLookout>();
    lookout.manager = &manager;
    lookout.arrows = &arrows;
    built.manager = &manager;
    built.arrowController = &arrows;
    return built;
}

}  // namespace zr
