#include "content/NitroOverlay.h"

#include <cmath>

#include "car/CarNitroController.h"
#include "content/UiNodes.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zr {

namespace {
constexpr Color kBoostTint = Color::Hex(0x38E0F0);
constexpr int kStreaksPerSide = 6;
}  // namespace

void NitroOverlay::Start() {
    if (!nitro) nitro = GetWorld().FindFirst<CarNitroController>();
    Apply();
}

void NitroOverlay::Update() {
    const float dt = GetWorld().time.unscaledDeltaTime;
    const CarNitroController* boost = nitro.Get();
    const float goal = boost && boost->isUsingNitro ? 1.0f : 0.0f;
    if (goal == 0.0f && shown_ == 0.0f) return;
    shown_ = MoveTowards(shown_, goal, fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f);
    clock_ += dt;
    Apply();
}

void NitroOverlay::Apply() {
    if (GameObject* root = overlay.Get()) root->SetActive(shown_ > 0.0f);
    if (shown_ <= 0.0f) return;
    for (std::size_t i = 0; i < tints.size() && i < tintAlpha.size(); ++i) {
        if (Image* tint = tints[i].Get())
            tint->SetColor(kBoostTint.WithAlpha(tintAlpha[i] * shown_));
    }
    const float run = streakSeconds > 0.0f ? clock_ / streakSeconds : 0.0f;
    for (const Streak& streak : streaks) {
        RectTransform* rect = streak.rect.Get();
        if (!rect) continue;
        const float s = run + streak.phase - std::floor(run + streak.phase);
        rect->SetAnchoredPosition(streak.from + (streak.to - streak.from) * s);
        if (auto* image = rect->GetGameObject().GetComponent<Image>())
            image->SetColor(Color::White().WithAlpha(0.7f * shown_ * (1.0f - s)));
    }
}

NitroOverlay& BuildNitroOverlay(GameObject& parent) {
    GameObject& overlay = Stretched(parent, "NitroOverlay").GetGameObject();
    auto& controller = parent.AddComponent<NitroOverlay>();
    controller.overlay = overlay;
    // Two soft layers per side edge, half off screen: a tinted glow, stronger at the rim.
    struct Edge {
        glm::vec2 at, size;
        float alpha;
    };
    const Edge edges[] = {
        {{-360.0f, 0.0f}, {150.0f, 1700.0f}, 0.22f}, {{360.0f, 0.0f}, {150.0f, 1700.0f}, 0.22f},
        {{-360.0f, 0.0f}, {60.0f, 1700.0f}, 0.35f},  {{360.0f, 0.0f}, {60.0f, 1700.0f}, 0.35f},
        {{0.0f, 660.0f}, {900.0f, 90.0f}, 0.18f},    {{0.0f, -660.0f}, {900.0f, 90.0f}, 0.18f},
    };
    for (const Edge& edge : edges) {
        Image& tint = Shape(overlay, "EdgeTint", edge.at, edge.size, kBoostTint.WithAlpha(0.0f),
                            std::min(edge.size.x, edge.size.y) * 0.5f);
        controller.tints.emplace_back(tint);
        controller.tintAlpha.push_back(edge.alpha);
    }
    // Speed lines down both sides, running outwards and down past the car's flanks.
    for (int i = 0; i < kStreaksPerSide * 2; ++i) {
        const float side = i < kStreaksPerSide ? -1.0f : 1.0f;
        const int k = i % kStreaksPerSide;
        const float y = 420.0f - 150.0f * static_cast<float>(k);
        const glm::vec2 from{side * (250.0f + 12.0f * static_cast<float>(k % 3)), y};
        const glm::vec2 to{side * 420.0f, y - 260.0f};
        const float degrees = side * 33.0f;  // along the run, away from the vanishing point
        Image& line =
            Shape(overlay, "SpeedLine", from, {6.0f, 120.0f}, Color::White(), 3.0f, degrees);
        controller.streaks.push_back({RectTransform::Of(line.GetGameObject()), from, to,
                                      std::fmod(0.37f * static_cast<float>(i), 1.0f)});
    }
    overlay.SetActive(false);
    return controller;
}

}  // namespace zr
