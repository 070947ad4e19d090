/*
 * Runs the device with no window and in non-interactive mode, so alerts and links can be checked
 * without a player. Alerts are queued by ShowAlert and settled later by ShowPendingAlerts or
 * Detach.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/window/SdlDevice.h"

namespace zr {
namespace {

TEST(SdlDevice, AlertsWaitForTheFrameBoundaryAndAreDismissedWithoutAPlayer) {
    LogCapture log;
    SdlDevice device(nullptr, /*interactive=*/false);
    std::vector<std::string> calls;
    AlertDialog dialog;
    dialog.title = "Privacy";
    dialog.positive = {"OK", [&] { calls.push_back("ok"); }};
    dialog.neutral = {"Privacy Policy", [&] { calls.push_back("policy"); }};
    dialog.onDismiss = [&] { calls.push_back("dismiss"); };
    device.ShowAlert(dialog);
    EXPECT_TRUE(calls.empty()) << "handlers never run inside the caller's hook";
    device.ShowPendingAlerts();
    // With nobody to choose, neither button's handler runs; just onDismiss does.
    EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
    device.ShowPendingAlerts();
    // The queue was emptied by the first call, so a second one must not dismiss the dialog again.
    EXPECT_EQ(calls.size(), 1u);

    // A dialog still waiting when the window goes is dismissed, not lost.
    device.ShowAlert(dialog);
    device.Detach();
    EXPECT_EQ(calls, (std::vector<std::string>{"dismiss", "dismiss"}));
}

TEST(SdlDevice, OnlyWebAddressesAreOpened) {
    LogCapture log;
    SdlDevice device(nullptr, /*interactive=*/false);  // logs instead of starting a browser
    EXPECT_TRUE(device.OpenURL("https://example.org/privacy"));
    // Refused for its scheme; the next has a space inside, and the last has no scheme at all.
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenURL("https://example.org/a b"));
    EXPECT_FALSE(device.OpenURL("--help"));
}

}  // namespace
}  // namespace zr
