/*
 * Fades a boost-coloured glow and moving streaks in and out over the screen while the nitro
 * controller reports that it is in use. BuildNitroOverlay creates the hidden pieces and fills the
 * component's lists. Each frame Update moves one shared fade value, shown_, towards 0 or 1, and
 * Apply turns it and the running clock into colours and positions. The component sits on the
 * parent, not on the overlay object it switches off, so hiding the overlay leaves the component's
 * own object active.
 */
#include "content/NitroOverlay.h"

#include <algorithm>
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
    // At rest clock_ stops too, so the next boost picks the streaks up where they left off.
    if (goal == 0.0f && shown_ == 0.0f) return;
    // At 0.25 s and a 0.05 s frame the step is 0.2, so a full fade takes five frames. A
    // fadeSeconds of zero or less jumps straight to the goal instead of dividing by zero.
    shown_ = MoveTowards(shown_, goal, fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f);
    clock_ += dt;
    Apply();
}

void NitroOverlay::Apply() {
    // The frame in which the fade reaches 0 still gets here, and that call is what hides the
    // overlay.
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
        // Keeps only the fraction, so runs repeat: 2.3 + 0.74 = 3.04 gives s = 0.04.
        const float s = run + streak.phase - std::floor(run + streak.phase);
        rect->SetAnchoredPosition(streak.from + (streak.to - streak.from) * s);
        // A streak has faded to nothing by the end of its run, which hides its jump back to the
        // start.
        if (auto* image = rect->GetGameObject().GetComponent<Image>())
            image->SetColor(Color::White().WithAlpha(0.7f * shown_ * (1.0f - s)));
    }
}

NitroOverlay& BuildNitroOverlay(GameObject& parent) {
    GameObject& overlay = Stretched(parent, "NitroOverlay").GetGameObject();
    auto& controller = parent.AddComponent<NitroOverlay>();
    controller.overlay = overlay;
    // Two soft layers per side edge, half off screen: a tinted glow, stronger at the rim. Each
    // piece hangs from its own edge, so every screen shape gets its glow at the edges.
    struct Edge {
        glm::vec2 anchor, size;
        float alpha;
    };
    const Edge edges[] = {
        {{0.0f, 0.5f}, {150.0f, 3000.0f}, 0.22f}, {{1.0f, 0.5f}, {150.0f, 3000.0f}, 0.22f},
        {{0.0f, 0.5f}, {60.0f, 3000.0f}, 0.35f},  {{1.0f, 0.5f}, {60.0f, 3000.0f}, 0.35f},
        {{0.5f, 1.0f}, {3000.0f, 90.0f}, 0.18f},  {{0.5f, 0.0f}, {3000.0f, 90.0f}, 0.18f},
    };
    for (const Edge& edge : edges) {
        RectTransform& rect =
            Element(overlay, "EdgeTint", edge.anchor, {0.5f, 0.5f}, {0.0f, 0.0f}, edge.size);
        auto& tint = rect.GetGameObject().AddComponent<Image>();
        tint.SetColor(kBoostTint.WithAlpha(0.0f));
        tint.cornerRadius = std::min(edge.size.x, edge.size.y) * 0.5f;
        tint.SetRaycastTarget(false);
        // The tint and its alpha are paired by index, so both lists must grow together.
        controller.tints.emplace_back(tint);
        controller.tintAlpha.push_back(edge.alpha);
    }
    // Speed lines down both sides, from near each edge out past it, falling as they go.
    for (int i = 0; i < kStreaksPerSide * 2; ++i) {
        const float side = i < kStreaksPerSide ? -1.0f : 1.0f;
        const int k = i % kStreaksPerSide;
        const float y = 420.0f - 150.0f * static_cast<float>(k);
        // On the left x starts at 110, 98 or 86 inside the edge and ends 60 outside it; the right
        // side mirrors this.
        const glm::vec2 from{-side * (110.0f - 12.0f * static_cast<float>(k % 3)), y};
        const glm::vec2 to{side * 60.0f, y - 260.0f};
        const float degrees = side * 33.0f;  // along the run, away from the vanishing point
        RectTransform& rect = Element(overlay, "SpeedLine", {side < 0.0f ? 0.0f : 1.0f, 0.5f},
                                      {0.5f, 0.5f}, from, {6.0f, 120.0f});
        auto& line = rect.GetGameObject().AddComponent<Image>();
        line.SetColor(Color::White());
        line.cornerRadius = 3.0f;
        line.SetRaycastTarget(false);
        rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        controller.streaks.push_back(
            {rect, from, to, std::fmod(0.37f * static_cast<float>(i), 1.0f)});
    }
    overlay.SetActive(false);
    return controller;
}

}  // namespace zr
