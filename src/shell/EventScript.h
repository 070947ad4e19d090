#pragma once
// EventScript: the analytics dispatcher. Turns the game's level and custom events into calls
// of the progression-analytics and app-events SDKs, logs each event, and times levels on real
// time. One per app run, on the persistent shell object; a second one disables itself.
// The static operations use the live dispatcher's world; without one they log and send nothing.

#include <string>

#include "platform/analytics/AnalyticsPayload.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zr {

class EventScript : public Component {
  public:
    static Ref<EventScript> eventScript;
    static bool debug;  // log every event

    bool _startCountLevelTime = false;
    float _levelTime = 0.0f;  // real seconds

    // Raw sends: one SDK call each.
    static void SendLevelStart(const AnalyticsPayload& info);      // app event "levelStart"
    static void SendLevelStart(const std::string& eventName);      // progression Start
    static void SendLevelCompleted(const AnalyticsPayload& info);  // app event "levelFinish"
    static void SendLevelCompleted(const std::string& eventName);  // progression Complete
    static void SendLevelFailed(const AnalyticsPayload& info);     // app event "levelFinish"
    static void SendLevelFailed(const std::string& eventName);     // progression Fail
    // Design event with the fields (not merged), then the app event of the same name.
    static void SendCustomEvent(const std::string& eventName, const AnalyticsPayload& info);

    // Level start: the app event, its log entry and a fresh level timer.
    static void LevelStart(const AnalyticsPayload& infos);
    // Level start: the progression event, its log entry and a fresh level timer.
    static void LevelStart(const std::string& eventName);
    // Level end: stops the timer, adds "time" (whole seconds), sends "levelFinish" as completed
    // when "result" is "win", else as failed, and logs it.
    static void LevelEnd(AnalyticsPayload infos);
    // "levelComplete_0003" / "levelFail_0003": the progression event and its log entry.
    static void LevelEnd(int level, bool win);
    static void CustomEvent(const std::string& eventName, const AnalyticsPayload& infos);
    // Only logs the name; nothing is sent.
    static void CustomEvent(const std::string& eventName);

    // start: restart the level timer from 0; !start: stop it. Returns the timer's seconds.
    static float StartCountLevelTime(bool start);
    // One log entry: the message and a line break, then "key = value" and a line break for
    // each parameter in order. Nothing when debug is off.
    static void DebugValues(const std::string& message, const AnalyticsPayload* parameters);
    // Empties SA::onStart and SA::onEnd; called right before a scene reload.
    static void NextScene();
    static void LoadSceneFinished() {}
    static void ShowBanner() {}
    static void HideBanner() {}
    // The level number in the "0000" format: at least four digits, zero-padded.
    static std::string FormatLevel(int level);

    // Becomes eventScript, unless a live one exists (then disables itself).
    void Awake() override;
    // Advances the level timer by the real frame time.
    void LateUpdate() override;
};

}  // namespace zr
