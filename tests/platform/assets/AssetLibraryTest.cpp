/*
 * Writes JSON files into a temporary folder, loads them through AssetLibrary into reflected
 * structs, and checks the values and log messages that come out. The field initializers of
 * SampleSettings are the defaults that must survive an absent or refused value. The fixture
 * supplies the folder, the captured log and the library, so a test writes a file, loads it, then
 * looks at both the struct and the log. One test feeds raw text straight to the parser without a
 * library.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/JsonText.h"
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

// Off is 0 and On is 1, in the order of the names given below. Stored numbers outside 0 to 1 are
// expected to be refused.
enum class Mode : std::int32_t { Off, On };

}  // namespace

// An explicit specialization must stand in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and opened again after. The names are indexed by
// enumerator value: names[1] is "On".
template <>
struct EnumInfo<Mode> {
    static constexpr std::array<const char*, 2> names{"Off", "On"};
};

namespace {

struct SampleSettings {
    // A file whose "$type" gives a different name than this one must not load as SampleSettings.
    static constexpr const char* kAssetType = "SampleSettings";
    float NormalMoveSpeed = 16.0f;
    int StuckLimit = 5;
    bool SmoothSwerve = true;
    std::string Caption = "LEVEL";
    Color Tint = Color::White();
    glm::vec3 Offset{0, 6, -9};
    std::vector<int> Levels;
    Wheels WheelSettings;
    // The default is On, not the zero value, so a refused number that fell back to zero would be
    // noticed.
    Mode Kind = Mode::On;
    std::uint32_t Seed = 7;
    // The strings here are the keys looked up in the JSON and the names that appear in messages. A
    // nested struct adds its own name with a dot, as in "WheelSettings.Radius".
    template <class V>
    void Reflect(V& v) {
        v("Kind", Kind);
        v("Seed", Seed);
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

// The folder must be declared before the library, because members are built in this order and the
// library's initializer reads the folder's path.
struct AssetLibraryTest : ::testing::Test {
    test::TempFolder folder;
    LogCapture log;
    AssetLibrary library{folder.Path()};
    void Write(const std::string& name, const std::string& text) {
        // An output stream creates no folders, so the parent is made first; this lets a name
        // contain subfolders.
        std::filesystem::create_directories((folder.Path() / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load reads it. Writing the same name again replaces the old content.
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
    // The two hex digits of each channel are divided by 255: D9 is 217, giving a red of about
    // 0.851.
    EXPECT_NEAR(settings->Tint.r, 0xD9 / 255.0f, 1e-6f);
    EXPECT_EQ(settings->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(settings->Levels, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(settings->WheelSettings.Radius, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// One file carries three faults. The two wrong types are errors and leave their defaults, the
// unknown key is only a warning, and the load still returns settings.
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

TEST_F(AssetLibraryTest, NumbersBeyondTheirTypeAreErrorsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In the first case the number fills columns 30 to 34, so the reported column 35 is the brace
    // after it. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. 1e39 is past the
    // largest float, while -3e12 would fit in one and is refused all the same, so the accepted
    // range is narrower than the type's.
    const Case cases[] = {
        // Too large for any number: the parser refuses the file; the message names the field.
        {R"({"WheelSettings": {"Radius": 1e400}})",
         "Car.json: is not valid JSON (line 1, column 35, field \"WheelSettings.Radius\"): "
         "number overflow"},
        {R"({"Levels": [1, -1e999]})", "field \"Levels[1]\""},
        // Parsed, but no value of the field's type.
        {R"({"StuckLimit": 4294967297})", "\"StuckLimit\" should be an integer from -2147483648"},
        {R"({"StuckLimit": 2.5})", "found number 2.5"},
        {R"({"Levels": [1, 99999999999]})", "\"Levels[1]\" should be an integer"},
        {R"({"Seed": -1})", "\"Seed\" should be an integer from 0 to 4294967295"},
        {R"({"NormalMoveSpeed": 1e39})", "\"NormalMoveSpeed\" should be a number from"},
        {R"({"NormalMoveSpeed": -3e12})", "found number -3000000000000.0"},
        {R"({"Offset": [0, 1e30, 0]})", "\"Offset\" should be a vector"},
        {R"({"Tint": [1, 1, 1e20]})", "\"Tint\" should be a colour"},
        {R"({"Kind": 2})", "\"Kind\" should be an enumeration value from 0 to 1, found number 2"},
        {R"({"Kind": -1})", "\"Kind\" should be an enumeration value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The log is shared by the whole test; without clearing it, a message from an earlier case
        // could satisfy this one.
        log.Clear();
        Write("Car", c.json);
        // All cases reuse the name "Car", and a new library starts its error count at zero, so the
        // count of 1 below belongs to this file alone.
        const AssetLibrary fresh(folder.Path());
        const auto settings = fresh.Load<SampleSettings>("Car");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_EQ(fresh.ErrorCount(), 1);
        // No settings come back when the parser refuses the whole file. When they do come back,
        // the spoiled field must hold its default.
        if (settings) {
            const SampleSettings defaults;
            EXPECT_EQ(settings->StuckLimit, defaults.StuckLimit);
            EXPECT_EQ(settings->Kind, defaults.Kind);
            EXPECT_EQ(settings->Seed, defaults.Seed);
            EXPECT_FLOAT_EQ(settings->NormalMoveSpeed, defaults.NormalMoveSpeed);
            EXPECT_EQ(settings->Offset, defaults.Offset);
        }
    }
}

TEST(JsonText, AnyBytesGiveJsonOrOneMessage) {
    const std::string inputs[] = {"",
                                  "{",
                                  "[1, 2,]",
                                  "\"\xff\xfe\"",
                                  "1e400",
                                  "{\"a\": [[[",
                                  std::string(100000, '['),
                                  "{\"a\": 1} trailing"};
    for (const std::string& text : inputs) {
        const JsonParseResult result = ParseJsonText(text, "x.json");
        // The printed text is cut to 20 characters because one input is 100000 brackets long,
        // there to try very deep nesting.
        EXPECT_FALSE(result.json) << text.substr(0, 20);
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix of the message.
        EXPECT_EQ(result.error.rfind("x.json: is not valid JSON (line 1, column ", 0), 0u)
            << result.error;
    }
    const JsonParseResult ok = ParseJsonText("// note\n{\"a\": 1}", "x.json");
    ASSERT_TRUE(ok.json);
    EXPECT_EQ((*ok.json)["a"], 1);
}

TEST_F(AssetLibraryTest, MissingBrokenForeignAndEscapingAssetsAreHandled) {
    EXPECT_FALSE(library.Load<SampleSettings>("Missing"));
    // This must be checked before the broken file below is loaded, since the log keeps adding up.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a missing asset is not an error";

    Write("Broken", R"({"NormalMoveSpeed": )");
    EXPECT_FALSE(library.Load<SampleSettings>("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: is not valid JSON"));

    Write("Other", R"({"$type": "ZombieSettings"})");
    EXPECT_FALSE(library.Load<SampleSettings>("Other"));

    // An empty path is the refusal for names that lead out of the folder; subfolders and spaces in
    // a name are accepted.
    EXPECT_TRUE(library.PathOf("../outside").empty());
    EXPECT_TRUE(library.PathOf("/etc/passwd").empty());
    EXPECT_EQ(library.PathOf("Levels/Level 3"), folder.Path() / "Levels/Level 3.json");
}

}  // namespace
}  // namespace zr
