// The developer panel through its UI and its number parsing, and its hiding in a release build.

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/ExtrasUi.h"
#include "platform/ui/InputField.h"
#include "shell/DevPanel.h"
#include "shell/SAHide.h"
#include "shell/SaveFile.h"
#include "shell/panels/PanelsFixture.h"
#include "tools/BusSystem.h"

namespace zr::test {
namespace {

using P = PanelType;

// Fills two objects that the panels scene builds, so PanelsGameScene has to run first.
void ExtrasGameScene(World& world) {
    PanelsGameScene(world);
    BuildDevPanel(*world.Find("Dev"));
    BuildDevButton(*world.Find("Menu"));
}

// Boots the shell with the developer panel in its game scene and records what the panel sends over
// the bus. Tests either tap through the UI or call the DevPanel directly.
class DevPanelTest : public ::testing::Test {
  protected:
    explicit DevPanelTest(const std::string& settings = "") : shell(settings) {
        // Has to be in place before Enter boots into the game scene.
        shell.t.world.scenes.Register(1, "Game", ExtrasGameScene);
    }
    // The bus events are static and outlive the fixture, so TearDown must remove these handlers;
    // otherwise a later test could raise an event into a destroyed object.
    void SetUp() override {
        BusSystem::OnAddMoneys.Subscribe(this, &DevPanelTest::Added);
        BusSystem::OnResetMoneys.Subscribe(this, &DevPanelTest::Reset);
    }
    void TearDown() override {
        BusSystem::OnAddMoneys.Unsubscribe(this, &DevPanelTest::Added);
        BusSystem::OnResetMoneys.Unsubscribe(this, &DevPanelTest::Reset);
    }
    void Enter() {
        shell.BootToGame();
        shell.t.StepSeconds(0.5f);  // past the opening fade, which holds the pointer
    }
    // The tap gives the field the focus, and the step after typing delivers the text to it.
    void TypeInto(const std::string& field, const std::string& text) {
        shell.Tap(field);
        shell.t.input.Type(text);
        shell.t.Step();
    }
    // Raw bytes, so a comparison shows any change in the saved content. A file that cannot be
    // opened gives an empty string.
    std::string SaveFileBytes() {
        std::ifstream file(shell.t.world.dataFolder / "save.data", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Looked up anew on each call, since a reload builds the scene again and a kept reference
    // would dangle.
    DevPanel& Dev() { return *shell.Find("DevPanelContent").GetComponent<DevPanel>(); }

  public:
    void Added(int amount) { added.push_back(amount); }
    void Reset() { ++resets; }

  protected:
    PanelsShell shell;
    std::vector<int> added;
    int resets = 0;
};

TEST_F(DevPanelTest, TheLevelFieldSetsTheLevelPlayedAtTheNextLoad) {
    Enter();
    shell.Tap("DevButton");
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::dev, P::upgrade}));

    TypeInto("LevelField", "4");
    shell.Tap("SetLevelButton");
    EXPECT_EQ(shell.Record().level, 4);
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 1");  // nothing reloads

    shell.Tap("CloseDevButton");  // back to the menu, which now counts levels as won
    EXPECT_EQ(shell.Shown(), (std::set<PanelType>{P::menu, P::level, P::coins, P::upgrade}));
    // The record counts levels won, so a stored 4 makes level 5 the next one, and the caption
    // shows it only after this load.
    SA::ReloadScene(1);
    shell.StepThroughReload();
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 5");
}

TEST_F(DevPanelTest, MoneyButtonsGoOverTheBus) {
    Enter();
    shell.Tap("DevButton");
    // A negative amount is accepted and must reach the bus with its sign.
    TypeInto("MoneyField", "-50");
    shell.Tap("AddMoneyButton");
    shell.Tap("ResetMoneyButton");
    EXPECT_EQ(added, std::vector<int>{-50});
    EXPECT_EQ(resets, 1);
}

TEST_F(DevPanelTest, JunkInAFieldIsRefusedAndChangesNothing) {
    Enter();
    // Differs from a new record's 0 and from the 12 or 1 that a lenient parser would read out of
    // the junk, so an unwanted write shows.
    shell.Record().level = 3;
    // SetText skips the field's digit filter, as pasted or designer-set text would.
    for (const char* junk : {"", "-", "12a", "99999999999", "1.5"}) {
        Dev().ipf->SetText(junk);
        Dev().money->SetText(junk);
        Dev().Call();
        Dev().AddMoney();
        EXPECT_EQ(shell.Record().level, 3) << junk;
    }
    EXPECT_TRUE(added.empty());
    // Five texts, each refused once by Call and once by AddMoney.
    EXPECT_EQ(shell.t.log.Count(LogLevel::Warning), 10);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "\"12a\" is not a whole number"));

    // A counter below zero would point before the first level.
    Dev().ipf->SetText("-2");
    Dev().Call();
    EXPECT_EQ(shell.Record().level, 3);
}

