/*
 * Turns kill events into a timed combo. Each OnGetCombo event reaches GetCombo, which refills the
 * countdown, adds to the count and to the factor in the save record, then redraws the counter.
 * Update runs the countdown and clears count and factor when it ends. The factor is kept in
 * SA::SaveData, not in this component.
 */
#include "economy/ComboController.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "shell/SA.h"
#include "tools/BusSystem.h"

namespace zr {
namespace {

// The nitro controller reads the factor from the record, so one must exist to carry it.
void SetZombieCombo(float value) {
    if (!SA::SaveData) SA::SaveData.emplace();
    SA::SaveData->zombieCombo = value;
    SA::Save();
}

}  // namespace

void ComboController::OnEnable() {
    BusSystem::OnGetCombo.Subscribe(this, &ComboController::GetCombo);
}

void ComboController::OnDisable() {
    BusSystem::OnGetCombo.Unsubscribe(this, &ComboController::GetCombo);
}

void ComboController::Start() {
    // A new scene starts idle whatever the save file held.
    SetZombieCombo(0.0f);
    ShowCounter(false);
}

void ComboController::Update() {
    if (!canPassComboTime) return;
    passedComboTime -= GetWorld().time.deltaTime;
    if (passedComboTime > 0.0f) return;
    currentComboAmount = 0;
    SetZombieCombo(0.0f);
    canPassComboTime = false;
    ShowCounter(false);
    // Stopped before the scale is reset, or an unfinished pulse would go on writing the counter's
    // scale.
    pulseTween_.Kill();
    if (Text* text = comboText.Get()) text->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void ComboController::GetCombo() {
    if (Text* text = comboText.Get(); text && !text->GetGameObject().ActiveSelf()) {
        ShowCounter(true);
    }
    canPassComboTime = true;
    passedComboTime = comboLeftTime;
    // Raised before SetComboText and Pulse run, since both work from the new count.
    currentComboAmount += 1;
    SetZombieCombo(SA::GetZombieCombo() + effectNitroIncreaseAmount);
    SetComboText();
    Pulse();
}

float ComboController::ComboScale() const {
    // The first kill adds no growth. With the default values the fourth gives 1 + 3 * 0.03 = 1.09,
    // and from the sixteenth on the size stays at 1.45.
    const float kills = static_cast<float>(std::max(currentComboAmount - 1, 0));
    return 1.0f + std::min(kills * growPerKill, maxGrowth);
}

void ComboController::Pulse() {
    Text* text = comboText.Get();
    if (!text) return;
    Transform& counter = text->GetTransform();
    pulseTween_.Kill();  // a new kill restarts the pulse from its peak
    const float size = ComboScale();
    counter.SetLocalScale(glm::vec3(size + pulse));
    pulseTween_ =
        Tweens::Of(GetWorld()).Scale(counter, glm::vec3(size), pulseSeconds).SetEase(Ease::OutBack);
}

void ComboController::SetComboText() {
    if (Text* text = comboText.Get()) text->SetText(std::to_string(currentComboAmount) + "X COMBO");
}

void ComboController::ShowCounter(bool shown) {
    if (Text* text = comboText.Get()) text->GetGameObject().SetActive(shown);
}

}  // namespace zr
