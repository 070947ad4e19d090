// The analytics sinks: what reaches the file, in which order, and what a failing file costs.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

// True for "YYYY-MM-DDTHH:MM:SS.mmmZ": '9' stands for any digit, the rest for itself. (No
// <regex>: GCC 12 warns inside it under the sanitizers, and the shape is this simple.)
bool IsUtcTime(const std::string& text) {
    // Checks the shape and not the calendar: a month of 99 would pass. The length is compared
    // first, so the loop can index both strings with the same i.
    const std::string shape = "9999-99-99T99:99:99.999Z";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // At a '9' in the shape a digit is required, anywhere else the very same character.
        if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// A missing file gives an empty list, while a torn or invalid line makes parse throw and so fails
// the test. The ordered JSON type keeps keys as they were written, which the comparison of dumped
// parameters relies on.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(AnalyticsPayload, KeysKeepTheirFirstPlace) {
    AnalyticsPayload payload{{"b", 1}, {"a", "x"}};
    // Set returns the payload, so calls can be chained. Setting "b" again changes its value from a
    // number to a text but leaves it in front of "a", while the new key "c" goes to the end.
    payload.Set("c", 3).Set("b", "replaced");
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(AnalyticsValueText(*payload.Find("b")), "replaced");
    EXPECT_EQ(AnalyticsValueText(*payload.Find("c")), "3");
    EXPECT_EQ(payload.Find("missing"), nullptr);
}

// Two worlds over the same data folder stand for two runs of the game. The inner blocks end the
// first before the second starts, so nothing but the file carries over.
TEST(JsonLinesAnalytics, AppendsOneObjectPerEventAcrossRuns) {
    TempFolder data;
    const auto file = data.Path() / "analytics.jsonl";
    {
        TestWorld run;
        run.world.dataFolder = data.Path();
        AnalyticsServices& analytics = AnalyticsServices::Of(run.world);
        // "a_last" would come first in alphabetical order; that it is written last shows that the
        // payload's own order is kept.
        analytics.AppEvents().LogAppEvent(
            "levelStart", std::nullopt,
            {{"level_number", 3}, {"level_random", "False"}, {"a_last", 1}});
        analytics.Progression().ProgressionEvent(ProgressionStatus::Fail, "levelFail_0003");
    }
    {
        TestWorld restart;
        restart.world.dataFolder = data.Path();
        AnalyticsServices& analytics = AnalyticsServices::Of(restart.world);
        analytics.Progression().DesignEvent("tutorial", {{"step_name", "swerve"}}, false);
        PublisherLevel level = analytics.Publisher().GetLevel(4);
        level.ProgressionComplete();
    }
    const auto lines = ReadLines(file);
    // Two events from each run: the restart has appended to the file and not emptied it.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "app_event");
    EXPECT_EQ(lines[0]["name"], "levelStart");
    // An app event has no status, and the key is left out rather than written as null.
    EXPECT_FALSE(lines[0].contains("status"));
    EXPECT_EQ(lines[0]["parameters"].dump(),
              R"({"level_number":3,"level_random":"False","a_last":1})");
    EXPECT_EQ(lines[1]["kind"], "progression");
    EXPECT_EQ(lines[1]["status"], "Fail");
    EXPECT_EQ(lines[2]["kind"], "design");
    EXPECT_EQ(lines[2]["mergeFields"], false);
    EXPECT_EQ(lines[3]["kind"], "publisher_level");
    EXPECT_EQ(lines[3]["status"], "Complete");
    // The number given to GetLevel travels as a parameter of the event.
    EXPECT_EQ(lines[3]["parameters"]["level_number"], 4);
    for (const auto& line : lines)
        EXPECT_TRUE(IsUtcTime(line["time"].get<std::string>())) << line.dump();
    EXPECT_FALSE(IsUtcTime("2024-01-01T00:00:00.000")) << "the shape check itself";
    // Right length, but a space where the 'T' belongs.
    EXPECT_FALSE(IsUtcTime("2024-01-01 00:00:00.000Z"));
}

