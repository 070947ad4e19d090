#pragma once
// RectTransform: the rectangle of a UI element, laid out inside its parent's rectangle.
//
// How it relates to the object's Transform: the Transform stays the element's pose. Layout
// (UISystem::UpdateLayout) writes the Transform's local x and y so that its origin sits on the
// element's pivot, in the parent's canvas units (the parent's origin is the parent's pivot);
// z, rotation and scale are left alone, so scale and rotation tweens apply around the pivot.
// Moving the Transform from outside (tweens, Instantiate at a position) is picked up by the
// next layout: the anchored position then follows the Transform. The root canvas's Transform
// maps canvas units to screen pixels (overlay) or to world units (world space), so an element's
// world position is a screen pixel (origin lower left) on an overlay canvas.
//
// Terms: anchors are fractions (0..1) of the parent's rectangle; the pivot is a fraction of
// the own rectangle; anchoredPosition is the pivot's offset from the anchor point (the point of
// the anchor rectangle at the pivot fraction); sizeDelta is the size beyond the anchor
// rectangle's size; offsetMin/offsetMax are the lower-left / upper-right corners' offsets from
// their anchors.
//
// Layout is redone only where something changed: a setter here, a move of the Transform (any
// local pose set, a new parent) or a new parent rectangle lays the element out again, and a
// changed rectangle its children; everything else keeps its last (identical) result.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/Rect.h"

namespace zr {

class Canvas;

class RectTransform : public Component, private PoseWatch {
  public:
    ~RectTransform() override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    void SetAnchorMin(glm::vec2 anchor) { Set(anchorMin_, anchor); }
    void SetAnchorMax(glm::vec2 anchor) { Set(anchorMax_, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot) { Set(pivot_, pivot); }
    // Canvas units. Reading picks up an outside move of the Transform first.
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size) { Set(sizeDelta_, size); }
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Anchors (0,0)-(1,1) and zero offsets: fills the parent.
    void Stretch();

    // From the last layout: the own rectangle in its local space (origin at the pivot).
    const Rect& GetRect() const { return rect_; }
    // The parent's rectangle (in the parent's local space) used by the last layout.
    const Rect& ParentRect() const { return parentRect_; }
    // Lower-left, upper-left, upper-right, lower-right corners in world space (screen pixels
    // on an overlay canvas).
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The rectangle in canvas units of its root canvas, origin at the canvas's lower left
    // (bounds of the corners when rotated).
    Rect CanvasRect() const;
    // Bounds in screen pixels, origin lower left (world canvases through their camera).
    Rect ScreenRect() const;
    // The root canvas above (or on) this element, or null.
    Canvas* RootCanvas() const;

    // Layout step: the own rectangle inside `parentRect` (parent's local space); writes the
    // Transform's local x and y. Called by UISystem in hierarchy order.
    void ApplyLayout(const Rect& parentRect);
    // Layout step of a root canvas: a rectangle of `size` around the pivot; the Transform is
    // placed by the UI system.
    void ApplyRootSize(glm::vec2 size);
    // True when ApplyLayout(parentRect) could give something new: a change since the last
    // layout step, another parent rectangle, or never laid out as a child.
    bool NeedsLayout(const Rect& parentRect) const {
        return changed_ || !laidOut_ || !(parentRect_ == parentRect) || !IsEnabled();
    }
    // Whether something below changed since the last call (and clears it).
    bool TakeChangeBelow() {
        const bool below = changedBelow_ || !IsEnabled();
        changedBelow_ = false;
        return below;
    }
    // Notes a change of this element for the next layout (and on its way up, for its parents).
    void MarkChanged();
    // The UI system starts and ends each layout pass with it.
    static void NoteLayoutPass();
    // True once a layout step (either kind) gave this element its rectangle.
    bool HasLayout() const { return laidOut_ || rootSized_; }
    // True when the last layout step sized it as a root canvas.
    bool IsRootSized() const { return rootSized_; }
    // The layout skips hidden elements: one that is shown under a laid-out parent is laid out
    // at once, so that its rectangle is current before the next layout.
    void OnEnable() override;
    // The rectangle and anchored position this element gets inside `parentRect`.
    Rect ComputeRect(const Rect& parentRect, glm::vec2* pivotPosition = nullptr) const;

    // The element's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

  private:
    void Set(glm::vec2& field, glm::vec2 value) {
        field = value;
        MarkChanged();
    }
    void LocalPoseSet() override;
    void AdoptTransformMove();
    glm::vec2 AnchorReference(const Rect& parentRect) const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Rect parentRect_{};
    // Transform local x,y as last written here (a new Transform sits at 0); a different value
    // means someone else moved it.
    glm::vec2 lastWritten_{0.0f};
    bool laidOut_ = false;
    bool rootSized_ = false;
    bool changed_ = true;       // own settings or Transform changed since the last layout step
    bool changedBelow_ = true;  // some element below changed since the UI system last looked
    bool writing_ = false;      // the layout itself moves the Transform
    bool watching_ = false;     // this element watches its Transform's pose
    // MarkChanged's walk passed here in this layout pass and hierarchy version (see there).
    std::uint64_t markPass_ = ~0ull;
    std::uint64_t markHierarchy_ = ~0ull;
    GameObject* layoutParent_ = nullptr;  // the parent at the last layout step
};

}  // namespace zr
