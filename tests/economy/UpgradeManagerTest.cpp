#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EconomyFixture.h"
#include "economy/ButtonClick.h"
#include "economy/EconomyManager.h"
#include "economy/UpgradeManager.h"
#include "economy/UpgradeSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

KeyframeCurve Curve(std::vector<Keyframe> keys) {
    return KeyframeCurve(std::move(keys));
}

// A button as a designer sets one up: two looks (the active one with its press button), a
// level text and a price text on each look, a level bar and an affordability hint.
class UpgradeManagerTest : public EconomyTest {
  protected:
    UpgradeManagerTest() {
        GameObject& money = t.world.CreateGameObject("Economy");
        money.AddComponent<EconomyManager>();
    }

    UpgradeManager& MakeButton(UpgradeTypes type, KeyframeCurve cost) {
        GameObject& root = t.world.CreateGameObject(ToString(type));
        auto& button = root.AddComponent<UpgradeManager>();
        button.upgradeSettings = settings;
        button.upgradeType = type;
        button.useCostCurve = true;
        button.costCurve = std::move(cost);
        button.hasLevelText = true;
        button.hasLevelSlider = true;
        button.hasMaxLevelText = true;
        GameObject& active = t.world.CreateGameObject("Active", &root);
        GameObject& greyed = t.world.CreateGameObject("DeActive", &root);
        button.activeButton = active;
        button.deActiveButton = greyed;
        button.activeButtonClick = active.AddComponent<ButtonClick>();
        for (GameObject* look : {&active, &greyed}) {
            button.levelTexts.push_back(
                t.world.CreateGameObject("Level", look).AddComponent<Text>());
            button.costTexts.push_back(
                t.world.CreateGameObject("Price", look).AddComponent<Text>());
        }
        button.upgradeBarSlider = t.world.CreateGameObject("Bar", &root).AddComponent<Image>();
        button.upgradeTutorial = t.world.CreateGameObject("Hint", &root);
        button.tutorialHand = t.world.CreateGameObject("Hand", &root);
        return button;
    }

    // Tappable look shown, greyed look hidden, press button enabled (and the reverse).
    static void ExpectEnabled(const UpgradeManager& button, bool enabled) {
        EXPECT_EQ(button.activeButton->ActiveSelf(), enabled);
        EXPECT_EQ(button.deActiveButton->ActiveSelf(), !enabled);
        EXPECT_EQ(button.activeButtonClick->IsEnabled(), enabled);
    }
    static void ExpectTexts(const UpgradeManager& button, const char* level, const char* price) {
        for (const Ref<Text>& text : button.levelTexts)
            EXPECT_EQ(text->GetText(), level);
        for (const Ref<Text>& text : button.costTexts)
            EXPECT_EQ(text->GetText(), price);
    }

    std::shared_ptr<UpgradeSettings> settings = std::make_shared<UpgradeSettings>();
};

TEST_F(UpgradeManagerTest, PurchasePaysRaisesTheLevelAnnouncesItAndRefreshes) {
    Record().moneys = 15;
    UpgradeManager& boost = MakeButton(UpgradeTypes::Boost, Curve({{1, 15}, {2, 24}, {3, 31}}));
    boost.useGetIncreaseValue = true;
    boost.getIncreaseValue = 0.25f;
    UpgradeManager& power = MakeButton(UpgradeTypes::Power, Curve({{1, 10}, {2, 20}}));
    t.Step();
    ExpectTexts(boost, "Lvl. 1", "15 $");
    ExpectEnabled(boost, true);
    ExpectEnabled(power, true);
    EXPECT_TRUE(boost.upgradeTutorial->ActiveSelf());

    journal->lines.clear();
    boost.Upgrade();  // the balance exactly covers the price
    // The balance change refreshes every button while Boost is still at level 1; the
    // announcement comes last. The disk keeps the record from before the purchase until the
    // whole purchase is written as one.
    EXPECT_EQ(journal->lines, (Journal{"add -15", "set 15 0", "refresh saved 15", "boost"}));
    const SaveData saved = Saved();
    EXPECT_EQ(saved.moneys, 0);
    EXPECT_EQ(saved.boostUpgradeIndex, 2);
    EXPECT_FLOAT_EQ(saved.nitroDuration, 2.25f);
    EXPECT_EQ(saved.powerUpgradeIndex, 1);
    ExpectTexts(boost, "Lvl. 2", "24 $");
    ExpectEnabled(boost, false);
    ExpectEnabled(power, false);
    EXPECT_FALSE(boost.upgradeTutorial->ActiveSelf());

    journal->lines.clear();
    boost.Upgrade();  // unaffordable: a tap that slipped through changes nothing
    power.Upgrade();
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_EQ(Saved().boostUpgradeIndex, 2);

    BusSystem::CallAddMoneys(24);  // enough again: the refresh re-enables both
    ExpectEnabled(boost, true);
    ExpectEnabled(power, true);
    EXPECT_TRUE(boost.upgradeTutorial->ActiveSelf());
}

