/*
 * Keeps the money balance by passing requests through bus events. AddMoneys and ResetMoney work
 * out the new balance and raise OnSetMoneys without storing anything; SetMoneyText, subscribed to
 * that event, does the storing, saving and drawing. Settings decides whether the text counts or
 * jumps.
 */
#include "economy/EconomyManager.h"

#include "economy/MoneyCalculator.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"

namespace zr {

void EconomyManager::OnEnable() {
    BusSystem::OnAddMoneys.Subscribe(this, &EconomyManager::AddMoneys);
    BusSystem::OnResetMoneys.Subscribe(this, &EconomyManager::ResetMoney);
    BusSystem::OnSetMoneys.Subscribe(this, &EconomyManager::SetMoneyText);
}

void EconomyManager::OnDisable() {
    BusSystem::OnAddMoneys.Unsubscribe(this, &EconomyManager::AddMoneys);
    BusSystem::OnResetMoneys.Unsubscribe(this, &EconomyManager::ResetMoney);
    BusSystem::OnSetMoneys.Unsubscribe(this, &EconomyManager::SetMoneyText);
}

// Sends the saved balance as both old and new, so the text is filled in and the upgrade values are
// refreshed without a change of money.
void EconomyManager::Start() {
    const std::int32_t money = SA::GetMoneys();
    BusSystem::CallSetMoneys(money, money);
}

void EconomyManager::AddMoneys(std::int32_t amount) {
    const std::int32_t old = SA::GetMoneys();
    // Held at the int32 ends: a wrapped sum would turn a fortune into a debt.
    BusSystem::CallSetMoneys(old, SaveLimits::Add(old, amount));
}

void EconomyManager::ResetMoney() {
    BusSystem::CallSetMoneys(SA::GetMoneys(), 0);
}

void EconomyManager::SetMoneyText(std::int32_t oldMoneyAmount, std::int32_t targetMoneyAmount) {
    if (!SA::SaveData) SA::SaveData.emplace();
    SA::SaveData->moneys = targetMoneyAmount;
    SA::Save();
    if (Settings().UseMoneyAnimation) {
        AnimateMoneyText(static_cast<float>(oldMoneyAmount), static_cast<float>(targetMoneyAmount));
    } else if (Text* text = MoneyText.Get()) {
        text->SetText(
            MoneyCalculator::NumberToStringFormatter(static_cast<float>(targetMoneyAmount)));
    }
    // Raised after the record is written, so a listener that reads the balance gets the new one,
    // even while the text is still counting.
    BusSystem::CallRefreshUpgradeValues();
}

void EconomyManager::AnimateMoneyText(float startAmount, float targetAmount) {
    Text* text = MoneyText.Get();
    if (!text) return;
    // The count lives in the tween: a kill's count-up allocates nothing.
    Ref<Text> shown = text;
    // The count starts from the given amount, not from what the text shows. The Ref is looked up
    // at each step because the text can go away before the count ends.
    Tweens::Of(GetWorld())
        .To(
            *text, [startAmount] { return startAmount; },
            [shown](float current) {
                if (Text* t = shown.Get())
                    t->SetText(MoneyCalculator::NumberToStringFormatter(current));
            },
            targetAmount, Settings().MoneyAnimationDuration)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
}

const zr::EconomySettings& EconomyManager::Settings() const {
    // Static because a reference to it is returned. Its UseMoneyAnimation is false, so without an
    // asset the text jumps.
    static const zr::EconomySettings defaults{};
    return economySettings ? *economySettings : defaults;
}

}  // namespace zr
