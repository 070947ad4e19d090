#pragma once
// HeadlessDevice: device services without a device. Records every request so that tests (and
// --headless runs) can see what the game asked for; dialogs wait until Answer() is called.

#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceServices.h"

namespace zr {

class HeadlessDevice final : public DeviceServices {
  public:
    void SetVSync(bool enabled) override { vsync = enabled; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    void PlayHaptic(HapticKind kind) override { haptics.push_back(kind); }
    void ShowAlert(AlertDialog dialog) override;
    bool IsInternetReachable() const override { return internetReachable; }
    bool CanAskPlayer() const override { return playerPresent; }

    // The dialog on screen, if any (none when it went to alertFallback).
    const AlertDialog* OpenAlert() const { return alert_ ? &*alert_ : nullptr; }
    // Closes the dialog on screen as the player would; false when none is shown.
    bool Answer(AlertChoice choice);

    std::optional<bool> vsync;
    std::optional<int> targetFrameRate;
    std::vector<HapticKind> haptics;
    std::vector<std::string> openedAddresses;
    int alertsShown = 0;
    bool internetReachable = false;  // a headless run has no network to speak of
    bool playerPresent = false;      // a test that answers dialogs as the player sets it
    bool nativeAlerts = true;        // false: like a device without a message system

  protected:
    bool OpenWebAddress(const std::string& url) override;

  private:
    std::optional<AlertDialog> alert_;
};

}  // namespace zr
