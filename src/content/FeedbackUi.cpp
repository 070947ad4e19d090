#include "content/FeedbackUi.h"
#include "content/UiNodes.h"

#include <string>
#include <utility>

#include "content/KillCoins.h"
#include "content/NitroOverlay.h"
#include "economy/ComboController.h"
#include "economy/FeedbackManager.h"
#include "economy/FeedbackSettings.h"
#include "economy/FeedbackTextController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {
namespace {

constexpr float kComboWindow = 2.0f;       // seconds between kills that keep a combo
constexpr float kComboNitroFactor = 0.1f;  // nitro factor added per combo kill
constexpr int kFlyingCoins = 16;           // coins in flight at most
constexpr Color kCoinFace = Color::Hex(0xF5C542);
constexpr Color kCoinRim = Color::Hex(0xD99A1E);

struct Praise {
    const char* name;
    const char* word;
    int size;
};
// Bigger words for the higher tiers, in FeedbackTypes order.
constexpr Praise kPraise[] = {
    {"Nice", "NICE!", 64},
    {"Great", "GREAT!", 72},
    {"Awesome", "AWESOME!", 80},
    {"Unstoppable", "UNSTOPPABLE!", 84},
};

// An element of `size` whose centre sits `position` away from `anchor` of the parent.
RectTransform& Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
    GameObject& object = parent.GetWorld().CreateGameObject(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A styled label that shrinks to fit its box.
Text& Label(GameObject& object, const std::string& content, int fontSize, TextType style) {
    return OutlinedLabel(object, content, fontSize, style, 3.0f, {.bestFit = true});
}

void BuildFeedbackText(GameObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetSizeDelta({320.0f, 90.0f});
    Text& text = Label(root, "+ 0", 34, TextType::t4);
    // A short hop by the corner, not a climb across the screen.
    auto& controller = root.AddComponent<FeedbackTextController>();
    controller.thisText = text;
    controller.moveAndFadeDelay = 0.5f;
    controller.moveAmount = 24.0f;
    controller.moveDuration = 0.7f;
    controller.fadeDuration = 0.6f;
}

}  // namespace

std::shared_ptr<FeedbackSettings> LoadFeedbackSettings(World& world) {
    std::optional<FeedbackSettings> loaded =
        world.assets.Load<FeedbackSettings>("FeedbackSettings");
    if (!loaded) {
        LogWarning("asset \"FeedbackSettings\" missing; using its defaults");
        return std::make_shared<FeedbackSettings>();
    }
    return std::make_shared<FeedbackSettings>(*loaded);
}

void RegisterFeedbackTextPrefab(World& world) {
    world.prefabs.Register(kFeedbackTextPrefab, BuildFeedbackText);
}

ComboUi BuildComboUi(RectTransform& comboPanel) {
    GameObject& panel = comboPanel.GetGameObject();
    // Below the level caption, in the sky: it grows, so it must stay clear of the road.
    RectTransform& counter =
        Element(panel, "ComboText", {0.5f, 1.0f}, {0.0f, -195.0f}, {520.0f, 90.0f});
    Text& text = Label(counter.GetGameObject(), "0X COMBO", 60, TextType::t4);

    // Not on the panel: the factor must be reset on the scene's first frame, shown or not.
    auto& controller =
        panel.GetWorld().CreateGameObject("ComboController").AddComponent<ComboController>();
    controller.comboText = text;
    controller.comboLeftTime = kComboWindow;
    controller.effectNitroIncreaseAmount = kComboNitroFactor;
    return ComboUi{&text, &controller};
}

FeedbackUi BuildFeedbackUi(RectTransform& feedbackPanel,
                           std::shared_ptr<FeedbackSettings> settings) {
    GameObject& panel = feedbackPanel.GetGameObject();
    World& world = panel.GetWorld();
    RegisterFeedbackTextPrefab(world);

    FeedbackUi ui;
    ui.nitroOverlay = &BuildNitroOverlay(panel);  // first: under every text
    auto& manager = world.CreateGameObject("FeedbackManager").AddComponent<FeedbackManager>();
    manager.feedbackSettings = std::move(settings);
    for (std::size_t i = 0; i < std::size(kPraise); ++i) {
        RectTransform& word =
            Element(panel, kPraise[i].name, {0.5f, 0.745f}, {0.0f, 0.0f}, {660.0f, 120.0f});
        Label(word.GetGameObject(), kPraise[i].word, kPraise[i].size, TextType::t1);
        word.GetGameObject().SetActive(false);
        manager.feedbacks.emplace_back(word.GetGameObject());
        ui.feedbacks[i] = &word.GetGameObject();
    }
    // Kill counts just under the money (the pause button has the top left corner): never over
    // the road.
    RectTransform& spawn =
        Element(panel, "KillTextSpawn", {0.8f, 0.906f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    manager.feedbackText = Prefab{kFeedbackTextPrefab};
    manager.spawnPos = spawn.GetTransform();
    ui.spawnPos = &spawn.GetTransform();
    ui.manager = &manager;

    auto& coins = panel.AddComponent<KillCoins>();
    coins.canvas = panel.GetComponentInParent<Canvas>();
    for (int i = 0; i < kFlyingCoins; ++i) {
        Image& coin = Shape(panel, "FlyingCoin", {0.0f, 0.0f}, {34.0f, 34.0f}, kCoinRim, 17.0f);
        Shape(coin.GetGameObject(), "Face", {0.0f, 0.0f}, {26.0f, 26.0f}, kCoinFace, 13.0f);
        coin.GetGameObject().SetActive(false);
        coins.coins.emplace_back(coin.GetGameObject());
    }
    ui.coins = &coins;
    return ui;
}

}  // namespace zr
