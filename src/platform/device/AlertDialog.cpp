#include "platform/device/AlertDialog.h"

namespace zr {

void CloseAlert(const AlertDialog& dialog, AlertChoice choice) {
    // Copies: an action may show a new dialog that replaces the one these belong to.
    std::function<void()> action;
    if (choice == AlertChoice::Positive) action = dialog.positive.action;
    if (choice == AlertChoice::Neutral) action = dialog.neutral.action;
    std::function<void()> dismiss = dialog.onDismiss;
    if (action) action();
    if (dismiss) dismiss();
}

}  // namespace zr
