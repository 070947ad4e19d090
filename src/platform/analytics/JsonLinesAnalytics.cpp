/*
 * Turns each record into one line of JSON and appends it to a file that is opened and closed for
 * every event. Record rotates the file, stamps the time, writes, and then judges success from the
 * state of the closed stream.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/log/LogFiles.h"

namespace zr {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::string JsonLinesAnalytics::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit pads the milliseconds to three places: 7 becomes
    // "1007", then "007".
    return std::string(text, length) + "." + std::to_string(1000 + millis).substr(1) + "Z";
}

std::string JsonLinesAnalytics::ToJsonLine(const AnalyticsRecord& record,
                                           const std::string& utcTime) {
    nlohmann::ordered_json line;
    line["time"] = utcTime;
    line["kind"] = AnalyticsKindName(record.kind);
    line["name"] = record.name;
    if (record.status) line["status"] = ProgressionStatusName(*record.status);
    if (record.valueToSum) line["valueToSum"] = *record.valueToSum;
    if (record.kind == AnalyticsKind::Design) line["mergeFields"] = record.mergeFields;
    // The parameters object is written even when the event has none.
    auto& parameters = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : record.parameters) {
        std::visit([&, &k = key](const auto& v) { parameters[k] = v; }, value);
    }
    // Replace broken UTF-8 instead of throwing: event names may come from designer data.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::Record(const AnalyticsRecord& record) {
    // Rotation has to come before the stream opens the file, so that the new line goes into the
    // file that is current afterwards.
    RotateWhenLarger(file_, maxBytes_);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // When opening fails, the stream keeps its fail state through close(), so the check below
    // covers that case too.
    if (out) out << ToJsonLine(record, UtcNow()) << '\n';
    // The line sits in the stream's buffer until the file closes: a full disk shows only then.
    out.close();
    if (out.fail()) {
        if (!reportedFailure_) {
            LogError(
                "Analytics: cannot write {} (disk full or not writable); events are lost "
                "until it can",
                file_.string());
        }
        reportedFailure_ = true;
        return;
    }
    // The flag turns a run of failures into one error line, and the first success after it into
    // one info line.
    if (reportedFailure_) LogInfo("Analytics: {} can be written again", file_.string());
    reportedFailure_ = false;
}

}  // namespace zr
