/*
 * Builds the UI of a small world into a DrawList and checks what would be drawn, without a GPU.
 * The fixture makes canvases and elements, and Build clears and refills the shared list for a 720
 * by 1280 screen. Each visible element gets a colour of its own where order matters, so walking
 * the indices shows the painter's order. Further checks cover how quads are grouped into batches,
 * how the kept canvas order follows changes, and which elements must leave no geometry behind.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/window/UiDrawListBuilder.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

class UiDrawListTest : public ::testing::Test {
  protected:
    // The same size as Build passes to the builder, so layout and drawing agree on the screen.
    UiDrawListTest() { ui.screen.SetSize(720, 1280); }

    // A world-space canvas gets no scaler, since its size is in world units rather than screen
    // pixels.
    GameObject& MakeCanvas(int sortingOrder, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        GameObject& object = t.world.CreateGameObject("canvas");
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.renderMode = mode;
        if (mode == RenderMode::ScreenSpaceOverlay) object.AddComponent<CanvasScaler>();
        return object;
    }

    GameObject& MakeElement(GameObject& parent, glm::vec2 size, glm::vec2 position = {}) {
        GameObject& object = t.world.CreateGameObject("element", &parent);
        RectTransform& rect = RectTransform::Of(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    Image& MakeImage(GameObject& parent, const Color& color, glm::vec2 size = {100, 50}) {
        auto& image = MakeElement(parent, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    DrawList& Build() {
        // The list is reused between builds; without clearing it, indices of an earlier build
        // would be counted again.
        list.Clear();
        builder.Build(t.world, {720, 1280}, list);
        return list;
    }

    // The colours met walking the index stream, runs collapsed: the painter's order.
    std::vector<glm::vec4> ColourOrder() const {
        // Just neighbouring repeats are merged, so a colour that returns later shows up twice. The
        // four outline copies of a label count as one entry, as do two adjacent elements of equal
        // colour.
        std::vector<glm::vec4> order;
        for (std::uint32_t index : list.uiIndices) {
            const glm::vec4 c = list.uiVertices[index].color;
            if (order.empty() || order.back() != c) order.push_back(c);
        }
        return order;
    }

    // Members are initialised in the order of declaration: the world has to come before the
    // UISystem, which is created inside it.
    test::TestWorld t;
    UISystem& ui = t.world.AddSystem<UISystem>(t.world);
    UiDrawListBuilder builder;
    DrawList list;
};

// All different, so that ColourOrder can tell which element an index belongs to.
const Color kBack(0.1f, 0.2f, 0.3f);
const Color kLabel(1.0f, 1.0f, 1.0f);
const Color kOutline(0.0f, 0.0f, 0.0f, 1.0f);
const Color kShadow(0.3f, 0.0f, 0.0f, 1.0f);
const Color kFill(0.2f, 0.9f, 0.9f);
const Color kTop(0.9f, 0.5f, 0.1f);
const Color kWorld(0.4f, 0.4f, 0.1f);

TEST_F(UiDrawListTest, DrawsCanvasesAndElementsInPainterOrder) {
    GameObject& cameraObject = t.world.CreateGameObject("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
    GameObject& top = MakeCanvas(5);  // made first, drawn last: higher sorting order
    MakeImage(top, kTop);
    GameObject& hud = MakeCanvas(0);
    Image& back = MakeImage(hud, kBack, {400, 120});
    back.cornerRadius = 12.0f;
    GameObject& labelObject = MakeElement(hud, {400, 120});
    auto& label = labelObject.AddComponent<Text>();
    label.SetText("GO");
    label.SetFontSize(40);
    label.SetColor(kLabel);
    // Outline and shadow are drawn beneath the text they decorate: the expected order is outline,
    // shadow, label.
    auto& outline = labelObject.AddComponent<Outline>();
    outline.effectColor = kOutline;
    auto& shadow = labelObject.AddComponent<Shadow>();
    shadow.effectColor = kShadow;
    Image& fill = MakeImage(hud, kFill);
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.SetFillAmount(0.3f);
    // Shares sorting order 0 with the hud and is made after it, yet is expected first: world
    // canvases are drawn before overlay ones.
    GameObject& floating = MakeCanvas(0, RenderMode::WorldSpace);
    RectTransform::Of(floating).SetSizeDelta({2, 2});
    MakeImage(floating, kWorld, {1, 1});

    Build();
    const std::vector<glm::vec4> expected = {kWorld.ToVec4(),  kBack.ToVec4(),  kOutline.ToVec4(),
                                             kShadow.ToVec4(), kLabel.ToVec4(), kFill.ToVec4(),
                                             kTop.ToVec4()};
    EXPECT_EQ(ColourOrder(), expected);

    // The world canvas hides behind the scene; every overlay quad shares one batch.
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_TRUE(list.ui[0].depthTest);
    EXPECT_FALSE(list.ui[1].depthTest);
    ASSERT_TRUE(list.ui[1].atlas);
    // The atlas goes up as the font's own one-byte coverage, not as four bytes a pixel, and
    // is the font's texture itself rather than a copy of it.
    EXPECT_EQ(list.ui[1].atlas, label.GetFontAsset().Atlas());
    const Texture& atlas = *list.ui[1].atlas;
    EXPECT_EQ(atlas.Format(), TextureFormat::R8);
    // One byte a pixel makes the byte count exactly width × height.
    EXPECT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Width()) * atlas.Height());
    // The batches lie end to end in the index stream: the second starts where the first stops, and
    // together they use up every index.
    EXPECT_EQ(list.ui[1].firstIndex, list.ui[0].indexCount);
    EXPECT_EQ(list.ui[0].indexCount + list.ui[1].indexCount,
              static_cast<int>(list.uiIndices.size()));

    // Four outline copies, one shadow copy and the text: six glyph runs of two glyphs.
    int glyphVertices = 0;
    for (const UiVertex& v : list.uiVertices) {
        // Plain quads carry a zero here and have no glyph coordinates to check.
        if (v.fromAtlas < 0.5f) continue;
        ++glyphVertices;
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    // Six runs × the two letters of "GO" × four corners = 48 vertices.
    EXPECT_EQ(glyphVertices, 6 * 2 * 4);
    // The rounded background carries its size and radius; overlay positions are pixels.
    for (const UiVertex& v : list.uiVertices) {
        if (v.color != kBack.ToVec4()) continue;
        EXPECT_EQ(v.rectSize, glm::vec2(400, 120));
        EXPECT_FLOAT_EQ(v.cornerRadius, 12.0f);
        // The 400 by 120 panel is centred on (360, 640), so its corners lie at x = 160 or 560 and
        // y = 580 or 700.
        EXPECT_NEAR(std::abs(v.position.x - 360.0f), 200.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.position.y - 640.0f), 60.0f, 1e-3f);
    }
}

// The canvas order is kept between frames; every change that moves it must show at once.
TEST_F(UiDrawListTest, CanvasOrderFollowsSiblingsSortingOrderAndEnabling) {
    GameObject& a = MakeCanvas(0);
    GameObject& b = MakeCanvas(0);
    GameObject& c = MakeCanvas(0);
    // Asks the system anew on each call, so that a stale cached order would show.
    const auto order = [&] {
        std::vector<GameObject*> objects;
        for (Canvas* canvas : ui.Canvases())
            objects.push_back(&canvas->GetGameObject());
        return objects;
    };
    using Order = std::vector<GameObject*>;
    EXPECT_EQ(order(), (Order{&a, &b, &c}));
    // Among equal sorting orders the sibling order decides, so moving c to the front puts it
    // first.
    c.SetSiblingIndex(0);
    EXPECT_EQ(order(), (Order{&c, &a, &b}));
    // A plain field write with no call to tell the system; the next query must still notice it and
    // put a last.
    a.GetComponent<Canvas>()->sortingOrder = 3;
    EXPECT_EQ(order(), (Order{&c, &b, &a}));
    b.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(order(), (Order{&c, &a}));
    b.GetComponent<Canvas>()->SetEnabled(true);
    c.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;  // world ones come first
    EXPECT_EQ(order(), (Order{&c, &b, &a}));
    // As a root, its order of -1 would place it before b; as a child of b it must not be listed at
    // all.
    GameObject& nested = MakeCanvas(-1);
    nested.SetParent(&b);  // part of b now, no longer a root
    EXPECT_EQ(order(), (Order{&c, &b, &a}));
    // A destroyed canvas has to leave the kept order at once, or the list would hold a dangling
    // pointer.
    t.world.DestroyImmediate(a);
    EXPECT_EQ(order(), (Order{&c, &b}));
}

TEST_F(UiDrawListTest, SpritesSplitBatchesAndHiddenThingsDrawNothing) {
    // Images refer to a sprite by name, so the texture has to be registered under that name before
    // the build.
    RenderRegistry::Of(t.world).textures.Register(
        "coin", Texture::Checker(8, 2, Color::White(), Color::Black()));
    GameObject& hud = MakeCanvas(0);
    MakeImage(hud, kBack);
    MakeImage(hud, kFill).sprite = "coin";
    MakeImage(hud, kTop);
    Image& empty = MakeImage(hud, kTop);
    // From here on come four ways to be invisible: a fill of zero, an inactive object, a disabled
    // component and an alpha of zero.
    empty.type = ImageType::Filled;
    empty.SetFillAmount(0.0f);
    MakeImage(hud, kTop).GetGameObject().SetActive(false);
    MakeImage(hud, kTop).SetEnabled(false);
    MakeImage(hud, kTop.WithAlpha(0.0f));
    Build();
    // The two plain images can't share a batch although their state is equal: the coin lies
    // between them, and joining them would change what covers what.
    ASSERT_EQ(list.ui.size(), 3u);  // plain | coin | plain
    EXPECT_FALSE(list.ui[0].texture);
    EXPECT_EQ(list.ui[1].texture, RenderRegistry::Of(t.world).textures.Find("coin"));
    EXPECT_FALSE(list.ui[2].texture);
    // Three quads of two triangles each, 18 indices in all, so none of the four hidden images
    // added any.
    EXPECT_EQ(list.uiIndices.size(), 3u * 6u);
}

}  // namespace
}  // namespace zr
