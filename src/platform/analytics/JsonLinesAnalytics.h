#pragma once
// JsonLinesAnalytics: the shipped analytics sink. Appends one JSON object per event to a file
// ("analytics.jsonl" in the data folder): time (UTC, ISO 8601), kind, name, status when the
// event has one, value to sum and merge flag when given, and the parameters in their order.
// A file that cannot be written (checked once it is closed, where a full disk shows) costs
// the event and one error line until it can be written again, never the game. The file is
// rotated at `maxBytes` (LogFiles.h), so it holds the last runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace zr {

class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    explicit JsonLinesAnalytics(std::filesystem::path file,
                                std::uintmax_t maxBytes = kMaxFileBytes);
    const std::filesystem::path& File() const { return file_; }
    // One record as the line written for it (without the line break).
    static std::string ToJsonLine(const AnalyticsRecord& record, const std::string& utcTime);
    // The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string UtcNow();

  protected:
    void Record(const AnalyticsRecord& record) override;

  private:
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    bool reportedFailure_ = false;
};

}  // namespace zr
