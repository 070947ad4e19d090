#pragma once
// SdlDevice: the device services of a windowed run. Frame pacing (vertical sync through the GL
// context, a target frame rate by sleeping), haptics on a rumble device when SDL finds one (in a
// browser: navigator.vibrate), native alert dialogs as SDL message boxes (shown between frames, so
// their handlers run on the main thread outside any component hook), web addresses through
// xdg-open, and reachability from the network interfaces that are up.

#include <SDL_haptic.h>

#include <chrono>
#include <deque>

#include "platform/device/DeviceServices.h"
#include "platform/window/FramePacer.h"
#include "platform/window/ProcessLauncher.h"

struct SDL_Window;

namespace zr {

class SdlDevice final : public DeviceServices {
  public:
    // `interactive` false (screenshot runs): dialogs are logged and dismissed, never shown.
    SdlDevice(SDL_Window* window, bool interactive);
    ~SdlDevice() override;

    void SetVSync(bool enabled) override;
    void SetTargetFrameRate(int framesPerSecond) override;
    void PlayHaptic(HapticKind kind) override;
    void ShowAlert(AlertDialog dialog) override;
    bool IsInternetReachable() const override;
    bool CanAskPlayer() const override { return interactive_ && window_ != nullptr; }

    FramePacer& Pacer() { return pacer_; }
    // Shows the dialogs asked for since the last call, one after another (blocking).
    void ShowPendingAlerts();
    // The window is going: drop everything that needs SDL. Later requests are ignored.
    void Detach();
    void EndOfFrame() override { launcher_.ReapFinished(); }

  protected:
    bool OpenWebAddress(const std::string& url) override;

  private:
    SDL_Window* window_;
    bool interactive_;
    bool nativeAlerts_ = true;  // false once the system could not show a message box
    SDL_Haptic* haptic_ = nullptr;
    bool hapticSystem_ = false;
    FramePacer pacer_;
    ProcessLauncher launcher_;
    std::deque<AlertDialog> pending_;
    mutable std::chrono::steady_clock::time_point reachabilityCheckedAt_{};
    mutable bool reachable_ = false;
    mutable bool reachabilityKnown_ = false;
};

}  // namespace zr
