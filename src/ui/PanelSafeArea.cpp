/*
 * Turns the safe area from pixels into fractions of the screen, which become the panel's anchors.
 * Init clears the offsets, so the anchors alone decide the panel's edges, and Refresh passes an
 * area on to ApplySafeArea only when it has changed.
 */
#include "ui/PanelSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace zr {

void PanelSafeArea::Init() {
    Panel = RectTransform::Of(GetGameObject());
    Panel->SetOffsetMin({0.0f, 0.0f});
    Panel->SetOffsetMax({0.0f, 0.0f});
    GetGameObject().SetName("pan_safeArea");
    Refresh();
}

void PanelSafeArea::Refresh() {
    const Rect safeArea = GetSafeArea();
    if (safeArea != LastSafeArea) ApplySafeArea(safeArea);
}

Rect PanelSafeArea::GetSafeArea() const {
    return UISystem::Of(GetWorld()).screen.safeArea;
}

void PanelSafeArea::ApplySafeArea(const Rect& r) {
    const Screen& screen = UISystem::Of(GetWorld()).screen;
    RectTransform* panel = Panel.Get();
    if (!panel) return;
    // A screen without size (a minimised window) would give anchors of NaN.
    if (screen.width <= 0.0f || screen.height <= 0.0f) {
        LogWarning("PanelSafeArea: screen has no size; safe area not applied");
        return;
    }
    // Stored only after the size check, so an area skipped for a screen without size still counts
    // as changed at the next Refresh.
    LastSafeArea = r;
    panel->SetAnchorMin({r.x / screen.width, r.y / screen.height});
    // On a 1000 x 2000 screen, an area with y 100 and height 1800 gives vertical anchors 0.05 and
    // 0.95.
    panel->SetAnchorMax({(r.x + r.width) / screen.width, (r.y + r.height) / screen.height});
}

void PanelSafeArea::Update() {
    SetEnabled(false);
    Init();
}

}  // namespace zr
