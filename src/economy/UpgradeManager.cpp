/*
 * Keeps one upgrade button in step with the save record and carries out its purchase. Refresh
 * derives all that is shown from the saved level, the balance and the cost curve. It has to begin
 * with SetUpgradeValues, which recomputes costCurveLenght, because IsMaxLevel reads that field and
 * the texts, the button state and the hint depend on IsMaxLevel. Upgrade pays first, then applies
 * the gain, raises the level, refreshes and announces, so its handlers see the finished purchase.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/MoneyCalculator.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenTargets.h"
#include "shell/SA.h"
#include "shell/SaveLimits.h"
#include "tools/BusSystem.h"

namespace zr {
namespace {

constexpr float kHitBrakeStep = -0.015f;  // seconds per Power purchase, whatever the gain
constexpr float kLevelFillDuration = 1.0f;

// Truncated towards zero; designer values outside the int range are held at its ends
// (a negated price must stay representable).
int Truncate(float value) {
    // NaN compares false with both bounds, so std::clamp would let it through, and converting it
    // to int is undefined.
    if (std::isnan(value)) return 0;
    // Floats just below 2^31 are 128 apart, so INT_MAX itself would round up to 2147483648, which
    // no int can hold. Leaving out INT_MIN keeps the negation in Upgrade within range.
    constexpr float lowest = -2147483520.0f;  // the float nearest above INT_MIN
    constexpr float highest = 2147483520.0f;  // the float nearest below INT_MAX
    return static_cast<int>(std::clamp(value, lowest, highest));
}

SaveData& Record() {
    if (!SA::SaveData) SA::SaveData.emplace();
    return *SA::SaveData;
}

}  // namespace

void UpgradeManager::OnEnable() {
    BusSystem::OnRefreshUpgradeValues.Subscribe(this, &UpgradeManager::Refresh);
}

void UpgradeManager::OnDisable() {
    // Has to name the same object and method as the subscription in OnEnable. A disabled button no
    // longer follows balance changes.
    BusSystem::OnRefreshUpgradeValues.Unsubscribe(this, &UpgradeManager::Refresh);
}

void UpgradeManager::Start() {
    // Without keys costCurveLenght becomes 0, so under useCostCurve a button at level 1 already
    // counts as bought out.
    if (costCurve.KeyCount() == 0) {
        LogError("UpgradeManager: the {} cost curve has no keys; its price reads 0",
                 ToString(upgradeType));
    }
    // Reaches this button's own Refresh through the subscription made in OnEnable, and refreshes
    // the other subscribed buttons as well.
    BusSystem::CallRefreshUpgradeValues();
}

void UpgradeManager::Upgrade() {
    // Decided before anything changes. A balance equal to the price is enough, and IsMaxLevel
    // relies on costCurveLenght from an earlier refresh.
    if (SA::GetMoneys() < GetCostAmount() || IsMaxLevel()) return;
    // Money, level, gain, the car's parts and the tutorial step reach the disk as one record:
    // a crash between separate writes could leave the player short of the tutorial's price.
    SA::SaveBatch batch;
    // Has to come before the level is raised, since GetCostAmount reads the saved level: with the
    // default curve a purchase at level 1 costs 15, while after the raise the same call would give
    // 24.
    BusSystem::CallAddMoneys(-GetCostAmount());

    // The gain belongs to the level being left, so it is read before the raise. With neither gain
    // flag set it stays 0, yet the purchase still costs money and raises the level.
    const int level = GetUpgradeLevel();
    float gain = 0.0f;
    if (useGetCurve) {
        gain = whatWeGetCurve.Evaluate(static_cast<float>(level));
    } else if (useGetIncreaseValue) {
        gain = getIncreaseValue;
    }
    SaveData& record = Record();
    switch (upgradeType) {
        case UpgradeTypes::Income:
            // Income is a whole number, so the gain loses its fraction: 1.9 adds 1 and 0.25 adds
            // nothing.
            record.incomeAmount =
                SaveLimits::Add(record.incomeAmount, Truncate(gain), 0, SaveLimits::kIntMax);
            break;
        case UpgradeTypes::Power:
            // Held at 0: a negative brake has no meaning.
            record.hitBrakeDuration = SaveLimits::Add(record.hitBrakeDuration, kHitBrakeStep, 0.0f,
                                                      SaveLimits::kMaxHitBrakeDuration);
            break;
        case UpgradeTypes::Boost:
            record.nitroDuration =
                SaveLimits::Add(record.nitroDuration, gain, 0.0f, SaveLimits::kMaxNitroDuration);
            break;
    }
    // Raised before Refresh, so that the texts, the bar and the affordability test already use the
    // next level and its price.
    IncreaseUpgradeLevel();
    Refresh();
    SA::Save();
    // Announced last, when the record holds both the new value and the new level. The batch is
    // still open here and closes when the method returns.
    switch (upgradeType) {
        case UpgradeTypes::Boost:
            BusSystem::CallUpgradeBoost();
            break;
        case UpgradeTypes::Power:
            BusSystem::CallUpgradePower();
            break;
        case UpgradeTypes::Income:
            BusSystem::CallUpgradeIncome();
            break;
    }
}

void UpgradeManager::Refresh() {
    SetUpgradeValues();
    SetUpgradeTexts();
    ControlButtonEnabled();
    ControlUpgradeTutorial();
}

int UpgradeManager::GetUpgradeLevel() const {
    switch (upgradeType) {
        case UpgradeTypes::Boost:
            return SA::GetBoostUpgradeIndex();
        case UpgradeTypes::Power:
            return SA::GetPowerUpgradeIndex();
        case UpgradeTypes::Income:
            return SA::GetIncomeUpgradeIndex();
    }
    return 0;
}

int UpgradeManager::GetCostAmount() const {
    // The fraction is dropped, not rounded, so 37.5 costs 37. Display, affordability test and
    // payment all go through here and therefore agree.
    return Truncate(costCurve.Evaluate(static_cast<float>(GetUpgradeLevel())));
}

bool UpgradeManager::IsMaxLevel() const {
    // The saved level is the one bought next, so the comparison is strict: with a last key at 40,
    // level 40 can still be bought and level 41 is bought out. The curve rule wins when both flags
    // are set.
    if (useCostCurve) return GetUpgradeLevel() > costCurveLenght;
    if (useCostIncreaseValue) return GetUpgradeLevel() > costLevelCount;
    return false;
}

void UpgradeManager::IncreaseUpgradeLevel() {
    SaveData& record = Record();
    switch (upgradeType) {
        case UpgradeTypes::Boost:
            record.boostUpgradeIndex = SaveLimits::Add(record.boostUpgradeIndex, 1);
            break;
        case UpgradeTypes::Power:
            record.powerUpgradeIndex = SaveLimits::Add(record.powerUpgradeIndex, 1);
            break;
        case UpgradeTypes::Income:
            record.incomeUpgradeIndex = SaveLimits::Add(record.incomeUpgradeIndex, 1);
            break;
    }
    SA::Save();
}

void UpgradeManager::SetUpgradeValues() {
    const zr::UpgradeSettings& settings = Settings();
    if (settings.IsChangeableActive && costCurve.KeyCount() > 0) {
        const int last = costCurve.KeyCount() - 1;
        // Works on a copy in which only time and value are replaced, so the key's other fields
        // survive the move.
        Keyframe key = costCurve.GetKey(last);
        switch (upgradeType) {
            case UpgradeTypes::Boost:
                key.time = static_cast<float>(settings.BoostCostTime);
                key.value = settings.BoostCostValue;
                break;
            case UpgradeTypes::Power:
                key.time = static_cast<float>(settings.PowerCostTime);
                key.value = settings.PowerCostValue;
                break;
            case UpgradeTypes::Income:
                key.time = static_cast<float>(settings.IncomeCostTime);
                key.value = settings.IncomeCostValue;
                break;
        }
        costCurve.MoveKey(last, key);
    }
    // Taken after the override above, so a changed last level counts in this same refresh. The
    // count is tested first because back() on an empty list is undefined.
    costCurveLenght = costCurve.KeyCount() > 0 ? Truncate(costCurve.Keys().back().time) : 0;
}

void UpgradeManager::SetUpgradeTexts() {
    const zr::UpgradeSettings& settings = Settings();
    if (hasLevelSlider) SetLevelFill();
    if (hasLevelText) {
        const std::string level = settings.LevelText + std::to_string(GetUpgradeLevel());
        for (const Ref<Text>& text : levelTexts) {
            if (text) text->SetText(level);
        }
    }
    if (IsMaxLevel()) {
        if (hasMaxLevelText) {
            for (const Ref<Text>& text : costTexts) {
                if (text) text->SetText(settings.MaxText);
            }
        } else if (hasMaxLevelObject && maxLevel) {
            maxLevel->SetActive(true);
        }
        // Leaves before the price is written, which would otherwise replace MaxText.
        return;
    }
    const std::string price =
        MoneyCalculator::NumberToStringFormatter(static_cast<float>(GetCostAmount())) +
        settings.CostText;
    for (const Ref<Text>& text : costTexts) {
        if (text) text->SetText(price);
    }
}

void UpgradeManager::SetLevelFill() {
    Image* bar = upgradeBarSlider.Get();
    if (!bar) return;
    float fill = 0.0f;
    const bool known = upgradeType == UpgradeTypes::Boost || upgradeType == UpgradeTypes::Power ||
                       upgradeType == UpgradeTypes::Income;
    if (known) {
        // Dividing by one more than the last level fills the bar only at buy-out: with a last
        // level of 40, level 40 gives 40/41, about 0.98, and level 41 gives 1.
        fill = static_cast<float>(GetUpgradeLevel()) / static_cast<float>(costCurveLenght + 1);
    }
    // The image keeps its fill within 0..1; aim the tween there too (a last key at -1 divides
    // by zero).
    fill = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
    // A refresh can come while the previous one-second fill is still running; without this, two
    // tweens would drive the same bar.
    levelFill_.Kill();
    levelFill_ = Fill(*bar, fill, kLevelFillDuration);
}

void UpgradeManager::ControlButtonEnabled() {
    // The same conditions as the guard in Upgrade, so the button is tappable just when a purchase
    // would go through.
    if (!IsMaxLevel() && SA::GetMoneys() >= GetCostAmount()) {
        EnableButton();
    } else {
        DisableButton();
    }
}

void UpgradeManager::ControlUpgradeTutorial() {
    // A bought-out card sells nothing: no buy badge and no pointing hand on its MAX.
    const bool maxed = IsMaxLevel();
    if (upgradeTutorial) upgradeTutorial->SetActive(!maxed && SA::GetMoneys() >= GetCostAmount());
    if (maxed && tutorialHand) tutorialHand->SetActive(false);
}

void UpgradeManager::EnableButton() {
    if (activeButton) activeButton->SetActive(true);
    if (deActiveButton) deActiveButton->SetActive(false);
    if (activeButtonClick) activeButtonClick->SetEnabled(true);
}

void UpgradeManager::DisableButton() {
    if (activeButton) activeButton->SetActive(false);
    if (deActiveButton) deActiveButton->SetActive(true);
    if (activeButtonClick) activeButtonClick->SetEnabled(false);
}

const zr::UpgradeSettings& UpgradeManager::Settings() const {
    // Static, so the returned reference outlives the call. A button without the asset gets the
    // default texts and no override of its last cost key.
    static const zr::UpgradeSettings defaults{};
    return upgradeSettings ? *upgradeSettings : defaults;
}

}  // namespace zr
