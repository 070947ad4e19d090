#pragma once
// UISystem: the world's UI service. Holds the Screen and the fonts, lays out every canvas
// and routes the primary pointer to UI elements (the event system).
//
// Each frame, after routines (AfterRoutines): layout, then pointer down / up / click events
// from World::GetInput(), then keyboard input to the focused InputField. The renderer calls
// UpdateLayout() again before drawing, so moves made later in the frame show at once.
//
// Order (draw order and, reversed, pointer order): world-space canvases, then overlay canvases,
// each group by sortingOrder, ties in hierarchy order; inside a canvas, depth first in
// hierarchy order, so later siblings draw on top. Only active objects and enabled components.
//
// Install it once at start-up (the app does; UISystem::Of adds one when missing).

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Screen.h"

namespace zr {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class World;

class UISystem : public WorldSystem {
  public:
    explicit UISystem(World& world);

    // The world's UI system, added when there is none.
    static UISystem& Of(World& world);

    Screen screen;  // set by the window (or tests)
    FontLibrary fonts;

    // Lays out every root canvas (scale factors, rectangles, Transforms) down to its active
    // elements; a hidden one is laid out when it is shown (RectTransform::OnEnable). Only what
    // changed since the last call is laid out again (see RectTransform): the result is the
    // same as laying out everything.
    void UpdateLayout();
    // Root canvases in draw order (see above). Kept from frame to frame and sorted again only
    // when a canvas comes or goes, the hierarchy moves or a canvas's order or mode changes.
    const std::vector<Canvas*>& Canvases() const;
    // Enabled graphics of a canvas in draw order (active objects only).
    static std::vector<Graphic*> CollectGraphics(const Canvas& canvas);
    // The same into `out` (cleared first), keeping its allocation.
    static void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);
    // The topmost raycast-target graphic's object at a screen pixel (origin lower left), or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // True when the pointer of the last routed frame was over a raycast target.
    bool IsPointerOverUI() const { return pointerOverUI_; }
    // Clicks delivered so far (interface sounds watch it).
    std::int64_t ClickCount() const { return clicks_; }
    // Window pixels (origin upper left, as in Input) to screen pixels (origin lower left).
    glm::vec2 WindowToScreen(glm::vec2 window) const {
        return {window.x, screen.height - window.y};
    }

    // Graphics call it when they are enabled or disabled (shown or hidden).
    void NoteGraphicsChanged() { ++graphicsVersion_; }

    InputField* FocusedField() const { return focused_.Get(); }
    void SetFocusedField(InputField* field);

    void AfterRoutines() override;
    FramePhase AfterRoutinesPhase() const override { return FramePhase::Ui; }

  private:
    void RoutePointer();
    void LayoutCanvases();
    static void LayoutBelow(GameObject& object, const struct Rect& rect);

    void SortCanvases() const;

    World* world_;
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<std::pair<int, int>> canvasOrders_;  // mode and order, as sorted
    mutable std::vector<int> hierarchyOrders_;               // scratch
    mutable std::vector<std::size_t> sortOrder_;             // scratch
    mutable std::vector<Canvas*> sortedScratch_;             // scratch
    // Raycast's graphics of every canvas in turn (as CollectGraphics finds them), canvas i's
    // from raycastStarts_[i] up to raycastStarts_[i + 1]; gathered again only when a graphic is
    // shown or hidden, the hierarchy moves or the canvases are sorted again. One list, so that
    // floating texts' canvases coming and going never need a bigger one at some place.
    mutable std::vector<Graphic*> raycastGraphics_;
    mutable std::vector<std::size_t> raycastStarts_;
    mutable std::uint64_t raycastKey_[3] = {~0ull, ~0ull, ~0ull};
    mutable std::uint64_t canvasSorts_ = 0;
    std::uint64_t graphicsVersion_ = 0;
    mutable std::uint64_t canvasListVersion_ = ~0ull;
    mutable std::uint64_t hierarchyVersion_ = ~0ull;
    Ref<GameObject> pressed_;    // got the down (and the up)
    Ref<GameObject> clickable_;  // click handler under the press
    glm::vec2 pressPosition_{0.0f};
    Ref<InputField> focused_;
    bool pointerOverUI_ = false;
    std::int64_t clicks_ = 0;
};

}  // namespace zr
