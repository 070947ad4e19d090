/*
 * Serves device requests through SDL, the browser or the system, each with a quiet way out when
 * the hardware, the window or a user to answer is lacking. Alerts are queued: ShowAlert only
 * stores a dialog, and ShowPendingAlerts later shows it natively, hands it to the fallback or
 * dismisses it. Detach lets go of the window and the haptics and dismisses what is still queued.
 */
#include "platform/window/SdlDevice.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "platform/log/Log.h"

namespace zr {

namespace {
struct Rumble {
    float strength;
    Uint32 milliseconds;
};

Rumble RumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.2f, 15};
        case HapticKind::LightImpact:
            return {0.3f, 20};
        case HapticKind::MediumImpact:
            return {0.5f, 35};
        case HapticKind::HeavyImpact:
            return {0.8f, 50};
        case HapticKind::Success:
            return {0.5f, 60};
        case HapticKind::Warning:
            return {0.6f, 80};
        case HapticKind::Failure:
            return {0.9f, 120};
    }
    // Reached only by a value outside the enumerators; it gets the same pulse as a light impact.
    return {0.3f, 20};
}

// Natively this looks for a link, not a connection: one non-loopback interface that is up, running
// and has an IPv4 or IPv6 address is enough, and nothing is sent.
bool AnyNetworkUp() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const bool running = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        const bool loopback = i->ifa_flags & IFF_LOOPBACK;
        up = running && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
#endif
}
}  // namespace

SdlDevice::SdlDevice(SDL_Window* window, bool interactive)
    : window_(window), interactive_(interactive) {
    hapticSystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (hapticSystem_ && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // Rumble must be initialised before it can play. A device that cannot do it is closed
        // here, so a non-null haptic_ means ready to rumble.
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (haptic_) LogInfo("device: haptics on {}", SDL_HapticName(0));
    }
}

SdlDevice::~SdlDevice() {
    Detach();
}

void SdlDevice::Detach() {
    // The device is closed before its subsystem quits. The members are reset so that a second
    // call, such as the destructor's after an explicit one, finds nothing left to release.
    if (haptic_) SDL_HapticClose(haptic_);
    haptic_ = nullptr;
    if (hapticSystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    hapticSystem_ = false;
    window_ = nullptr;
    // Dialogs nobody can answer any more still get their dismissal (once: a dialog that shows
    // itself again on dismissal must not loop).
    auto closing = std::move(pending_);
    pending_.clear();
    while (!closing.empty()) {
        AlertDialog dialog = std::move(closing.front());
        closing.pop_front();
        CloseAlert(dialog, AlertChoice::Dismissed);
    }
}

void SdlDevice::SetVSync(bool enabled) {
    if (!window_) return;
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0 && enabled) {
        LogWarning("device: vertical sync unavailable: {}", SDL_GetError());
    }
}

void SdlDevice::SetTargetFrameRate(int framesPerSecond) {
    pacer_.SetTargetFrameRate(framesPerSecond);
}

void SdlDevice::PlayHaptic(HapticKind kind) {
    const Rumble rumble = RumbleFor(kind);
#ifdef __EMSCRIPTEN__
    // The page's vibration (web/pre.js): a phone's browser buzzes for the pulse's length.
    EM_ASM(
        {
            if (Module.zrVibrate) Module.zrVibrate($0);
        },
        rumble.milliseconds);
#endif
    // The browser pulse above does not depend on haptic_, so this check comes after it.
    if (!haptic_) return;
    SDL_HapticRumblePlay(haptic_, rumble.strength, rumble.milliseconds);
}

void SdlDevice::ShowAlert(AlertDialog dialog) {
    pending_.push_back(std::move(dialog));
}

void SdlDevice::ShowPendingAlerts() {
    // Only the dialogs pending now: one shown again by its own answer waits for the next frame.
    auto showing = std::move(pending_);
    pending_.clear();
    while (!showing.empty()) {
        AlertDialog dialog = std::move(showing.front());
        showing.pop_front();
        if (!interactive_ || !window_) {
            LogInfo("device: alert \"{}\" dismissed (no one to answer it)", dialog.title);
            CloseAlert(dialog, AlertChoice::Dismissed);
            continue;
        }
        // Once a native box has failed, the fallback is asked first. When it takes the dialog,
        // nothing is closed here; when it declines, the native box is tried again.
        if (!nativeAlerts_ && ToFallback(dialog)) continue;
        std::vector<SDL_MessageBoxButtonData> buttons;
        if (!dialog.neutral.label.empty()) {
            // The ids, 1 here and 0 for the positive button, are what SDL writes to pressed, and
            // the choice below is read from them. The label pointers borrow from dialog, which
            // outlives the box.
            buttons.push_back({0, 1, dialog.neutral.label.c_str()});
        }
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0,
                           dialog.positive.label.empty() ? "OK" : dialog.positive.label.c_str()});
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION;
        data.window = window_;
        data.title = dialog.title.c_str();
        data.message = dialog.message.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        // SDL also reports -1 when the box is closed without a button, and that ends as Dismissed.
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) {
            // Logged only while nativeAlerts_ still holds, so repeated failures do not repeat the
            // warning.
            if (nativeAlerts_) {
                LogWarning("device: cannot show the alert \"{}\": {}; the game shows it",
                           dialog.title, SDL_GetError());
            }
            nativeAlerts_ = false;
            if (ToFallback(dialog)) continue;
            pressed = -1;
        }
        const AlertChoice choice = pressed == 0   ? AlertChoice::Positive
                                   : pressed == 1 ? AlertChoice::Neutral
                                                  : AlertChoice::Dismissed;
        CloseAlert(dialog, choice);
    }
}

bool SdlDevice::IsInternetReachable() const {
    // Polled every frame by the game; the interfaces change rarely.
    const auto now = std::chrono::steady_clock::now();
    // An answer may be up to two seconds old: after a check at 10.0 s, a call at 11.9 s reuses it
    // and one at 12.1 s checks again.
    if (!reachabilityKnown_ || now - reachabilityCheckedAt_ > std::chrono::seconds(2)) {
        reachable_ = AnyNetworkUp();
        reachabilityKnown_ = true;
        reachabilityCheckedAt_ = now;
    }
    return reachable_;
}

bool SdlDevice::OpenWebAddress(const std::string& url) {
    if (!interactive_) {
        LogInfo("device: would open {}", url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab, cut off from the game's page.
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; },
                      url.c_str()) != 0;
#else
    // True means xdg-open was started, not that a page opened.
    return launcher_.Launch({"xdg-open", url});
#endif
}

}  // namespace zr
