#pragma once
// ReplayDevice: the device services the game sees in an app run, in front of the real ones
// (the window's, or a headless device of its own). Recording, it passes everything on and
// notes on the session's tape what the device answered the game that the game acts on:
// internet reachability and whether a player can be asked (when they change), which dialogs
// went to the game's own prompt, and how each dialog was closed. Playing, it answers from
// those notes at the frames they were made, never shows a dialog or opens an address, so that
// a recording from a window plays alike headless and the other way round.

#include <deque>
#include <memory>
#include <optional>

#include "platform/device/DeviceServices.h"
#include "platform/replay/ReplayFile.h"

namespace zr {

class ReplaySession;

class ReplayDevice final : public DeviceServices {
  public:
    explicit ReplayDevice(ReplaySession& session);
    ~ReplayDevice() override;
    // The device it stands in front of; null: a headless device of its own.
    void SetReal(DeviceServices* real);

    // Remembered too: a device set later (the window opens after start-up) gets them.
    void SetVSync(bool enabled) override {
        vsync_ = enabled;
        real_->SetVSync(enabled);
    }
    void SetTargetFrameRate(int framesPerSecond) override {
        frameRate_ = framesPerSecond;
        real_->SetTargetFrameRate(framesPerSecond);
    }
    void PlayHaptic(HapticKind kind) override { real_->PlayHaptic(kind); }
    void ShowAlert(AlertDialog dialog) override;
    bool IsInternetReachable() const override;
    bool CanAskPlayer() const override;

    // Playing: after each frame's step, the recorded dialog events of that frame.
    void Deliver(std::uint32_t frame);

  protected:
    bool OpenWebAddress(const std::string& url) override;

  private:
    bool Answer(DeviceEventKind kind, bool live) const;
    void Advance() const;

    ReplaySession& session_;
    std::unique_ptr<DeviceServices> own_;
    DeviceServices* real_ = nullptr;
    std::optional<bool> vsync_;
    std::optional<int> frameRate_;
    // recording: the last answers noted (-1: none yet)
    mutable int reachable_ = -1, askPlayer_ = -1;
    // playing
    mutable std::size_t valueCursor_ = 0;
    mutable bool playedReachable_ = false, playedAskPlayer_ = false;
    std::size_t alertCursor_ = 0;
    std::deque<AlertDialog> waiting_;  // shown by the game, not yet answered
    int withPrompt_ = 0;               // handed to the game's prompt; its taps close them
};

}  // namespace zr
