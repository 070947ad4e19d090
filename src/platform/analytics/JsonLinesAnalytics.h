#pragma once
// JsonLinesAnalytics: the shipped analytics sink. Appends one JSON object per event to a file
// ("analytics.jsonl" in the data folder): time (UTC, ISO 8601), kind, name, status when the
// event has one, value to sum and merge flag when given, and the parameters in their order.
// A file that cannot be written costs the event and one error line, never the game.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace zr {

class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }
    // One record as the line written for it (without the line break).
    static std::string ToJsonLine(const AnalyticsRecord& record, const std::string& utcTime);
    // The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string UtcNow();

  protected:
    void Record(const AnalyticsRecord& record) override;

  private:
    std::filesystem::path file_;
    bool reportedFailure_ = false;
};

}  // namespace zr
