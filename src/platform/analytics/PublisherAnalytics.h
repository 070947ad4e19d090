#pragma once
// PublisherAnalytics: the publisher SDK's level tracking. A level handle per 1-based level
// number, on which the game reports progression start, complete and failed.

#include <memory>

#include "platform/analytics/ProgressionAnalytics.h"

namespace zr {

class PublisherAnalytics;

// A level of the publisher SDK. Harmless when empty or when the SDK has gone.
class PublisherLevel {
  public:
    PublisherLevel() = default;
    PublisherLevel(std::weak_ptr<PublisherAnalytics> sdk, int levelNumber)
        : sdk_(std::move(sdk)), levelNumber_(levelNumber) {}
    int LevelNumber() const { return levelNumber_; }
    void ProgressionStart() const { Report(ProgressionStatus::Start); }
    void ProgressionComplete() const { Report(ProgressionStatus::Complete); }
    void ProgressionFailed() const { Report(ProgressionStatus::Fail); }

  private:
    void Report(ProgressionStatus status) const;
    std::weak_ptr<PublisherAnalytics> sdk_;
    int levelNumber_ = 0;
};

class PublisherAnalytics : public std::enable_shared_from_this<PublisherAnalytics> {
  public:
    virtual ~PublisherAnalytics() = default;
    // The handle of a level (1-based number).
    PublisherLevel GetLevel(int levelNumber) { return {weak_from_this(), levelNumber}; }
    // What a handle reports.
    virtual void LevelProgression(int levelNumber, ProgressionStatus status) = 0;
};

inline void PublisherLevel::Report(ProgressionStatus status) const {
    if (auto sdk = sdk_.lock()) sdk->LevelProgression(levelNumber_, status);
}

}  // namespace zr
