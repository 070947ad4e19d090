#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/AssetLibrary.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

struct Wheels {
    float Radius = 0.4f;
    template <class V>
    void Reflect(V& v) {
        v("Radius", Radius);
    }
};

struct SampleSettings {
    static constexpr const char* kAssetType = "SampleSettings";
    float NormalMoveSpeed = 16.0f;
    int StuckLimit = 5;
    bool SmoothSwerve = true;
    std::string Caption = "LEVEL";
    Color Tint = Color::White();
    glm::vec3 Offset{0, 6, -9};
    std::vector<int> Levels;
    Wheels WheelSettings;
    template <class V>
    void Reflect(V& v) {
        v("NormalMoveSpeed", NormalMoveSpeed);
        v("StuckLimit", StuckLimit);
        v("SmoothSwerve", SmoothSwerve);
        v("Caption", Caption);
        v("Tint", Tint);
        v("Offset", Offset);
        v("Levels", Levels);
        v("WheelSettings", WheelSettings);
    }
};

struct AssetLibraryTest : ::testing::Test {
    test::TempFolder folder;
    LogCapture log;
    AssetLibrary library{folder.Path()};
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / name).parent_path());
        std::ofstream(folder.Path() / (name + ".json")) << text;
    }
};

TEST_F(AssetLibraryTest, FileOverridesDefaultsFieldByField) {
    Write("Car", R"({"NormalMoveSpeed": 20, "Tint": "#D93A3A", "Offset": [1, 2, 3],
                    "Levels": [1, 2], "WheelSettings": {"Radius": 0.5}})");
    const auto settings = library.Load<SampleSettings>("Car");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->NormalMoveSpeed, 20.0f);
    EXPECT_EQ(settings->StuckLimit, 5);
    EXPECT_EQ(settings->Caption, "LEVEL");
    EXPECT_NEAR(settings->Tint.r, 0xD9 / 255.0f, 1e-6f);
    EXPECT_EQ(settings->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(settings->Levels, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(settings->WheelSettings.Radius, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AssetLibraryTest, WrongTypesAreErrorsNamingFileFieldAndTypeAndKeepDefaults) {
    Write("Car", R"({"StuckLimit": "five", "WheelSettings": {"Radius": true}, "Speed": 3})");
    const auto settings = library.Load<SampleSettings>("Car");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->StuckLimit, 5);
    EXPECT_FLOAT_EQ(settings->WheelSettings.Radius, 0.4f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Car.json: field \"StuckLimit\" should be an integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"WheelSettings.Radius\" should be a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown field \"Speed\""));
}

TEST_F(AssetLibraryTest, MissingBrokenForeignAndEscapingAssetsAreHandled) {
    EXPECT_FALSE(library.Load<SampleSettings>("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing asset is not an error";

    Write("Broken", R"({"NormalMoveSpeed": )");
    EXPECT_FALSE(library.Load<SampleSettings>("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: is not valid JSON"));

    Write("Other", R"({"$type": "ZombieSettings"})");
    EXPECT_FALSE(library.Load<SampleSettings>("Other"));

    EXPECT_TRUE(library.PathOf("../outside").empty());
    EXPECT_TRUE(library.PathOf("/etc/passwd").empty());
    EXPECT_EQ(library.PathOf("Levels/Level 3"), folder.Path() / "Levels/Level 3.json");
}

}  // namespace
}  // namespace zr
