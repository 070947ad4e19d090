#pragma once
// PanelSafeArea: fits its panel to the screen's safe area (away from notches and system bars)
// by setting the panel's anchors to the safe area's share of the screen, with zero offsets.
// The panel's parent is expected to cover the whole screen. Applied when created, on the
// first frame and in the first Update, which then disables the component.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace zr {

class RectTransform;

class PanelSafeArea : public Component {
  public:
    Ref<RectTransform> Panel;  // the own object's RectTransform
    Rect LastSafeArea;         // pixels; the safe area last applied

    // Panel found, offsets zeroed, object renamed "pan_safeArea", then Refresh.
    void Init();
    // Applies the screen's safe area when it differs from LastSafeArea.
    void Refresh();
    Rect GetSafeArea() const;
    void ApplySafeArea(const Rect& r);

    void Awake() override { Init(); }
    void Start() override { Init(); }
    void Update() override;
};

}  // namespace zr
