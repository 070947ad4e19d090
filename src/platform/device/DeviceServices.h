#pragma once
// DeviceServices: what the game asks of the device besides drawing and input: frame pacing,
// haptics, native alert dialogs, opening web addresses and internet reachability.
// One per world, kept as a world system. A windowed frontend installs its own backend before
// the first scene loads; otherwise the first Of() installs the headless one.

#include <functional>
#include <string>

#include "platform/core/WorldSystem.h"
#include "platform/device/AlertDialog.h"
#include "platform/device/HapticKind.h"

namespace zr {

class World;

class DeviceServices : public WorldSystem {
  public:
    // The world's device services; a HeadlessDevice is added when none is installed.
    static DeviceServices& Of(World& world);

    // Frame pacing: vertical sync on or off, and the frame rate to aim for (frames per second).
    virtual void SetVSync(bool enabled) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void PlayHaptic(HapticKind kind) = 0;
    // Shows the dialog; its handlers run later, on the main thread, when the player answers.
    virtual void ShowAlert(AlertDialog dialog) = 0;
    virtual bool IsInternetReachable() const = 0;
    // Whether someone can answer a dialog in this run (not in screenshot or headless runs).
    virtual bool CanAskPlayer() const = 0;

    // The game's own prompt, for dialogs the device cannot show natively (no message system):
    // it shows the dialog and closes it with CloseAlert when answered. Empty: such dialogs are
    // dismissed.
    std::function<void(AlertDialog)> alertFallback;

    // Opens an http or https address in the browser. Anything else (other schemes, spaces,
    // control characters, no host) is refused with a warning. True when handed over.
    bool OpenURL(const std::string& url);
    // The check OpenURL applies.
    static bool IsWebAddress(const std::string& url);

  protected:
    // Hands a dialog the device cannot show to alertFallback; false when there is none.
    bool ToFallback(AlertDialog& dialog);
    // Called with addresses that passed IsWebAddress only.
    virtual bool OpenWebAddress(const std::string& url) = 0;
};

}  // namespace zr
