#pragma once
// FeedbackSettings: the settings asset "FeedbackSettings" for the collect feedbacks (the praise
// words shown as the nitro meter climbs). Shared by reference (std::shared_ptr).

namespace zr {

class FeedbackSettings {
  public:
    static constexpr const char* kAssetType = "FeedbackSettings";

    // False: collect feedback requests are ignored.
    bool IsActiveFeedback = false;
    // Seconds after the latest request until every feedback is hidden.
    float FeedbacksDeactivationDelay = 0.0f;
    // Pop the shown feedback in by scale (off: it stays at scale 0).
    bool IsFeedbackScaleAnimation = true;
    // Length of that pop, seconds.
    float FeedbackScaleAnimationDuration = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("IsActiveFeedback", IsActiveFeedback);
        v("FeedbacksDeactivationDelay", FeedbacksDeactivationDelay);
        v("IsFeedbackScaleAnimation", IsFeedbackScaleAnimation);
        v("FeedbackScaleAnimationDuration", FeedbackScaleAnimationDuration);
    }
};

}  // namespace zr
