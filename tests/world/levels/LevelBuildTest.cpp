/*
 * Covers the way from level JSON to placed objects: LevelTemplate::Parse validates the text, and
 * LevelBuilder::Build turns the result into a hierarchy using registered factories, prefabs and
 * level hooks. BuildRun installs recording callbacks before a build, so tests can inspect what
 * each factory received. The format tests stop at parsing and separate faults that refuse a whole
 * template from those that drop one entry or field. Log messages are checked throughout, as they
 * are how a level author learns what went wrong.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/path/SplinePath.h"
#include "tools/ObstacleTypes.h"
#include "world/LevelBuilder.h"
#include "world/LevelLayout.h"
#include "world/LevelSpawnRegistry.h"
#include "world/LevelTemplate.h"
#include "world/SplineManager.h"
#include "world/levels/LevelFixture.h"

namespace zr {
namespace {

// A refused template marks the test as failed and yields null. A valid one is moved into shared
// const ownership, the form in which the tests hand it to the builder.
std::shared_ptr<const LevelTemplate> ParseLevel(const std::string& text) {
    auto level = LevelTemplate::Parse(Json::parse(text), "test level");
    EXPECT_TRUE(level.has_value());
    return level ? std::make_shared<const LevelTemplate>(std::move(*level)) : nullptr;
}

// A straight path 100 long along +X in the world: the level is turned 90 degrees and moved.
const char* kLevel = R"({
    "Name": "Test", "Seed": 42, "Position": [10, 0, 5], "Rotation": [0, 90, 0],
    "Paths": [[[0, 0, 0], [0, 0, 100]], [[5, 0, 0], [5, 0, 60]]],
    "Spawns": [
        {"Type": "Marker", "Distance": 40, "Offset": 2, "Yaw": 180, "Count": 7},
        {"Type": "Marker", "DistanceFromEnd": 30},
        {"Type": "Marker", "Path": 1, "Distance": 10},
        {"Type": "Marker", "Position": [1, 2, 3], "Rotation": [0, 45, 0]},
        {"Type": "Marker", "Distance": 500},
        {"Type": "Marker", "Path": 4, "Distance": 10},
        {"Type": "Crate", "Distance": 20},
        {"Type": "Nobody", "Distance": 20},
        {"Type": "Nobody", "Distance": 30},
        {"Type": "Broken", "Distance": 20}
    ]})";

// Values copied during a factory call, so they can be compared after the build without holding on
// to the spawn it was given.
struct Recorded {
    std::string object;
    glm::vec3 position;
    glm::vec3 forward;
    float distance;
    std::uint32_t seed;
    int count;
    bool onPath;
};

// Compares by distance with a tolerance of 0.001 and prints both points on failure; `what` names
// the check.
void Near(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                         << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The callbacks capture this, so a BuildRun has to stay where it is while its world can still call
// them.
struct BuildRun {
    BuildRun() {
        auto& registry = LevelSpawnRegistry::Of(w.t.world);
        registry.Register("Marker", [this](const LevelSpawn& spawn) {
            const Transform& t = spawn.object.GetTransform();
            spawns.push_back({spawn.object.GetName(), t.Position(), t.Forward(), spawn.distance,
                              spawn.seed, spawn.entry.Integer("Count", 0), spawn.path != nullptr});
        });
        // Fails after it has already created a child, so the test can tell whether the builder
        // cleans up the partly built entry.
        registry.Register("Broken", [](const LevelSpawn& spawn) {
            spawn.world.CreateGameObject("half built", &spawn.object);
            throw std::runtime_error("bad field");
        });
        // The two hooks add different amounts under one name, so the total tells the outcomes
        // apart: 1 if the first stayed, 10 if the second replaced it, 11 if both ran.
        registry.AddLevelHook("Count", [this](GameObject&, const LevelTemplate&) { ++hooks; });
        registry.AddLevelHook("Count", [this](GameObject&, const LevelTemplate&) { hooks += 10; });
        w.t.world.prefabs.Register("Crate", [this](GameObject&) { ++crates; });
    }
    test::LevelWorld w;
    std::vector<Recorded> spawns;
    int hooks = 0;
    int crates = 0;
};

TEST(LevelBuild, TemplateBecomesPlacedObjects) {
    BuildRun run;
    GameObject& root = LevelBuilder::Build(run.w.t.world, ParseLevel(kLevel));

    EXPECT_EQ(root.GetName(), "Test");
    const auto* layout = root.GetComponent<LevelLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Seed(), 42u);
    ASSERT_EQ(layout->paths.size(), 2u);
    const SplinePath& path = *layout->paths[0];
    EXPECT_NE(path.GetGameObject().GetComponentInParent<SplineManager>(), nullptr);
    EXPECT_NEAR(path.Length(), 100.0f, 1e-3f);
    // The quarter turn maps a local (x, y, z) to (z, y, -x) before the level's position is added.
    // The path's end (0, 0, 100) becomes (100, 0, 0) and then (110, 0, 5).
    Near(path.PositionAt(0.0f), {10, 0, 5}, "path start");
    Near(path.PositionAt(100.0f), {110, 0, 5}, "path end (turned to +X)");

    // Of the six Marker entries only the one with path 4 is dropped; the one at distance 500 is
    // still built, with a warning. The first lies 40 along +X and 2 to the right, which is (10 +
    // 40, 0, 5 - 2). The size is asserted because the checks below index into the list.
    ASSERT_EQ(run.spawns.size(), 5u) << "bad path index left out";
    // Along the path: right of +X travel is -Z; Yaw 180 faces back.
    Near(run.spawns[0].position, {50, 0, 3}, "distance and offset");
    Near(run.spawns[0].forward, {-1, 0, 0}, "yaw");
    EXPECT_EQ(run.spawns[0].count, 7) << "the kind's own fields reach the factory";
    EXPECT_FLOAT_EQ(run.spawns[1].distance, 70.0f) << "30 back from the end";
    // The second path starts at local (5, 0, 0), which turns into (0, 0, -5) and lands at (10, 0,
    // 0); another 10 along +X gives x = 20.
    Near(run.spawns[2].position, {20, 0, 0}, "second path");
    // Explicit placement is local to the level: (1, 2, 3) turned 90 degrees is (3, 2, -1).
    Near(run.spawns[3].position, {13, 2, 4}, "explicit position");
    // An entry with an explicit position still receives a path, but its distance stays 0.
    EXPECT_TRUE(run.spawns[3].onPath);
    EXPECT_EQ(run.spawns[3].distance, 0.0f);
    EXPECT_NE(run.spawns[0].seed, run.spawns[1].seed);
    EXPECT_EQ(run.crates, 1) << "a type without factory uses the template of that name";
    EXPECT_EQ(run.hooks, 10) << "the second hook under one name replaced the first";

    EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Warning, "lies off its path"));
    EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Error, "path 4"));
    // Both entries of the unknown type are reported in one warning with their count.
    EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Warning, "\"Nobody\"; 2 entries"));
    EXPECT_TRUE(run.w.t.log.Contains(LogLevel::Error, "bad field"));
    // The exception is logged instead of leaving Build, and the child made before the throw is
    // gone as well.
    EXPECT_EQ(run.w.t.world.Find("half built"), nullptr);
    EXPECT_EQ(run.w.t.world.Find("Nobody"), nullptr);
}

// Each run parses and builds in a world of its own, so equal lists mean that the seeds depend on
// the template and not on leftover state.
TEST(LevelBuild, SeedsRepeatForTheSameTemplate) {
    std::vector<std::uint32_t> seeds[2];
    for (auto& list : seeds) {
        BuildRun run;
        LevelBuilder::Build(run.w.t.world, ParseLevel(kLevel));
        for (const Recorded& r : run.spawns)
            list.push_back(r.seed);
    }
    EXPECT_EQ(seeds[0], seeds[1]);
}

TEST(LevelTemplateFormat, UnusableTemplatesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment of the expected message that names the offending field or point.
    // The last row has two valid points at the same place, which fails because the path has no
    // length.
    const Case cases[] = {
        {R"([1, 2])", "should be an object"},
        {R"({"$type": "CarSettings", "Paths": [[[0,0,0],[0,0,1]]]})", "not a LevelTemplate"},
        {R"({"Spawns": []})", "\"Paths\""},
        {R"({"Paths": []})", "\"Paths\""},
        {R"({"Paths": [[[0, 0, 0]]]})", "Paths[0] should be an array of at least two"},
        {R"({"Paths": [[[0, 0, 0], [0, "a", 1]]]})", "Paths[0][1]"},
        {R"({"Paths": [[[0,0,0],[0,0,1]]], "Position": "here"})", "\"Position\""},
        // Numbers that would put NaN and infinities into positions downstream.
        {R"({"Paths": [[[0,0,0],[0,0,1e30]]]})", "Paths[0][1] should be a point [x, y, z] within"},
        {R"({"Paths": [[[0,0,0],[0,0,1]]], "Rotation": [0, 1e12, 0]})", "\"Rotation\""},
        {R"({"Paths": [[[0,0,0],[0,0,1]]], "Position": [1e6, 0, 0]})", "\"Position\""},
        {R"({"Paths": [[[5,0,5],[5,0,5]]]})", "Paths[0] is 0 long"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps an earlier message from satisfying a later check.
        test::LevelWorld w;
        EXPECT_FALSE(LevelTemplate::Parse(Json::parse(c.json), "bad.json")) << c.json;
        EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, c.reason)) << c.json;
    }
}

TEST(LevelTemplateFormat, KindFieldsNeverNarrow) {
    test::LevelWorld w;
    auto level = LevelTemplate::Parse(Json::parse(R"({"Paths": [[[0,0,0],[0,0,1]]], "Spawns": [
        {"Type": "A", "Count": 4294967297, "Radius": 1e30, "Small": -7, "Fine": 2.5}]})"),
                                      "t.json");
    ASSERT_TRUE(level);
    const LevelSpawnEntry& entry = level->Spawns.at(0);
    // 4294967297 is 2^32 + 1, which would become 1 if cut to 32 bits; the fallback is returned
    // instead.
    EXPECT_EQ(entry.Integer("Count", 5), 5) << "not 1";
    EXPECT_EQ(entry.Integer("Small", 5), -7);
    // 1e30 would fit in a float, yet it is still rejected in favour of the fallback. Fine uses a
    // fallback of 0, so its 2.5 must come from the file.
    EXPECT_FLOAT_EQ(entry.Number("Radius", 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(entry.Number("Fine", 0.0f), 2.5f);
}

TEST(LevelTemplateFormat, SizeBoundsRefuseHugeTemplates) {
    Json spawns = Json::array();
    // The inclusive bound adds one entry more than the limit. The path below is valid, so the size
    // alone causes the refusal.
    for (std::size_t i = 0; i <= LevelTemplate::kMaxSpawns; ++i)
        spawns.push_back({{"Type", "A"}});
    Json level = {{"Paths", {{{0, 0, 0}, {0, 0, 10}}}}, {"Spawns", spawns}};
    test::LevelWorld w;
    EXPECT_FALSE(LevelTemplate::Parse(level, "big.json"));
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "more than the 4096 a level may have"));
}

TEST(LevelTemplateFormat, BadEntriesAreLeftOutAndTheRestKept) {
    test::LevelWorld w;
    auto level = LevelTemplate::Parse(Json::parse(R"({
        "Seed": -4, "Colour": "red",
        "Paths": [[[0,0,0],[0,0,1]]],
        "Spawns": [
            {"Type": "A", "Distance": 1},
            {"Distance": 2},
            "B",
            {"Type": "C", "Offset": "left"},
            {"Type": "E", "Path": 4294967296},
            {"Type": "F", "Distance": 1e30},
            {"Type": "G", "Position": [0, -1e7, 0]},
            {"Type": "D", "Zombies": ["ManV1"], "ObstacleType": "Breakable", "Kind": 1,
             "Wide": 4294967297}
        ]})"),
                                      "bad.json");
    ASSERT_TRUE(level);
    // Of eight entries only A and D survive. A wrong type or an out-of-range number in a placement
    // field drops the whole entry, whereas the bad Seed is reported and left at 0.
    ASSERT_EQ(level->Spawns.size(), 2u);
    EXPECT_EQ(level->Spawns[0].Type, "A");
    EXPECT_EQ(level->Spawns[1].Type, "D");
    // An enum field may be written as a name or a number, and 1 stands for Breakable. An array
    // gives no value, nor does 4294967297, which would turn into 1 if narrowed.
    EXPECT_EQ(level->Spawns[1].Enum<ObstacleTypes>("ObstacleType"), ObstacleTypes::Breakable);
    EXPECT_EQ(level->Spawns[1].Enum<ObstacleTypes>("Kind"), ObstacleTypes::Breakable);
    EXPECT_EQ(level->Spawns[1].Enum<ObstacleTypes>("Zombies"), std::nullopt);
    EXPECT_EQ(level->Spawns[1].Enum<ObstacleTypes>("Wide"), std::nullopt) << "not narrowed to 1";
    EXPECT_EQ(level->Seed, 0u);
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "Spawns[1] needs a \"Type\""));
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "Spawns[2] should be an object"));
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "\"Offset\" has the wrong type"));
    // 4294967296 is 2^32 and would narrow to 0, a valid path index, so it has to be caught before
    // conversion.
    for (const char* field :
         {"(E): field \"Path\"", "(F): field \"Distance\"", "(G): field \"Position\""})
        EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, field)) << field;
    EXPECT_EQ(level->Spawns[1].Integer("Kind", 0), 1);
    // D is second in the kept list but was eighth in the file, so its index is 7.
    EXPECT_EQ(level->Spawns[1].Index, 7) << "the index as written, for messages";
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Error, "\"Seed\""));
    EXPECT_TRUE(w.t.log.Contains(LogLevel::Warning, "unknown field \"Colour\""));
}

}  // namespace
}  // namespace zr
