/*
 * Drives two level readouts: a bar filled from the car's distance along its path, and a win-screen
 * count of the money gained. The count works by difference: SessionStarted stores the running
 * totals when SA::onStart fires, and Show subtracts them from the totals it finds once the win
 * panel is active. LevelEarnings must therefore be enabled before the session begins, or Update
 * never gets as far as Show.
 */
#include "content/LevelProgressUi.h"

#include <algorithm>
#include <string>

#include "car/CarMovementController.h"
#include "content/UiNodes.h"
#include "economy/MoneyCalculator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/SA.h"
#include "world/FinishLineManager.h"

namespace zr {

namespace {
const Color kProgressBack{0.08f, 0.09f, 0.14f, 0.55f};
const Color kProgressFill = Color::Hex(0xFFD23F);
}  // namespace

// Looks the car, follower and path up on each call and leaves the bar as it is while one of them
// is absent.
void LevelProgressBar::Update() {
    if (!fill) return;
    const CarMovementController* car = GetWorld().FindFirst<CarMovementController>();
    const PathFollower* follower = car ? car->pathFollower.Get() : nullptr;
    const SplinePath* path = follower ? follower->GetPath() : nullptr;
    if (!path) return;
    // Negative means not measured yet. The finish line is projected onto the path once, giving a
    // distance comparable with the follower's; without a finish line the whole path length counts.
    if (finish_ < 0.0f) {
        const FinishLineManager* line = GetWorld().FindFirst<FinishLineManager>();
        finish_ = line ? path->ClosestDistance(line->GetTransform().Position()) : path->Length();
    }
    // With the finish at 200, a car at 50 fills 0.25, and coasting past 200 stays at 1. A finish
    // distance of zero gives a full bar instead of a division by zero.
    fill->SetFillAmount(finish_ > 0.0f ? std::clamp(follower->Distance() / finish_, 0.0f, 1.0f)
                                       : 1.0f);
}

void LevelEarnings::OnEnable() {
    SA::onStart.Subscribe(this, &LevelEarnings::SessionStarted);
}

void LevelEarnings::OnDisable() {
    SA::onStart.Unsubscribe(this, &LevelEarnings::SessionStarted);
}

void LevelEarnings::SessionStarted() {
    started_ = true;
    startMoney_ = SA::GetMoneys();
    startKills_ = SA::GetDeathZombie();
    income_ = SA::GetIncomeAmount();
}

void LevelEarnings::Show() {
    const int kills = std::max(SA::GetDeathZombie() - startKills_, 0);
    earned_ = std::max(SA::GetMoneys() - startMoney_, 0);
    // Capped at the real gain so the bonus cannot go negative. With 37 kills at 4 and 169 earned,
    // 148 is kill money and 21 bonus; with 100 earned the bonus line is left out.
    const int fromKills = std::min(kills * income_, earned_);
    const int bonus = earned_ - fromKills;
    std::string lines = std::to_string(kills) + " KILLS x " + std::to_string(income_) + " $";
    if (bonus > 0) {
        lines += "\n" + std::string(SA::GetLevel() <= 1 ? "FIRST WIN BONUS +" : "BONUS +") +
                 MoneyCalculator::NumberToStringFormatter(static_cast<float>(bonus)) + " $";
    }
    if (detail) detail->SetText(lines);
    // Leaving the negative range switches Update from waiting to counting. Nothing sets it back,
    // so Update calls Show at most once.
    shown_ = 0.0f;
}

void LevelEarnings::Update() {
    if (shown_ < 0.0f) {
        if (started_ && panel && panel->ActiveInHierarchy()) Show();
        return;
    }
    // Tests the time before this frame's step, so the frame that passes countSeconds still runs
    // and writes the exact total.
    if (!total || shown_ > countSeconds) return;
    shown_ += GetWorld().time.unscaledDeltaTime;
    const float t = std::min(shown_ / std::max(countSeconds, 1e-3f), 1.0f);
    // Halfway through the time, 148 earned already reads 148 x 0.5 x 1.5 = 111.
    const float value = static_cast<float>(earned_) * t * (2.0f - t);  // eases out
    total->SetText("+" + MoneyCalculator::NumberToStringFormatter(t >= 1.0f ? earned_ : value) +
                   " $");
}

LevelEarnings& BuildLevelProgressUi(GameObject& gamePanel, GameObject& winPanel) {
    World& world = gamePanel.GetWorld();
    // Under the level caption at the top: a slim track and its fill.
    RectTransform& track = Element(gamePanel, "LevelProgress", {0.5f, 1.0f}, {0.5f, 0.5f},
                                   {0.0f, -150.0f}, {360.0f, 16.0f});
    GameObject& trackObject = track.GetGameObject();
    Image& back = trackObject.AddComponent<Image>();
    back.SetColor(kProgressBack);
    back.cornerRadius = 8.0f;
    back.SetRaycastTarget(false);
    // Three units smaller than the track on each side, which leaves the track visible as a rim.
    Image& fill = Shape(trackObject, "Fill", {0.0f, 0.0f}, {354.0f, 10.0f}, kProgressFill, 5.0f);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    trackObject.AddComponent<LevelProgressBar>().fill = fill;

    RectTransform& box =
        Element(winPanel, "Earnings", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 200.0f});
    GameObject& boxObject = box.GetGameObject();
    Text& total = CentredLabel(boxObject, "EarnedTotal", {0.0f, 50.0f}, {520.0f, 90.0f}, "+0 $", 72,
                               TextType::t4, 3.0f, {.bestFit = true});
    Text& detail = CentredLabel(boxObject, "EarnedDetail", {0.0f, -45.0f}, {520.0f, 90.0f}, "", 30,
                                TextType::t3, 2.0f, {.bestFit = true, .wrap = true});
    auto& earnings = world.CreateGameObject("LevelEarnings").AddComponent<LevelEarnings>();
    earnings.panel = winPanel;
    earnings.total = total;
    earnings.detail = detail;
    return earnings;
}

}  // namespace zr