TEST_F(UpgradeManagerTest, EachTypeImprovesItsOwnSavedValue) {
    struct Case {
        UpgradeTypes type;
        bool useGetCurve;
        bool useGetIncreaseValue;
        float increase;
        int purchases;
        float nitro, brake;
        int income;
        const char* event;
    };
    const Case cases[] = {
        // Gains from the curve at the level being left: 0.5 at level 1, 0.25 at level 2.
        {UpgradeTypes::Boost, true, true, 9.0f, 2, 2.75f, 0.35f, 2, "boost"},
        {UpgradeTypes::Boost, false, false, 9.0f, 1, 2.0f, 0.35f, 2, "boost"},
        // Power ignores the gain: 0.35 - 3 x 0.015 in single precision.
        {UpgradeTypes::Power, false, true, 5.0f, 3, 2.0f, 0.30500004f, 2, "power"},
        // Income drops the fraction.
        {UpgradeTypes::Income, false, true, 2.9f, 2, 2.0f, 0.35f, 6, "income"},
        {UpgradeTypes::Income, false, true, -0.5f, 1, 2.0f, 0.35f, 2, "income"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        SA::SaveData.emplace();
        Record().moneys = 100;
        UpgradeManager& button = MakeButton(c.type, Curve({{1, 1}, {10, 1}}));
        button.useGetCurve = c.useGetCurve;
        button.whatWeGetCurve = Curve({{1, 0.5f}, {2, 0.25f}});
        button.useGetIncreaseValue = c.useGetIncreaseValue;
        button.getIncreaseValue = c.increase;
        t.Step();
        journal->lines.clear();
        for (int i = 0; i < c.purchases; ++i)
            button.Upgrade();
        const SaveData saved = Saved();
        EXPECT_EQ(saved.nitroDuration, c.nitro);
        EXPECT_EQ(saved.hitBrakeDuration, c.brake);
        EXPECT_EQ(saved.incomeAmount, c.income);
        EXPECT_EQ(button.GetUpgradeLevel(), 1 + c.purchases);
        EXPECT_EQ(journal->lines.back(), c.event);
        t.world.Destroy(button.GetGameObject());
        t.Step();
    }
}

TEST_F(UpgradeManagerTest, ChangeableLastKeyDecidesTheLastLevelAndTheBar) {
    settings->IsChangeableActive = true;  // defaults: Boost's last key becomes (3, 150)
    Record().moneys = 1000;
    UpgradeManager& boost = MakeButton(UpgradeTypes::Boost, Curve({{1, 15}, {2, 24}, {10, 999}}));
    t.Step();
    const char* prices[] = {"15 $", "24 $", "150 $"};
    for (int level = 1; level <= 3; ++level) {
        t.StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(boost.upgradeBarSlider->GetFillAmount(), 0.25f * level);
        ExpectTexts(boost, ("Lvl. " + std::to_string(level)).c_str(), prices[level - 1]);
        ExpectEnabled(boost, true);
        boost.Upgrade();
    }
    EXPECT_EQ(SA::GetMoneys(), 1000 - 15 - 24 - 150);
    t.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(boost.upgradeBarSlider->GetFillAmount(), 1.0f);
    ExpectTexts(boost, "Lvl. 4", "MAX ");
    ExpectEnabled(boost, false);
    // Bought out: MAX, and neither the buy badge nor the hand, whatever the balance.
    boost.tutorialHand->SetActive(true);
    boost.Refresh();
    EXPECT_FALSE(boost.upgradeTutorial->ActiveSelf());
    EXPECT_FALSE(boost.tutorialHand->ActiveSelf());
    journal->lines.clear();
    boost.Upgrade();
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_EQ(Saved().boostUpgradeIndex, 4);
}

TEST_F(UpgradeManagerTest, LastLevelRules) {
    struct Case {
        bool useCostCurve;
        bool useCostIncreaseValue;
        int level;
        bool bought;
    };
    // The curve's last key sits at 5; costLevelCount is 8.
    const Case cases[] = {
        {true, false, 5, false}, {true, false, 6, true}, {true, true, 6, true},
        {false, true, 8, false}, {false, true, 9, true}, {false, false, 99, false},
    };
    Record().moneys = 1000;
    UpgradeManager& power = MakeButton(UpgradeTypes::Power, Curve({{1, 10}, {5, 50}}));
    power.costLevelCount = 8;
    t.Step();
    for (const Case& c : cases) {
        power.useCostCurve = c.useCostCurve;
        power.useCostIncreaseValue = c.useCostIncreaseValue;
        Record().powerUpgradeIndex = c.level;
        power.Refresh();
        EXPECT_EQ(power.IsMaxLevel(), c.bought) << c.level;
        ExpectEnabled(power, !c.bought);
        if (!c.bought) {
            EXPECT_EQ(power.costTexts[0]->GetText(), "50 $");  // held past the last key
        }
    }
}

}  // namespace
}  // namespace zr::test