TEST(JsonLinesAnalytics, UnwritableFileCostsTheEventsAndOneErrorLine) {
    TempFolder data;
    // Installed before the sink, so that it catches errors from the sink's construction as well.
    LogCapture log;
    // A folder where the file should be: it cannot be opened for appending.
    std::filesystem::create_directories(data.Path() / "analytics.jsonl");
    JsonLinesAnalytics sink(data.Path() / "analytics.jsonl");
    // Both events are lost, and the second failure adds no further line to the log.
    sink.ProgressionEvent(ProgressionStatus::Start, "a");
    sink.ProgressionEvent(ProgressionStatus::Start, "b");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics: cannot write"));
}

// Three events fail in the same way, yet the log may grow by one error only. A sink that checked
// just the opening and the writing would miss the failure altogether.
TEST(JsonLinesAnalytics, FullDiskIsNoticedOnCloseAndLoggedOnce) {
    // /dev/full opens and takes buffered writes; the failure shows only when the file closes.
    if (!std::ofstream("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    LogCapture log;
    JsonLinesAnalytics sink("/dev/full");
    for (int i = 0; i < 3; ++i)
        sink.ProgressionEvent(ProgressionStatus::Start, "level");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics: cannot write /dev/full"));
}

TEST(JsonLinesAnalytics, FileStaysBoundedAcrossRuns) {
    TempFolder data;
    const auto file = data.Path() / "analytics.jsonl";
    // Small enough for a single run to outgrow it: a line takes more than 80 bytes, so 40 of them
    // come to over 3200.
    const std::uintmax_t bound = 2048;
    for (int run = 0; run < 3; ++run) {
        // A new sink for each run, so the size left behind by the run before has to count towards
        // the bound.
        JsonLinesAnalytics sink(file, bound);
        for (int i = 0; i < 40; ++i)
            sink.ProgressionEvent(ProgressionStatus::Start, "run " + std::to_string(run));
    }
    // When the file is full it moves here, replacing the older one; no second generation is kept,
    // as the check for ".2" shows. Disk use therefore stays at about twice the bound.
    const auto older = data.Path() / "analytics.jsonl.1";
    // One line past the bound at most, and every line whole.
    EXPECT_LT(std::filesystem::file_size(file), bound + 200);
    EXPECT_LT(std::filesystem::file_size(older), bound + 200);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "analytics.jsonl.2"));
    const auto lines = ReadLines(file);
    // back() on an empty list is undefined, so the test stops here if no line was read.
    ASSERT_FALSE(lines.empty());
    // The newest events are in the main file and not in the one moved aside.
    EXPECT_EQ(lines.back()["name"], "run 2");
    EXPECT_FALSE(ReadLines(older).empty());
}

TEST(JsonLinesAnalytics, BrokenTextStillMakesValidJson) {
    // 0xff cannot occur in UTF-8, and 0xc3 begins a two-byte character whose second byte is
    // missing. The JSON library's default dump throws on such text, so the sink has to ask for
    // more lenient handling.
    AnalyticsRecord record{.kind = AnalyticsKind::AppEvent,
                           .name = "bad\xff name \"quoted\"\n",
                           .parameters = {{"k", "\xc3"}}};
    const std::string line = JsonLinesAnalytics::ToJsonLine(record, "2024-01-01T00:00:00.000Z");
    // A raw line break would split the record in two for anyone reading line by line; it must be
    // escaped inside the string.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(parsed["time"], "2024-01-01T00:00:00.000Z");
}

TEST(PublisherLevel, OutlivingItsSdkIsHarmless) {
    // Declared outside the block so that it is still there after the sink has been destroyed.
    PublisherLevel level;
    {
        auto sink = std::make_shared<MemoryAnalytics>();
        level = sink->GetLevel(2);
        level.ProgressionStart();
        ASSERT_EQ(sink->records.size(), 1u);
        EXPECT_EQ(sink->records[0].status, ProgressionStatus::Start);
    }
    // The sink is gone by now, so this must do nothing rather than reach into it. The next line
    // asks the same of a level that was never given a sink.
    level.ProgressionFailed();
    PublisherLevel().ProgressionComplete();
}

}  // namespace
}  // namespace zr::test
