/*
 * Lays out element trees on canvases for several screen sizes and compares the rectangles with
 * ones worked out by hand. A test builds elements, changes anchors, sizes or Transforms, calls
 * UpdateLayout and reads CanvasRect, in canvas units, or ScreenRect, in pixels; the canvas scale
 * lies between the two. The reference size is 720 x 1280, so a centred element sits at (360, 640).
 * For partial layout, two recursive helpers compare the tree with a fresh computation and with its
 * own state one pass earlier.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"

namespace zr::test {
namespace {

struct ScreenCase {
    float width;
    float height;
    float scale;  // expected canvas scale when matching the width
};

class LayoutOnScreens : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// A portrait layout made for 720 x 1280: a full-screen panel, a top bar, a button inside the
// bar, a corner badge and a panel inset by offsets.
TEST_P(LayoutOnScreens, AnchoredRectanglesFollowTheScreen) {
    const ScreenCase screen = GetParam();
    SetScreen(screen.width, screen.height);
    GameObject& canvas = MakeCanvas();

    RectTransform& panel = MakeElement(canvas, {});
    panel.Stretch();
    RectTransform& bar = MakeElement(canvas, {0.0f, 100.0f}, {0.0f, -20.0f});
    // Stretched along the top: a width delta of 0 means the full width. With the pivot on its
    // upper edge, 20 below the top, the bar runs from h - 120 to h - 20.
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    // Centred in the bar, whose middle is at h - 70; 5 lower is h - 75, and half of 80 below that
    // is h - 115.
    RectTransform& button = MakeElement(bar.GetGameObject(), {200.0f, 80.0f}, {0.0f, -5.0f});
    RectTransform& badge = MakeElement(canvas, {50.0f, 50.0f}, {-10.0f, 10.0f});
    // Anchor and pivot share the lower right corner, so the right edge is at w - 10 and the left
    // one at w - 60.
    badge.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    badge.SetPivot({1.0f, 0.0f});
    RectTransform& inset = MakeElement(canvas, {});
    inset.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Offsets count from the anchored corners: 10 and 30 come off the width, 20 and 40 off the
    // height.
    inset.SetOffsetMin({10.0f, 20.0f});
    inset.SetOffsetMax({-30.0f, -40.0f});

    ui.UpdateLayout();
    // w and h are the screen in canvas units: 1080 x 2340 at scale 1.5 is 720 x 1560.
    const float s = screen.scale;
    const float w = screen.width / s;
    const float h = screen.height / s;
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f);
    ExpectRect(panel.CanvasRect(), {0, 0, w, h});
    ExpectRect(panel.ScreenRect(), {0, 0, screen.width, screen.height}, 1e-2f);
    ExpectRect(bar.CanvasRect(), {0, h - 120.0f, w, 100.0f});
    ExpectRect(button.CanvasRect(), {w / 2 - 100.0f, h - 115.0f, 200.0f, 80.0f});
    ExpectRect(button.ScreenRect(), {(w / 2 - 100.0f) * s, (h - 115.0f) * s, 200 * s, 80 * s},
               1e-2f);
    ExpectRect(badge.CanvasRect(), {w - 60.0f, 10.0f, 50.0f, 50.0f});
    ExpectRect(inset.CanvasRect(), {10.0f, 20.0f, w - 40.0f, h - 60.0f});
    // Setting the upper offset must not have shifted the lower one.
    EXPECT_NEAR(inset.OffsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(inset.OffsetMax().y, -40.0f, 1e-4f);
}

// Two widths, both with a 16:9 and a longer screen. As the width is matched, a longer screen adds
// to h and leaves the scale alone.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         ::testing::Values(ScreenCase{720, 1280, 1.0f},
                                           ScreenCase{1080, 1920, 1.5f},
                                           ScreenCase{720, 1560, 1.0f},
                                           ScreenCase{1080, 2340, 1.5f}));

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    // 1440 x 1280 is twice the reference width and once its height: halfway is 2^0.5 * 1^0.5 =
    // 1.414, where a plain average would give 1.5. A match of 7 acts as 1, and an empty screen
    // gives 1 and not 0, so that dividing by the scale still works.
    for (const Case& c :
         {Case{{1440, 1280}, 0.0f, 2.0f}, Case{{1440, 1280}, 1.0f, 1.0f},
          Case{{1440, 1280}, 0.5f, std::sqrt(2.0f)}, Case{{720, 2560}, 0.5f, std::sqrt(2.0f)},
          Case{{1440, 1280}, 7.0f, 1.0f}, Case{{0, 0}, 0.0f, 1.0f}}) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(UiTest, HeightMatchedCanvasKeepsReferenceHeight) {
    SetScreen(1200, 1600);  // a 3:4 tablet
    // Matched fully to the height: the scale is 1600 / 1280 = 1.25, so the width is 1200 / 1.25 =
    // 960.
    GameObject& canvas = MakeCanvas(0, 1.0f);
    RectTransform& panel = MakeElement(canvas, {});
    panel.Stretch();
    ui.UpdateLayout();
    ExpectRect(panel.CanvasRect(), {0, 0, 960.0f, 1280.0f});
}

TEST_F(UiTest, TransformMovesBecomeTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas();
    RectTransform& top = MakeElement(canvas, {100.0f, 100.0f}, {0.0f, -100.0f});
    // The anchor is on the top edge, so the pivot stands at 1280 - 100 = 1180.
    top.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ui.UpdateLayout();
    // The Transform sits on the pivot, in screen pixels on an overlay canvas.
    EXPECT_NEAR(top.GetTransform().Position().y, 1180.0f, 1e-3f);

    // A tween (or Instantiate at a position) moves the Transform; layout keeps that.
    top.GetTransform().SetPosition({360.0f, 1000.0f, 0.0f});
    ui.UpdateLayout();
    EXPECT_NEAR(top.GetTransform().Position().y, 1000.0f, 1e-3f);
    // Layout has turned the move into an offset from the anchor: 1000 - 1280 = -280.
    EXPECT_NEAR(top.AnchoredPosition().y, -280.0f, 1e-3f);

    // A taller screen keeps the element at its distance from the top edge.
    SetScreen(720, 1560);
    ui.UpdateLayout();
    // 1560 - 280 = 1280, and the 100 x 100 rectangle starts 50 below and 50 to the left of the
    // pivot.
    EXPECT_NEAR(top.GetTransform().Position().y, 1280.0f, 1e-3f);
    ExpectRect(top.ScreenRect(), {310.0f, 1230.0f, 100.0f, 100.0f});
}

TEST_F(UiTest, ElementPlacedBeforeFirstLayoutLandsThere) {
    GameObject& canvas = MakeCanvas();
    ui.UpdateLayout();
    GameObject& text = world.world.CreateGameObject("kill text", &canvas);
    RectTransform& rect = RectTransform::Of(text);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    text.GetTransform().SetPosition({200.0f, 300.0f, 0.0f});
    // The position was set before this element had been through a layout, so the pass has to take
    // it over and not overwrite it with the place its anchors give.
    ui.UpdateLayout();
    EXPECT_NEAR(text.GetTransform().Position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(text.GetTransform().Position().y, 300.0f, 1e-3f);
}

// Hidden elements are left out of the layout; shown again, they and their children are laid
// out at once, before the next layout pass, against what their parents have become.
TEST_F(UiTest, HiddenPanelShownAgainIsLaidOutAtOnce) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, {});
    panel.Stretch();
    RectTransform& corner = MakeElement(panel.GetGameObject(), {100.0f, 50.0f});
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetPivot({1.0f, 1.0f});
    ui.UpdateLayout();
    panel.GetGameObject().SetActive(false);
    SetScreen(720, 1560);
    ui.UpdateLayout();
    // No UpdateLayout follows, so activation itself must do the work. The corner's lower edge is
    // at 1560 - 50 = 1510; the height from before hiding would leave it at 1230.
    panel.GetGameObject().SetActive(true);
    ExpectRect(corner.CanvasRect(), {620.0f, 1510.0f, 100.0f, 50.0f});
    ExpectRect(corner.ScreenRect(), {620.0f, 1510.0f, 100.0f, 50.0f});
}

// Every active element below `object` has the rectangle and the Transform place that a layout
// from scratch gives it inside `rect` (its parent's rectangle).
void ExpectSettled(const GameObject& object, const Rect& rect) {
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& element = child->GetGameObject();
        // Hidden elements may hold outdated rectangles, so they are skipped together with their
        // children.
        if (!element.ActiveInHierarchy()) continue;
        const auto* own = element.GetComponent<RectTransform>();
        if (!own) {
            // Without a RectTransform the object has no rectangle of its own, and its children are
            // measured against the one passed down.
            ExpectSettled(element, rect);
            continue;
        }
        SCOPED_TRACE(element.GetName());
        glm::vec2 pivot{0.0f};
        // Computes the rectangle anew from the parent's and compares it with the stored one, so a
        // place that layout skipped by mistake shows up here. The comparison is exact: a partial
        // layout must arrive at the same numbers as a full one.
        EXPECT_EQ(own->ComputeRect(rect, &pivot), own->GetRect());
        EXPECT_EQ(glm::vec2(child->LocalPosition()), pivot);
        ExpectSettled(element, own->GetRect());
    }
}

// Rectangles and local positions of a tree in the order it is walked, so two snapshots compare
// element by element.
struct Snapshot {
    std::vector<Rect> rects;
    std::vector<glm::vec3> places;
    bool operator==(const Snapshot&) const = default;
};

// Unlike ExpectSettled this includes hidden elements, so a quiet pass must leave those alone too.
void Take(const GameObject& object, Snapshot& snapshot) {
    if (const auto* own = object.GetComponent<RectTransform>()) {
        snapshot.rects.push_back(own->GetRect());
        snapshot.places.push_back(object.GetTransform().LocalPosition());
    }
    for (const Transform* child : object.GetTransform().Children())
        Take(child->GetGameObject(), snapshot);
}

// Layout is redone only where something changed; whatever changed, deep in the tree or above
// it, the result is what a layout of everything gives, and a frame without changes keeps it.
TEST_F(UiTest, ChangesAnywhereAreLaidOutAndAQuietFrameKeepsEveryRect) {
    GameObject& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, {-40.0f, -40.0f}, {}, "panel");
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    RectTransform& group = MakeElement(panel.GetGameObject(), {0.0f, 0.0f}, {}, "group");
    group.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    // Has no RectTransform: leaf and twin are laid out against group's rectangle, and a change to
    // them has to be noticed across this gap.
    GameObject& plain = world.world.CreateGameObject("plain", &group.GetGameObject());
    RectTransform& leaf = MakeElement(plain, {-10.0f, 20.0f}, {5.0f, 0.0f}, "leaf");
    leaf.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    RectTransform& twin = MakeElement(plain, {10.0f, 10.0f}, {0.0f, -5.0f}, "twin");
    RectTransform& hidden = MakeElement(panel.GetGameObject(), {0.0f, 0.0f}, {}, "hidden");
    hidden.Stretch();
    RectTransform& inner = MakeElement(hidden.GetGameObject(), {30.0f, 30.0f}, {}, "inner");
    inner.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    RectTransform& other = MakeElement(canvas, {200.0f, 100.0f}, {0.0f, 300.0f}, "other");
    ui.UpdateLayout();
    // Hidden after one layout, so it holds a rectangle that the later cases make outdated.
    hidden.GetGameObject().SetActive(false);
    ui.UpdateLayout();

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on one another and depend on this order: the changes made while hidden come
    // before it is shown, and leaf gets its new parent before that parent moves.
    const Case cases[] = {
        {"a deep size",
         [&] {
             leaf.SetSizeDelta({-30.0f, 50.0f});
         }},
        {"anchors above it",
         [&] {
             group.SetAnchors({0.2f, 0.0f}, {0.8f, 0.6f});
         }},
        {"pivot above it",
         [&] {
             panel.SetPivot({0.0f, 0.0f});
         }},
        {"a tween moves it",
         [&] {
             leaf.GetTransform().SetLocalPosition({33.0f, -7.0f, 0.0f});
         }},
        {"it turns and grows",
         [&] {
             leaf.GetTransform().SetLocalScale(glm::vec3(2.0f));
             leaf.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
         }},
        {"two under one parent",
         [&] {
             leaf.SetSizeDelta({-20.0f, 30.0f});
             twin.SetPivot({0.0f, 1.0f});
         }},
        {"changes while hidden",
         [&] {
             inner.SetSizeDelta({60.0f, 10.0f});
             panel.SetSizeDelta({-100.0f, -60.0f});
         }},
        {"shown", [&] { hidden.GetGameObject().SetActive(true); }},
        // Marked under its old parent first: the new parents must hear of it too.
        {"resized, then a new parent",
         [&] {
             leaf.SetSizeDelta({-25.0f, 30.0f});
             leaf.GetGameObject().SetParent(&other.GetGameObject(), false);
         }},
        {"its new parent moves",
         [&] {
             other.SetAnchoredPosition({-50.0f, 100.0f});
         }},
        {"offsets",
         [&] {
             inner.SetOffsetMax({5.0f, 40.0f});
         }},
        {"another screen", [&] { SetScreen(1080.0f, 1920.0f); }},
    };
    // A reference to the component, so GetRect below gives the current root rectangle, also after
    // the screen changes.
    const RectTransform& root = *canvas.GetComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        ui.UpdateLayout();
        ExpectSettled(canvas, root.GetRect());
        Snapshot before;
        Take(canvas, before);
        // Nothing has changed since the last pass. A difference now would mean drift, such as
        // layout taking a Transform place it wrote itself for a move from outside.
        ui.UpdateLayout();
        Snapshot after;
        Take(canvas, after);
        EXPECT_EQ(before, after);
    }
}

TEST_F(UiTest, ScaleShrinksTheScreenRectAroundThePivot) {
    GameObject& canvas = MakeCanvas();
    RectTransform& pop = MakeElement(canvas, {200.0f, 100.0f});
    pop.GetTransform().SetLocalScale(glm::vec3(0.5f));
    ui.UpdateLayout();
    // The pivot is in the middle, at (360, 640); halved to 100 x 50, the rectangle starts at 360 -
    // 50 = 310 and 640 - 25 = 615.
    ExpectRect(pop.ScreenRect(), {310.0f, 615.0f, 100.0f, 50.0f});
}

}  // namespace
}  // namespace zr::test