// The level to play is one more than the counter, and it must still fit in an int32.
TEST_F(DevPanelTest, LevelsTheGameCannotCountToAreRefused) {
    Enter();
    shell.Record().level = 3;
    // This is INT_MAX: it parses, but the level to play would be one more and overflow.
    Dev().ipf->SetText("2147483647");
    Dev().Call();
    EXPECT_EQ(shell.Record().level, 3);
    EXPECT_TRUE(shell.t.log.Contains(LogLevel::Warning, "beyond the last level"));

    Dev().ipf->SetText("2147483646");  // the last one
    Dev().Call();
    SA::ReloadScene(1);
    shell.StepThroughReload();
    EXPECT_EQ(shell.Caption("Level"), "LEVEL 2147483647");
    SA::StartGame(false);
    SA::EndGame(true, 0, false, false);  // a win there stays on the last level
    EXPECT_EQ(shell.Record().level, 2147483646);
    // Read back from disk, so the saved counter is checked as well as the one in memory.
    EXPECT_EQ(SaveFile(SA::Hide::savePath).Load().record.level, 2147483646);
}

TEST_F(DevPanelTest, ResetDataPutsANewRecordInMemoryOnly) {
    Enter();
    shell.Record().level = 7;
    shell.Record().moneys = 900;
    // Taken just before the reset, while the file still lacks the edits made above in memory.
    const std::string before = SaveFileBytes();
    Dev().ResetData();
    EXPECT_EQ(shell.Record().level, 0);
    // Compared with a default-constructed record, so a change to the starting money needs no edit
    // here.
    EXPECT_EQ(shell.Record().moneys, zr::SaveData{}.moneys);
    EXPECT_EQ(SaveFileBytes(), before);
}

// The parser takes one optional sign and decimal digits, with blanks allowed around the number but
// not inside it. The range is exact at both ends: -2147483648 parses, 2147483648 does not.
// Anything else gives nullopt and no partial result, so "12a" is not read as 12.
TEST(DevPanelParse, DecimalIntegers) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"4", 4},
        {"-50", -50},
        {" 12\t", 12},
        {"+7", 7},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {"2147483648", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevPanel::ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// The same fixture started with its own settings text, in which buildType 0 stands for a release
// build; the test confirms that first.
class ReleaseBuild : public DevPanelTest {
  protected:
    ReleaseBuild()
        : DevPanelTest(R"({"$type": "SettingsData", "releaseSettings": {"buildType": 0}})") {}
};

TEST_F(ReleaseBuild, HidesTheDeveloperPanelAndItsButton) {
    Enter();
    EXPECT_EQ(SA::Settings.releaseSettings.buildType, BuildType::release);
    EXPECT_FALSE(shell.Find("DevButton").ActiveSelf());
    // Called directly, because the button that opens the panel is hidden. The outer panel still
    // turns on, while its content stays inactive.
    shell.Panels().DevPanel();
    EXPECT_TRUE(shell.Find("Dev").ActiveSelf());
    EXPECT_FALSE(shell.Find("DevPanelContent").ActiveSelf());
}

}  // namespace
}  // namespace zr::test
