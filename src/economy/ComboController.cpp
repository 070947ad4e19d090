#include "economy/ComboController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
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
}

void ComboController::GetCombo() {
    if (Text* text = comboText.Get(); text && !text->GetGameObject().ActiveSelf()) {
        ShowCounter(true);
    }
    canPassComboTime = true;
    passedComboTime = comboLeftTime;
    currentComboAmount += 1;
    SetZombieCombo(SA::GetZombieCombo() + effectNitroIncreaseAmount);
    SetComboText();
}

void ComboController::SetComboText() {
    if (Text* text = comboText.Get()) text->SetText(std::to_string(currentComboAmount) + "X COMBO");
}

void ComboController::ShowCounter(bool shown) {
    if (Text* text = comboText.Get()) text->GetGameObject().SetActive(shown);
}

}  // namespace zr
