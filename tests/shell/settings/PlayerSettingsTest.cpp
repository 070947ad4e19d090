/*
 * Checks that player settings survive a round trip through their JSON file and that damaged files
 * lose as little as possible. The fixture gives each test a fresh folder and a log capture, so a
 * test can compare what Load returned, what it warned about and what it left on disk. The last
 * test takes the same file through a running shell, where a change is clamped, written out and
 * decides whether haptics reach the device.
 */
#include "shell/PlayerSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/HapticGate.h"
#include "shell/SA.h"
#include "shell/SettingsFile.h"
#include "shell/session/ShellFixture.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are, which the comparison with the junk case relies on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every field away from its default.
PlayerSettings Changed() {
    // A field added to PlayerSettings needs a line here too; left at its default it would pass the
    // round trip without ever being stored.
    PlayerSettings s;
    s.soundOn = false;
    s.soundVolume = 0.25f;
    s.musicOn = false;
    s.musicVolume = 0.5f;
    s.vibrationOn = false;
    s.steeringSensitivity = 1.75f;
    s.steeringMode = SteeringMode::LowerHalf;
    s.screenShake = false;
    s.reducedFlashing = true;
    s.ghostCar = false;
    return s;
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(folder)) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            kept.push_back(e.path());
    }
    return kept;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    TempFolder folder;
    LogCapture log;
    // Built from folder, which must therefore stay declared above it.
    fs::path path = folder.Path() / "settings.json";
};

TEST_F(SettingsFileTest, WritesAndReadsBackEveryField) {
    {
        SettingsFile file(path);
        EXPECT_FALSE(file.Load().found);
        EXPECT_FALSE(fs::exists(path));  // nothing is written until something changes
        ASSERT_TRUE(file.Write(Changed()));
    }
    // A new SettingsFile, so the values can come only from the disk.
    const SettingsFile::LoadResult r = SettingsFile(path).Load();
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.broken);
    EXPECT_EQ(r.settings, Changed());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Readable by a person: named fields, the mode by name.
    EXPECT_NE(ReadText(path).find("\"steeringMode\": \"lowerHalf\""), std::string::npos);
}

TEST_F(SettingsFileTest, BrokenFileIsKeptAsideWithAWarningAndTheGoodFieldsStay) {
    // Text that is no JSON object falls back to defaults entirely, while an object with one bad
    // field loses just that field. The junk case passes its length because its first byte is zero
    // and would otherwise end the string.
    const struct {
        const char* name;
        std::string text;
        bool musicOnKept;  // the file's "musicOn": false survives
    } cases[] = {
        {"not JSON", "{\"musicOn\": false,", false},
        {"empty", "", false},
        {"an array", "[1, 2]", false},
        {"a field of the wrong kind", R"({"musicOn": false, "soundVolume": "loud"})", true},
        {"an unknown steering mode", R"({"musicOn": false, "steeringMode": "tilt"})", true},
        {"binary junk", std::string("\x00\xff\x13", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder makes the count of one kept file below belong to this case
        // alone.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        log.Clear();
        std::ofstream(path, std::ios::binary) << c.text;

        SettingsFile file(path);
        const SettingsFile::LoadResult r = file.Load();
        EXPECT_TRUE(r.broken);
        // musicOn is true by default, so false means the file's value was used.
        EXPECT_EQ(r.settings.musicOn, !c.musicOnKept);
        EXPECT_EQ(r.settings.soundVolume, PlayerSettings{}.soundVolume);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings file"));
        ASSERT_EQ(KeptFiles(folder.Path()).size(), 1u);
        EXPECT_EQ(ReadText(r.keptAs), c.text);  // the player's file is never lost
        EXPECT_FALSE(fs::exists(path));

        ASSERT_TRUE(file.Write(r.settings));
        EXPECT_EQ(SettingsFile(path).Load().settings, r.settings);
    }
}

TEST_F(SettingsFileTest, OutOfRangeAndUnknownFieldsOnlyWarn) {
    std::ofstream(path) << R"({"soundVolume": 7, "musicVolume": -1, "steeringSensitivity": 0,
                              "haptics": true})";
    const SettingsFile::LoadResult r = SettingsFile(path).Load();
    EXPECT_FALSE(r.broken);
    EXPECT_TRUE(KeptFiles(folder.Path()).empty());
    EXPECT_EQ(r.settings.soundVolume, 1.0f);
    EXPECT_EQ(r.settings.musicVolume, 0.0f);
    EXPECT_EQ(r.settings.steeringSensitivity, PlayerSettings::kMinSensitivity);
    // Three clamped values and one unknown name make four.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"haptics\""));
}

TEST(PlayerSettingsShell, LoadsBesideTheSaveRecordSavesEachChangeAndGatesVibration) {
    ShellWorld shell;
    // Has to be on disk before the boot, which is when it is read.
    std::ofstream(shell.t.data.Path() / "settings.json") << R"({"vibrationOn": false})";
    shell.BootToGame();
    EXPECT_FALSE(PlayerSettings::Current().vibrationOn);

    // Opened by hand so that a closed gate cannot be the reason why no haptic arrives.
    HapticGate::open = true;
    SA::PlayHaptic(HapticTypes::HeavyImpact);
    EXPECT_TRUE(shell.device->haptics.empty());
    EXPECT_FALSE(HapticGate::open);  // the gate still closes: same pacing either way

    PlayerSettings next = PlayerSettings::Current();
    next.vibrationOn = true;
    next.musicVolume = 3.0f;  // clamped on the way in
    PlayerSettings::Change(next);
    EXPECT_EQ(PlayerSettings::Current().musicVolume, 1.0f);
    HapticGate::open = true;
    SA::PlayHaptic(HapticTypes::HeavyImpact);
    EXPECT_EQ(shell.device->haptics.size(), 1u);
    EXPECT_EQ(SettingsFile(shell.t.data.Path() / "settings.json").Load().settings,
              PlayerSettings::Current());
}

}  // namespace
}  // namespace zr::test
