/*
 * Turns level and custom events into calls on two analytics services and a log entry. The sends
 * fetch the services through one shared lookup; when that finds no world, the event is dropped
 * with a warning. The log entry depends only on the debug flag, not on whether the send went out.
 * The level timer lives in the live component: a level start zeroes and runs it, LateUpdate
 * advances it, and the payload form of LevelEnd stops and reads it.
 */
#include "shell/EventScript.h"

#include <cstdlib>
#include <optional>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/SA.h"

namespace zr {

Ref<EventScript> EventScript::eventScript;
bool EventScript::debug = true;

namespace {

// The analytics of the dispatcher's world (or the shell's), or null before start-up.
AnalyticsServices* Services() {
    // The live dispatcher's world comes first; the shell's world is the fallback while no
    // dispatcher is live.
    World* world = nullptr;
    if (EventScript* live = EventScript::eventScript.Get()) world = &live->GetWorld();
    if (!world) world = SA::ShellWorld();
    if (!world) {
        LogWarning("SA: analytics event before start-up; not sent");
        return nullptr;
    }
    return &AnalyticsServices::Of(*world);
}

void SendAppEvent(const std::string& name, const AnalyticsPayload& info) {
    if (AnalyticsServices* services = Services()) {
        services->AppEvents().LogAppEvent(name, std::nullopt, info);
    }
}

void SendProgression(ProgressionStatus status, const std::string& name) {
    if (AnalyticsServices* services = Services()) {
        services->Progression().ProgressionEvent(status, name);
    }
}

}  // namespace

// --- raw sends -------------------------------------------------------------------------------

void EventScript::SendLevelStart(const AnalyticsPayload& info) {
    SendAppEvent("levelStart", info);
}
void EventScript::SendLevelStart(const std::string& eventName) {
    SendProgression(ProgressionStatus::Start, eventName);
}
void EventScript::SendLevelCompleted(const AnalyticsPayload& info) {
    SendAppEvent("levelFinish", info);
}
void EventScript::SendLevelCompleted(const std::string& eventName) {
    SendProgression(ProgressionStatus::Complete, eventName);
}
void EventScript::SendLevelFailed(const AnalyticsPayload& info) {
    // The call is the same as in the completed form, so a win and a loss differ only in what the
    // payload holds.
    SendAppEvent("levelFinish", info);
}
void EventScript::SendLevelFailed(const std::string& eventName) {
    SendProgression(ProgressionStatus::Fail, eventName);
}

void EventScript::SendCustomEvent(const std::string& eventName, const AnalyticsPayload& info) {
    if (AnalyticsServices* services = Services()) {
        services->Progression().DesignEvent(eventName, info, false);
        services->AppEvents().LogAppEvent(eventName, std::nullopt, info);
    }
}

// --- level and custom operations -------------------------------------------------------------

void EventScript::LevelStart(const AnalyticsPayload& infos) {
    SendLevelStart(infos);
    DebugValues("level_start", &infos);
    StartCountLevelTime(true);
}

void EventScript::LevelStart(const std::string& eventName) {
    SendLevelStart(eventName);
    DebugValues(eventName, nullptr);
    StartCountLevelTime(true);
}

void EventScript::LevelEnd(AnalyticsPayload infos) {
    const float seconds = StartCountLevelTime(false);
    // The cast drops the fraction, so 59.9 seconds are sent as 59. Without a live dispatcher the
    // time is 0.
    infos.Set("time", static_cast<std::int32_t>(seconds));
    const AnalyticsValue* result = infos.Find("result");
    // A payload with no "result" field takes the failed branch too.
    if (result && AnalyticsValueText(*result) == "win") {
        SendLevelCompleted(infos);
    } else {
        SendLevelFailed(infos);
    }
    DebugValues("level_finish", &infos);
}

// This form does not touch the level timer and sends no time; only the payload form stops it.
void EventScript::LevelEnd(int level, bool win) {
    const std::string name = (win ? "levelComplete_" : "levelFail_") + FormatLevel(level);
    SendProgression(win ? ProgressionStatus::Complete : ProgressionStatus::Fail, name);
    DebugValues(name, nullptr);
}

void EventScript::CustomEvent(const std::string& eventName, const AnalyticsPayload& infos) {
    SendCustomEvent(eventName, infos);
    DebugValues(eventName, &infos);
}

void EventScript::CustomEvent(const std::string& eventName) {
    DebugValues(eventName, nullptr);
}

float EventScript::StartCountLevelTime(bool start) {
    EventScript* live = eventScript.Get();
    if (!live) return 0.0f;
    // Only a start zeroes the timer. A stop keeps the seconds, so the value returned below is the
    // level's full time.
    if (start) live->_levelTime = 0.0f;
    live->_startCountLevelTime = start;
    return live->_levelTime;
}

void EventScript::DebugValues(const std::string& message, const AnalyticsPayload* parameters) {
    if (!debug) return;
    std::string text = message + "\n";
    if (parameters) {
        for (const auto& [key, value] : *parameters)
            text += key + " = " + AnalyticsValueText(value) + "\n";
    }
    LogInfo("{}", text);
}

void EventScript::NextScene() {
    SA::onStart.Clear();
    SA::onEnd.Clear();
}

std::string EventScript::FormatLevel(int level) {
    // Widened before the absolute value is taken, because the lowest int has no positive
    // counterpart in int.
    const long long magnitude = std::llabs(static_cast<long long>(level));
    std::string digits = std::to_string(magnitude);
    // Level 7 becomes "0007" and 12345 stays as it is. The sign is added after the padding, so -7
    // becomes "-0007".
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return level < 0 ? "-" + digits : digits;
}

// --- component -------------------------------------------------------------------------------

void EventScript::Awake() {
    // The first dispatcher keeps its place, and with it the timer of a level in progress.
    if (EventScript* live = eventScript.Get(); live && live != this) {
        SetEnabled(false);
        return;
    }
    eventScript = this;
}

void EventScript::LateUpdate() {
    // Unscaled time keeps counting while the game's time scale is slowed or zero.
    if (_startCountLevelTime) _levelTime += GetWorld().time.unscaledDeltaTime;
}

}  // namespace zr
