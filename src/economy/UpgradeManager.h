#pragma once
// UpgradeManager: one upgrade button of the shop (Boost, Power or Income). Shows the saved
// level, a level bar and the next level's price; is tappable only while the balance covers
// the price and the upgrade is not bought out (its level has passed the last level). A
// purchase pays through the bus, improves one saved value, raises the saved level, saves and
// announces the upgrade (OnUpgradeBoost / OnUpgradePower / OnUpgradeIncome); everything it
// changes, the handlers of the announcement included, reaches the disk as one record.
// Every refresh (OnRefreshUpgradeValues, raised after each balance change) re-checks it.

#include <memory>
#include <vector>

#include "economy/ButtonClick.h"
#include "economy/UpgradeSettings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/curve/KeyframeCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/UpgradeTypes.h"

namespace zr {

class UpgradeManager : public Component {
  public:
    // Designer-set.
    std::shared_ptr<zr::UpgradeSettings> upgradeSettings;  // shared texts and overrides
    UpgradeTypes upgradeType = UpgradeTypes::Boost;
    bool useCostCurve = false;          // last level = last key time of costCurve
    bool useGetCurve = false;           // gain from whatWeGetCurve
    bool useCostIncreaseValue = false;  // last level = costLevelCount (without useCostCurve)
    bool useGetIncreaseValue = false;   // gain = getIncreaseValue (without useGetCurve)
    KeyframeCurve costCurve;            // price by level (always the price, whatever the flags)
    KeyframeCurve whatWeGetCurve;       // gain by level
    float costIncreaseValue = 0.0f;     // read by no operation
    int costLevelCount = 0;
    float getIncreaseValue = 0.0f;
    bool hasLevelText = false;
    bool hasLevelSlider = false;
    bool hasMaxLevelText = false;    // bought out: MaxText in the price texts
    bool hasMaxLevelObject = false;  // else bought out: maxLevel shown
    Ref<GameObject> maxLevel;
    Ref<GameObject> activeButton;        // the tappable look
    Ref<GameObject> deActiveButton;      // the greyed look
    Ref<ButtonClick> activeButtonClick;  // on the active look; its action is Upgrade
    Ref<Image> upgradeBarSlider;         // level bar (a filled image)
    std::vector<Ref<Text>> levelTexts;
    std::vector<Ref<Text>> costTexts;
    Ref<GameObject>
        upgradeTutorial;           // affordability hint: shown while the balance covers the price
    Ref<GameObject> tutorialHand;  // driven by the upgrade tutorial only

    // Run-time: the last key time of costCurve, truncated, recomputed at every refresh.
    int costCurveLenght = 0;

    // The purchase; nothing when the price is not covered or the upgrade is bought out.
    void Upgrade();
    // SetUpgradeValues, SetUpgradeTexts, ControlButtonEnabled, ControlUpgradeTutorial.
    void Refresh();
    // The saved level of upgradeType (0 for a value outside the enumeration).
    int GetUpgradeLevel() const;
    // costCurve at the current level, truncated towards zero.
    int GetCostAmount() const;
    // Level past the last level (costCurveLenght or costLevelCount); false without either rule.
    bool IsMaxLevel() const;
    // Saved level + 1, then save.
    void IncreaseUpgradeLevel();
    // With IsChangeableActive, the last cost key from the settings; then costCurveLenght.
    void SetUpgradeValues();
    // Level bar, level texts, and the price texts (MaxText or maxLevel once bought out).
    void SetUpgradeTexts();
    // The level bar to level / (costCurveLenght + 1) over 1 second.
    void SetLevelFill();
    // Enabled exactly when not bought out and the price is covered.
    void ControlButtonEnabled();
    // upgradeTutorial shown exactly when the price is covered and the card is not bought out;
    // a bought-out card also hides tutorialHand.
    void ControlUpgradeTutorial();
    // Active look shown and tappable, greyed look hidden.
    void EnableButton();
    // Greyed look shown, active look hidden and its press button disabled.
    void DisableButton();

    void OnEnable() override;   // subscribes Refresh to OnRefreshUpgradeValues
    void OnDisable() override;  // removes it
    void Start() override;      // raises OnRefreshUpgradeValues

  private:
    const zr::UpgradeSettings& Settings() const;

    Tween levelFill_;
};

}  // namespace zr
