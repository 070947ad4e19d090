#pragma once
// EconomyManager: applies every change of the money balance that comes over the bus. A request
// (OnAddMoneys / OnResetMoneys) becomes one OnSetMoneys(old, new); its handler stores the new
// balance in the save record, saves, shows it in MoneyText and makes the upgrade buttons
// refresh. The balance lives only in the save record. One per game scene; keep its object
// active, since it handles the bus only while enabled.

#include <cstdint>
#include <memory>

#include "economy/EconomySettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace zr {

class EconomyManager : public Component {
  public:
    // Designer-set.
    std::shared_ptr<zr::EconomySettings> economySettings;
    Ref<Text> MoneyText;

    // OnAddMoneys: raises OnSetMoneys(balance, balance + amount); nothing is refused.
    void AddMoneys(std::int32_t amount);
    // OnResetMoneys: raises OnSetMoneys(balance, 0).
    void ResetMoney();
    // OnSetMoneys: stores and saves targetMoneyAmount, shows it (counting from the old amount
    // when UseMoneyAnimation), then raises OnRefreshUpgradeValues.
    void SetMoneyText(std::int32_t oldMoneyAmount, std::int32_t targetMoneyAmount);
    // Counts MoneyText from startAmount to targetAmount over MoneyAnimationDuration seconds of
    // real time, linearly. Counts are never stopped; a later one simply finishes later.
    void AnimateMoneyText(float startAmount, float targetAmount);

    void OnEnable() override;   // subscribes the three handlers
    void OnDisable() override;  // removes them
    void Start() override;      // raises OnSetMoneys(balance, balance)

  private:
    const zr::EconomySettings& Settings() const;
};

}  // namespace zr
