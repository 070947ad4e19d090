/*
 * Checks the shop's price data and the menu and HUD pieces built in code, wired to the same bus
 * and save record as in play. The price checks run on the shipped asset and again on the defaults
 * in code, which must agree key for key. The card test follows one tap from the screen through the
 * purchase to the balance label, the save file and the greyed look. The HUD test sends nitro and
 * speed reports and reads the meters, also while their panels are hidden.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EconomyFixture.h"
#include "content/EconomyUi.h"
#include "economy/EconomyManager.h"
#include "economy/EconomySettings.h"
#include "economy/UIManager.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// The shipped prices: levels 1 to 40 (Power 23, before its brake step runs out), the first
// two within the tutorial's budget, then about x1.25 (Power x1.35) a level.
void ExpectShopTuning(const UpgradeSettings& settings) {
    // Sums the first two levels of every upgrade type, since the tutorial's grant has to pay for
    // all of them together and not just for one.
    int tutorialCost = 0;
    for (const UpgradeTypes type : EnumValues<UpgradeTypes>()) {
        SCOPED_TRACE(ToString(type));
        const KeyframeCurve& cost = settings.ButtonSettings(type).CostCurve;
        const int last = type == UpgradeTypes::Power ? 23 : 40;
        // One key per level: with this count, the first key at 1 and the last at the final level,
        // key index is level minus one. A failed ASSERT leaves only this helper, so the calling
        // test goes on.
        ASSERT_EQ(cost.KeyCount(), last);
        EXPECT_EQ(cost.GetKey(0).time, 1.0f);
        EXPECT_EQ(cost.GetKey(last - 1).time, static_cast<float>(last));
        EXPECT_LE(cost.Evaluate(1) + cost.Evaluate(2), 39.0f);
        tutorialCost += static_cast<int>(cost.Evaluate(1) + cost.Evaluate(2));
        // Growth is checked from level 3 on because the opening step is steeper. In the defaults
        // Boost goes from 15 to 24, a factor of 1.6, and those two prices add up to exactly the 39
        // allowed above.
        for (int level = 3; level <= last; ++level) {
            const float growth = cost.Evaluate(level) / cost.Evaluate(level - 1);
            EXPECT_GT(growth, 1.2f) << level;
            EXPECT_LT(growth, 1.4f) << level;
        }
    }
    EXPECT_LE(tutorialCost, settings.TutorialGetMoney);
    EXPECT_EQ(settings.Boost.GetIncreaseValue, 0.25f);
    EXPECT_EQ(settings.Income.GetIncreaseValue, 1.0f);
}

TEST_F(EconomyTest, ShippedAssetsLoadCleanlyAndMatchTheCodeDefaults) {
    const AssetLibrary shipped;
    const auto upgrades = shipped.Load<UpgradeSettings>("UpgradeSettings");
    const auto economy = shipped.Load<EconomySettings>("EconomySettings");
    ASSERT_TRUE(upgrades && economy);
    // Counted after both loads, so a complaint logged by either one fails the test even when an
    // object came back.
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);
    ExpectShopTuning(*upgrades);
    ExpectShopTuning(UpgradeSettings{});  // a missing asset plays the same
    for (const UpgradeTypes type : EnumValues<UpgradeTypes>()) {
        // The tuning check accepts a range of growth, so two different curves could both pass it;
        // only comparing the keys shows that the asset and the code hold the same prices.
        EXPECT_EQ(upgrades->ButtonSettings(type).CostCurve.Keys(),
                  UpgradeSettings{}.ButtonSettings(type).CostCurve.Keys());
    }
    EXPECT_TRUE(economy->UseMoneyAnimation);
}

TEST_F(EconomyTest, MenuCardsSellThroughTheMoneyDisplay) {
    Record().moneys = 30;
    GameObject& canvas = MakeCanvas();
    RectTransform& screen = RectTransform::Of(canvas);
    auto economy = std::make_shared<EconomySettings>();  // the count jumps
    const MoneyDisplay money = BuildMoneyDisplay(screen, economy);
    const UpgradeCards cards = BuildUpgradeCards(screen, std::make_shared<UpgradeSettings>());
    // The tap has to leave exactly one recorded haptic further down, so the gate is opened before
    // it.
    HapticGate::open = true;
    t.Step();
    EXPECT_EQ(money.moneyText->GetText(), "30");
    for (UpgradeManager* card : cards.buttons) {
        EXPECT_TRUE(card->activeButton->ActiveSelf());
        EXPECT_EQ(card->levelTexts[0]->GetText(), "Lvl. 1");
        EXPECT_EQ(card->costTexts[0]->GetText(), "15 $");
    }

    // Tap the Boost card (left of the centre row) as the player would.
    const Rect boost = RectTransform::Of(cards.buttons[0]->GetGameObject()).ScreenRect();
    t.input.Tap(Window({boost.x + boost.width * 0.5f, boost.y + boost.height * 0.5f}));
    t.Step();
    EXPECT_EQ(money.moneyText->GetText(), "15");
    EXPECT_EQ(Saved().boostUpgradeIndex, 2);
    EXPECT_EQ(journal->lines.back(), "boost");
    EXPECT_EQ(device->haptics.size(), 1u);
    const UpgradeManager& boostCard = *cards.buttons[0];
    EXPECT_EQ(boostCard.levelTexts[1]->GetText(), "Lvl. 2");
    EXPECT_EQ(boostCard.costTexts[1]->GetText(), "24 $");
    EXPECT_FALSE(boostCard.activeButton->ActiveSelf());  // 15 left: greyed at 24
    EXPECT_TRUE(boostCard.deActiveButton->ActiveSelf());
    EXPECT_TRUE(cards.buttons[1]->activeButton->ActiveSelf());  // 15 still buys Power

    // The developer screen hides the money display but still changes the balance.
    money.panel->SetActive(false);
    // The balance goes from 15 to 20 only if the economy component still answers with the panel
    // hidden. A disabled one drops its subscriptions and would leave it at 15.
    BusSystem::CallAddMoneys(5);
    EXPECT_EQ(SA::GetMoneys(), 20);
}

TEST_F(EconomyTest, HudMetersDrawTheCarsReports) {
    GameObject& canvas = MakeCanvas();
    GameObject& nitroPanel = t.world.CreateGameObject("Nitro", &canvas);
    GameObject& speedPanel = t.world.CreateGameObject("SpeedMeter", &canvas);
    RectTransform::Of(nitroPanel).Stretch();
    RectTransform::Of(speedPanel).Stretch();
    const HudMeters hud =
        BuildHudMeters(RectTransform::Of(nitroPanel), RectTransform::Of(speedPanel));
    EXPECT_EQ(hud.nitroMeter->GetParent(), &nitroPanel);
    EXPECT_EQ(hud.speedMeter->GetParent(), &speedPanel);
    t.Step();
    BusSystem::CallSetNitroFill(1.0f, 4.0f, 0.0f);
    BusSystem::CallSetCarSpeedMeter(14.0f, 28.0f);
    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hud.manager->nitroFill->GetFillAmount(), 0.25f);
    // 14 of 28 is a ratio of 0.5, and the bar stands 0.1 above the ratio. The number is the
    // midpoint of the speed range this HUD is built with.
    EXPECT_FLOAT_EQ(hud.manager->speedFill->GetFillAmount(), 0.6f);
    EXPECT_EQ(hud.manager->speedText->GetText(), "110");

    // The finish line hides both panels, then reports (0, 0): the meters still hear it.
    nitroPanel.SetActive(false);
    speedPanel.SetActive(false);
    BusSystem::CallSetCarSpeedMeter(0.0f, 0.0f);
    t.Step();
    EXPECT_EQ(hud.manager->speedText->GetText(), "0");
    // A stopped car leaves the bar at 0.1, not empty. One frame is enough because the (0, 0)
    // report does not wait for a chase.
    EXPECT_FLOAT_EQ(hud.manager->speedFill->GetFillAmount(), 0.1f);
}

}  // namespace
}  // namespace zr::test
