// The panel manager's screens, its panel list and the level captions.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GetCurrentLevel.h"
#include "shell/PanelManager.h"
#include "shell/PanelTypeHolder.h"
#include "shell/SA.h"
#include "support/TestWorld.h"
#include "tools/EnumInfo.h"

namespace zr::test {
namespace {

using P = PanelType;

// A UI root with the panel manager and one panel per type (hidden or not as built), under a
// middle object so that the list is gathered from the hierarchy's root.
class Panels : public ::testing::Test {
  protected:
    Panels() {
        SA::SaveData.emplace();
        SA::Settings = SettingsData{};
        GameObject& root = t.world.CreateGameObject("UI");
        GameObject& middle = t.world.CreateGameObject("Safe Area", &root);
        for (PanelType type : EnumValues<PanelType>()) {
            GameObject& panel = t.world.CreateGameObject(ToString(type), &middle);
            panel.AddComponent<PanelTypeHolder>(type);
            panel.SetActive(type != P::win);  // hidden panels are gathered too
        }
        // The manager sits deeper than the panels.
        manager = &t.world.CreateGameObject("Manager", &middle).AddComponent<PanelManager>();
    }
    ~Panels() override {
        SA::SaveData.reset();
        SA::Settings = SettingsData{};
    }
    std::set<PanelType> Shown() const {
        std::set<PanelType> shown;
        for (const auto& holder : manager->allPanels) {
            if (holder && holder->GetGameObject().ActiveSelf()) shown.insert(holder->panelType);
        }
        return shown;
    }

    TestWorld t;
    PanelManager* manager = nullptr;
};

TEST_F(Panels, FirstFrameGathersEveryPanelAndOpensOnTheMenu) {
    EXPECT_EQ(PanelManager::manager.Get(), manager);
    t.Step();
    EXPECT_EQ(manager->allPanels.size(), 14u);
    EXPECT_EQ(manager->allPanels[2]->panelType, P::win);  // hierarchy order
    EXPECT_EQ(Shown(), (std::set<PanelType>{P::menu, P::level, P::coins}));
    EXPECT_FALSE(manager->isActiveGamePanel);
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 0);
}

struct Flow {
    const char* name;
    int savedLevel;
    std::vector<std::function<void(PanelManager&)>> screens;
    std::set<PanelType> shown;
};

void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

class ScreenFlow : public Panels, public ::testing::WithParamInterface<Flow> {};

TEST_P(ScreenFlow, ShowsExactlyTheScreensPanels) {
    const Flow& flow = GetParam();
    SA::SaveData->level = flow.savedLevel;
    t.Step();
    for (const auto& screen : flow.screens)
        screen(*manager);
    EXPECT_EQ(Shown(), flow.shown);
}

const std::set<PanelType> kPlaying{P::game,       P::level, P::coins,     P::nitro,
                                   P::speedMeter, P::combo, P::tutorials, P::feedback};

INSTANTIATE_TEST_SUITE_P(
    Panels, ScreenFlow,
    ::testing::Values(
        Flow{"MenuOnFirstLaunchHasNoUpgrades", 0, {}, {P::menu, P::level, P::coins}},
        Flow{"MenuAfterAWinOffersUpgrades", 1, {}, {P::menu, P::level, P::coins, P::upgrade}},
        Flow{"Playing", 1, {&PanelManager::GamePanel}, kPlaying},
        // The end screens keep the money and leave menu and upgrades off as during play.
        Flow{"WinAfterPlaying",
             1,
             {&PanelManager::GamePanel, &PanelManager::WinPanel},
             {P::win, P::coins}},
        Flow{"LoseAfterPlaying",
             0,
             {&PanelManager::GamePanel, &PanelManager::LosePanel},
             {P::lose, P::coins}},
        Flow{"WinStraightFromTheMenuLeavesTheMenu",
             1,
             {&PanelManager::WinPanel},
             {P::win, P::menu, P::coins, P::upgrade}},
        Flow{
            "Settings", 1, {&PanelManager::GamePanel, &PanelManager::SettingsPanel}, {P::settings}},
        Flow{"Dev", 0, {&PanelManager::DevPanel}, {P::dev, P::upgrade}},
        Flow{"DevClosedFromTheMenu",
             0,
             {&PanelManager::DevPanel, &PanelManager::CloseDevPanel},
             {P::menu, P::level, P::coins}},
        Flow{"DevClosedDuringPlay",
             0,
             {&PanelManager::GamePanel, &PanelManager::DevPanel, &PanelManager::CloseDevPanel},
             kPlaying}),
    [](const auto& info) { return info.param.name; });

TEST_F(Panels, OnlyTheFirstPanelOfATypeIsSwitchedAndAMissingTypeIsReported) {
    GameObject& second = t.world.CreateGameObject("combo 2", manager->GetGameObject().GetParent());
    second.AddComponent<PanelTypeHolder>(P::combo);
    second.SetActive(false);
    t.Step();
    manager->Activate(P::combo, true);
    EXPECT_TRUE(t.world.Find("combo")->ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());

    // Without a nitro panel the playing screen still switches everything else.
    t.world.DestroyImmediate(*t.world.Find("nitro"));
    manager->GamePanel();
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "SA: Panel not found: nitro"));
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
    std::set<PanelType> expected = kPlaying;
    expected.erase(P::nitro);
    EXPECT_EQ(Shown(), expected);
}

struct CaptionCase {
    GetCurrentLevel::TextType type;
    int savedLevel;
    const char* text;
};

TEST(LevelCaption, NamesTheLevelWithTheSettingsTexts) {
    const CaptionCase cases[] = {
        {GetCurrentLevel::TextType::level, 0, "LEVEL 1"},
        {GetCurrentLevel::TextType::level, 2, "LEVEL 3"},
        {GetCurrentLevel::TextType::levelCompleted, 3, "LEVEL 3 COMPLETED!"},
        {GetCurrentLevel::TextType::levelFailed, 2, "LEVEL 3 FAILED!"},
    };
    SA::Settings = SettingsData{};
    for (const CaptionCase& c : cases) {
        TestWorld t;
        SA::SaveData.emplace().level = c.savedLevel;
        GameObject& object = t.world.CreateGameObject("caption");
        Text& text = object.AddComponent<Text>();
        object.AddComponent<GetCurrentLevel>(c.type);
        t.Step();
        EXPECT_EQ(text.GetText(), c.text);
        SA::SaveData->level += 5;  // written once: a later change is not shown
        t.Step();
        EXPECT_EQ(text.GetText(), c.text);
    }
    SA::Settings.uiSettings.levelText = "STAGE";
    SA::Settings.uiSettings.levelFailedText = "LOST";
    SA::SaveData->level = 4;
    EXPECT_EQ(GetCurrentLevel::Caption(GetCurrentLevel::TextType::levelFailed), "STAGE 5 LOST");
    SA::Settings = SettingsData{};
    SA::SaveData.reset();
}

TEST(LevelCaption, WithoutATextWritesNothing) {
    TestWorld t;
    t.world.CreateGameObject("caption").AddComponent<GetCurrentLevel>();
    t.Step();
    EXPECT_EQ(t.log.Count(LogLevel::Warning) + t.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zr::test
