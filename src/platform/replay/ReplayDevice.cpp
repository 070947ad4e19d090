/*
 * Stands between the game and a device, and switches on whether the session is playing. Recording,
 * calls reach the real device and the answers become events on the session; playing, the same
 * calls are answered from the recorded events. Two cursors walk that one event list independently:
 * Advance moves the first when a value is asked for, Deliver the second for dialogs.
 */
#include "platform/replay/ReplayDevice.h"

#include "platform/device/HeadlessDevice.h"
#include "platform/log/Log.h"
#include "platform/replay/ReplaySession.h"

namespace zr {

ReplayDevice::ReplayDevice(ReplaySession& session) : session_(session) {
    // Installs the headless device, so real_ is set before any call can use it.
    SetReal(nullptr);
}

ReplayDevice::~ReplayDevice() {
    // The fallback captures `this`, so a device that lives on must not keep it. The own device
    // goes away with this object.
    if (real_ && real_ != own_.get()) real_->alertFallback = nullptr;
}

void ReplayDevice::SetReal(DeviceServices* real) {
    if (!real) {
        own_ = std::make_unique<HeadlessDevice>();
        real = own_.get();
    }
    real_ = real;
    if (vsync_) real_->SetVSync(*vsync_);
    if (frameRate_) real_->SetTargetFrameRate(*frameRate_);
    // A dialog the device cannot show goes to the game's prompt, which is set on this one.
    real_->alertFallback = [this](AlertDialog dialog) {
        session_.NoteDevice(DeviceEventKind::AlertShown, 0);
        if (!ToFallback(dialog)) CloseAlert(dialog, AlertChoice::Dismissed);
    };
}

// Notes an answer only when it differs from the last one. The -1 at the start matches neither 0
// nor 1, so the first answer is noted: true, true, false leaves two events, 1 and 0.
bool ReplayDevice::Answer(DeviceEventKind kind, bool live) const {
    int& last = kind == DeviceEventKind::Reachable ? reachable_ : askPlayer_;
    if (last != static_cast<int>(live)) {
        last = live;
        session_.NoteDevice(kind, live ? 1 : 0);
    }
    return live;
}

// Applies every value event up to the current frame, so the latest one wins; dialog events are
// passed over here and left to Deliver.
void ReplayDevice::Advance() const {
    const std::vector<DeviceEvent>& events = session_.PlayedDeviceEvents();
    const std::uint32_t frame = session_.FrameCount();
    while (valueCursor_ < events.size() && events[valueCursor_].frame <= frame) {
        const DeviceEvent& e = events[valueCursor_++];
        if (e.kind == DeviceEventKind::Reachable) playedReachable_ = e.value != 0;
        if (e.kind == DeviceEventKind::AskPlayer) playedAskPlayer_ = e.value != 0;
    }
}

bool ReplayDevice::IsInternetReachable() const {
    if (!session_.Playing())
        return Answer(DeviceEventKind::Reachable, real_->IsInternetReachable());
    Advance();
    return playedReachable_;
}

bool ReplayDevice::CanAskPlayer() const {
    if (!session_.Playing()) return Answer(DeviceEventKind::AskPlayer, real_->CanAskPlayer());
    Advance();
    return playedAskPlayer_;
}

void ReplayDevice::ShowAlert(AlertDialog dialog) {
    if (session_.Playing()) {
        // Kept until Deliver reaches the recorded event that says what became of it.
        waiting_.push_back(std::move(dialog));
        return;
    }
    // Each way out notes itself first; onDismiss follows a button, so it notes only a close
    // without one.
    auto answered = std::make_shared<bool>(false);
    auto note = [this, answered](AlertChoice choice, const std::function<void()>& then) {
        // After a Positive tap the flag is set, so the Dismissed that follows adds no event and
        // only runs the game's own callback.
        if (choice != AlertChoice::Dismissed || !*answered) {
            *answered = true;
            session_.NoteDevice(DeviceEventKind::AlertAnswer, static_cast<std::uint8_t>(choice));
        }
        if (then) then();
    };
    AlertDialog wrapped = dialog;
    wrapped.positive.action = [note, a = dialog.positive.action] {
        note(AlertChoice::Positive, a);
    };
    wrapped.neutral.action = [note, a = dialog.neutral.action] { note(AlertChoice::Neutral, a); };
    wrapped.onDismiss = [note, a = dialog.onDismiss] { note(AlertChoice::Dismissed, a); };
    real_->ShowAlert(std::move(wrapped));
}

// Matches recorded dialog events with waiting dialogs, oldest first. Returning early leaves the
// cursor on the event, so the next call tries it again.
void ReplayDevice::Deliver(std::uint32_t frame) {
    const std::vector<DeviceEvent>& events = session_.PlayedDeviceEvents();
    while (alertCursor_ < events.size() && events[alertCursor_].frame <= frame) {
        const DeviceEvent& e = events[alertCursor_];
        if (e.kind == DeviceEventKind::AlertShown) {
            if (waiting_.empty()) return;  // the game has not shown it yet
            AlertDialog dialog = std::move(waiting_.front());
            waiting_.pop_front();
            ++withPrompt_;
            if (!ToFallback(dialog)) CloseAlert(dialog, AlertChoice::Dismissed);
        } else if (e.kind == DeviceEventKind::AlertAnswer) {
            if (withPrompt_ > 0) {
                --withPrompt_;  // the recorded taps close it
            } else {
                if (waiting_.empty()) return;
                AlertDialog dialog = std::move(waiting_.front());
                waiting_.pop_front();
                // Bounds the byte from the file: 7 becomes 2.
                const auto choice = static_cast<AlertChoice>(std::min<int>(e.value, 2));
                CloseAlert(dialog, choice);
            }
        }
        ++alertCursor_;
    }
}

bool ReplayDevice::OpenWebAddress(const std::string& url) {
    if (session_.Playing()) {
        LogInfo("replay: would open {}", url);
        return true;
    }
    return real_->OpenURL(url);
}

}  // namespace zr
