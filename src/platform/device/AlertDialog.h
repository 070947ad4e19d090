#pragma once
// AlertDialog: a native message box with a title, a message, a positive and a neutral button.

#include <functional>
#include <string>

namespace zr {

struct AlertButton {
    std::string label;
    std::function<void()> action;  // may be empty
};

struct AlertDialog {
    std::string title;
    std::string message;
    AlertButton positive;
    AlertButton neutral;
    // Runs whenever the dialog goes away: after a button's action, or when closed without one.
    std::function<void()> onDismiss;
};

// How a shown dialog was closed.
enum class AlertChoice { Positive, Neutral, Dismissed };

// Runs the handlers of `dialog` for `choice`: the button's action (if any), then onDismiss.
void CloseAlert(const AlertDialog& dialog, AlertChoice choice);

}  // namespace zr
