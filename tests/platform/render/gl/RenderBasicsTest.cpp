/*
 * Draws small scenes through the real renderer and compares pixels read back from the picture with
 * expected colours. The fixture places a camera five units before the origin, looking along +Z,
 * against a sky of one flat colour, so any pixel that no object covers is known in advance. Tests
 * add objects, call Draw, sample with At, then change something and draw again, which also shows
 * that nothing stale is kept between frames. They cover lighting, skinning, fog, blending, mesh
 * uploads and the UI.
 */
#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace zr::test {
namespace {

class RenderBasics : public RenderTest {
  protected:
    void SetUp() override {
        // The base fixture must be set up first, as the world and the renderer are used right
        // after.
        RenderTest::SetUp();
        GameObject& eye = t.world.CreateGameObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        eye.AddComponent<Camera>().fieldOfView = 60.0f;
        RenderSettings& look = RenderSettings::Of(t.world);
        look.fog = false;
        // All three sky colours are equal and the sun adds nothing, so the sky looks the same at
        // every pixel; fog is off so that it can't tint distances.
        look.skybox.topColor = look.skybox.horizonColor = look.skybox.groundColor = kSky;
        look.skybox.sunGlow = 0.0f;
        look.skybox.sunColor = Color::Black();
    }

    // Takes the mesh by value: a caller's named mesh is copied, so it stays intact for later
    // comparison.
    MeshRenderer& Thing(Mesh mesh, std::shared_ptr<Material> material, glm::vec3 at = {}) {
        GameObject& object = t.world.CreateGameObject("Thing");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                                 std::move(material));
    }

    // Unlit colours reach the screen without shading, so they can be compared directly.
    static std::shared_ptr<Material> Unlit(const Color& color) {
        auto material = Material::Create(color);
        material->unlit = true;
        return material;
    }

    static constexpr Color kSky{0.2f, 0.4f, 0.8f};
    static constexpr int kMid = kSize / 2;
};

TEST_F(RenderBasics, FrontFacesSurviveCullingAndLightShadesThem) {
    MeshRenderer& box = Thing(MeshBuilder::Box(), Unlit(Color(1, 0, 0)));
    Draw();
    ExpectNear(At(kMid, kMid), Color(1, 0, 0), 0.02f, "an unlit box facing the camera");
    ExpectNear(At(2, 2), kSky, 0.02f, "sky around it");

    // Lit: full light straight onto the face the camera sees, then only the ambient.
    box.SetMaterial(Material::Create(Color(1, 1, 1)));
    // On a white surface the parts add up: 0.2 ambient + 0.6 from the light head-on = 0.8.
    RenderSettings::Of(t.world).ambientLight = Color(0.2f, 0.2f, 0.2f);
    GameObject& sun = t.world.CreateGameObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.color = Color(0.6f, 0.6f, 0.6f);
    Draw();  // shining along +Z, onto the face turned to the camera
    ExpectNear(At(kMid, kMid), Color(0.8f, 0.8f, 0.8f), 0.02f, "lit face");
    // Half a turn about Y makes the light shine along -Z, onto the back of the box; the face in
    // view is left with the ambient 0.2.
    sun.GetTransform().SetEulerAngles({0, 180, 0});
    Draw();
    ExpectNear(At(kMid, kMid), Color(0.2f, 0.2f, 0.2f), 0.02f, "face turned from the light");
}

TEST_F(RenderBasics, SkinnedBodiesFollowTheirOwnBones) {
    // One mesh for two bodies: a red box on bone 0 and a green one on bone 1, each in its
    // bone's space; every body brings its own bones.
    Mesh mesh;
    mesh.Append(MeshBuilder::Box(glm::vec3(0.6f)), glm::mat4(1.0f), Color(1, 0, 0));
    // Remembers where the second box begins, so that the loop can hand just its vertices to bone
    // 1; the red ones stay on bone 0.
    const std::size_t firstGreen = mesh.vertices.size();
    mesh.Append(MeshBuilder::Box(glm::vec3(0.6f)), glm::mat4(1.0f), Color(0, 1, 0));
    for (std::size_t v = firstGreen; v < mesh.vertices.size(); ++v)
        mesh.vertices[v].bone = 1.0f;
    // Both bodies share this one mesh, so their poses can differ through their bones alone.
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    const auto body = [&](glm::vec3 first, glm::vec3 second) {
        GameObject& root = t.world.CreateGameObject("Body");
        GameObject& a = t.world.CreateGameObject("Bone0", &root);
        GameObject& b = t.world.CreateGameObject("Bone1", &a);
        // The positions are in world space and Bone1 is a child of Bone0, so the parent goes
        // first; moving it afterwards would drag the child along.
        a.GetTransform().SetPosition(first);
        b.GetTransform().SetPosition(second);
        return &root.AddComponent<SkinnedMeshRenderer>(
            shared, Unlit(Color::White()),
            std::vector<Ref<Transform>>{&a.GetTransform(), &b.GetTransform()}, 3.0f);
    };
    SkinnedMeshRenderer* upper = body({-1, 0.8f, 0}, {1, 0.8f, 0});
    body({-1, -0.8f, 0}, {1, -0.8f, 0});
    // Pixel rows count downwards, so the body at y = +0.8 appears at the smaller row.
    const int left = kMid - 22, right = kMid + 22, top = kMid - 18, bottom = kMid + 18;
    Draw();
    ExpectNear(At(left, top), Color(1, 0, 0), 0.02f, "upper body, bone 0");
    ExpectNear(At(right, top), Color(0, 1, 0), 0.02f, "upper body, bone 1");
    ExpectNear(At(left, bottom), Color(1, 0, 0), 0.02f, "lower body, bone 0");
    ExpectNear(At(right, bottom), Color(0, 1, 0), 0.02f, "lower body, bone 1");
    ExpectNear(At(kMid, top), kSky, 0.02f, "nothing between the bones");
    // One instance for each body, not one for each bone or box.
    EXPECT_EQ(render->Stats().instances, 2);

    // A bone moves: only its part of that body follows.
    upper->bones[1]->SetPosition({0, 0.8f, 0});
    Draw();
    ExpectNear(At(kMid, top), Color(0, 1, 0), 0.02f, "bone 1 moved to the middle");
    ExpectNear(At(right, top), kSky, 0.02f, "and is gone from the right");
    ExpectNear(At(right, bottom), Color(0, 1, 0), 0.02f, "the other body keeps its pose");

    // One look over the whole body: the mesh's colours are ignored.
    auto dead = Unlit(Color(0, 0, 1));
    // With vertex colours off, the material's blue is all that is left for both boxes.
    dead->vertexColors = false;
    upper->SetMaterial(dead);
    Draw();
    ExpectNear(At(left, top), Color(0, 0, 1), 0.02f, "bone 0 in the one look");
    ExpectNear(At(kMid, top), Color(0, 0, 1), 0.02f, "bone 1 in the one look");
    ExpectNear(At(left, bottom), Color(1, 0, 0), 0.02f, "the other body keeps its colours");
}

TEST_F(RenderBasics, FogHidesFarThingsAndTheSkyFillsTheRest) {
    RenderSettings& look = RenderSettings::Of(t.world);
    look.fogColor = Color(0.9f, 0.9f, 0.9f);
    look.fogStartDistance = 10.0f;
    look.fogEndDistance = 50.0f;
    // A box 40 deep centred at z = 95 has its near face at 75, which is 80 from the camera at -5.
    // That is past the fog's end at 50, so it must vanish entirely into the fog colour.
    Thing(MeshBuilder::Box(glm::vec3(40.0f)), Unlit(Color(0, 1, 0)), {0, 0, 95});
    Draw();
    ExpectNear(At(kMid, kMid), Color(0, 1, 0), 0.02f, "no fog");
    look.fog = true;
    Draw();
    ExpectNear(At(kMid, kMid), look.fogColor, 0.02f, "beyond the fog's end");
    look.fogEndDistance = 150.0f;  // the face is 80 away: (80 - 10) / 140 = half fogged
    Draw();
    // Half way between green and the fog colour is (0.45, 0.95, 0.45).
    ExpectNear(At(kMid, kMid), Lerp(Color(0, 1, 0), look.fogColor, 0.5f), 0.03f, "half way");
    // The sky: top colour above the horizon, horizon colour at it.
    look.skybox.topColor = Color(0, 0, 1);
    look.skybox.horizonColor = Color(1, 1, 1);
    look.skybox.topHeight = 0.3f;
    Draw();
    EXPECT_GT(At(kMid, 1).b - At(kMid, 1).r, 0.5f) << "blue at the top of the view";
    // The camera looks level, so the middle row lies on the horizon; column 2 is well to the side
    // of the box.
    ExpectNear(At(2, kMid), Color(1, 1, 1), 0.03f, "white at the horizon");
}

TEST_F(RenderBasics, HiddenSwappedBlendedAndEditedMeshesShowAtOnce) {
    Mesh quad = MeshBuilder::Box({2, 2, 0.1f});
    MeshRenderer& box = Thing(quad, Unlit(Color(1, 1, 0)));
    box.SetEnabled(false);
    Draw();
    ExpectNear(At(kMid, kMid), kSky, 0.02f, "disabled renderer");
    box.SetEnabled(true);
    box.SetMaterial(Unlit(Color(1, 1, 1, 0.5f)));
    Draw();
    // An alpha of 0.5 mixes white evenly with the sky: (0.6, 0.7, 0.9).
    ExpectNear(At(kMid, kMid), Lerp(kSky, Color(1, 1, 1), 0.5f), 0.03f, "half see-through");
    box.SetMaterial(Unlit(Color(1, 1, 1)));
    // A copy of its own, kept here so that its vertices can be changed after the first upload.
    auto edited = std::make_shared<Mesh>(quad);
    box.mesh = edited;
    Draw();
    for (Vertex& v : edited->vertices)
        v.color = glm::vec4(0, 0, 1, 1);
    // The renderer still holds the same mesh pointer, so the new version number is what tells it
    // to upload the vertices again.
    ++edited->version;
    Draw();
    ExpectNear(At(kMid, kMid), Color(0, 0, 1), 0.02f, "edited vertex colours re-uploaded");
    box.SetMaterial(Unlit(Color(1, 1, 1)));
    box.material->texture = Texture::Checker(4, 2, Color(1, 0, 0), Color(0, 1, 0));
    // A fresh box with unpainted vertices, so the blue from above plays no part in the checker's
    // colours.
    box.mesh = std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 0.1f}));
    Draw();
    bool red = false, green = false;
    // Scans a 40-pixel strip, wide enough to cross cells of both colours. The thresholds count
    // pure red or green and pass over blended pixels at cell borders.
    for (int x = kMid - 20; x < kMid + 20; ++x) {
        red |= At(x, kMid).r > 0.9f && At(x, kMid).g < 0.1f;
        green |= At(x, kMid).g > 0.9f && At(x, kMid).r < 0.1f;
    }
    EXPECT_TRUE(red && green) << "the checker texture shows both colours";
}

TEST_F(RenderBasics, MeshesReleasedAfterTheUploadKeepDrawingFromTheGpu) {
    Mesh kept = MeshBuilder::Box();
    Mesh released = MeshBuilder::Box();
    released.releaseAfterUpload = true;
    MeshRenderer& left = Thing(kept, Unlit(Color(1, 0, 0)), {-1.5f, 0, 0});
    MeshRenderer& right = Thing(released, Unlit(Color(0, 1, 0)), {1.5f, 0, 0});
    // Taken before drawing, from the box of the same shape that keeps its data, as the count the
    // released one must still report.
    const int triangles = kept.TriangleCount();
    // The first frame uploads both meshes; in the second the released one has no vertices left in
    // memory and can be drawn just from the GPU's copy.
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        ExpectNear(At(kMid - kSize / 4, kMid), Color(1, 0, 0), 0.02f, "the kept box");
        // At a distance of 5 and a 60° field of view, half the view spans 5 × tan 30° ≈ 2.89
        // units. A box at x = 1.5 is then about 0.52 of the way to the edge, close to a quarter of
        // the picture from the middle.
        ExpectNear(At(kMid + kSize / 4, kMid), Color(0, 1, 0), 0.02f, "the released box");
    }
    EXPECT_EQ(left.mesh->vertices.size(), kept.vertices.size()) << "an ordinary mesh keeps its own";
    EXPECT_TRUE(right.mesh->vertices.empty() && right.mesh->indices.empty()) << "freed once up";
    EXPECT_EQ(right.mesh->TriangleCount(), triangles) << "and still counts its triangles";
    // The bounds must outlive the vertices, since they can't be worked out again from an empty
    // mesh.
    EXPECT_GT(right.mesh->boundsRadius, 0.0f);
}

TEST_F(RenderBasics, UiImagesRoundTheirCornersFillAndTextDraws) {
    auto& ui = UISystem::Of(t.world);
    // Matches the picture's size, so that one canvas unit is one pixel and the 100-unit panel
    // covers kMid - 50 to kMid + 50.
    ui.screen.SetSize(kSize, kSize);
    GameObject& canvas = t.world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = t.world.CreateGameObject("Panel", &canvas);
    RectTransform::Of(panel).SetSizeDelta({100, 100});
    auto& image = panel.AddComponent<Image>();
    image.SetColor(Color(1, 0, 0));
    image.cornerRadius = 30.0f;
    Draw();
    const int lo = kMid - 50;
    ExpectNear(At(kMid, kMid), Color(1, 0, 0), 0.02f, "panel centre");
    // The corner's arc is centred 30 pixels in on both axes. This pixel is 28 away from that
    // centre each way, about 39.6 in all, so it is outside the radius of 30 and shows the sky.
    ExpectNear(At(lo + 2, lo + 2), kSky, 0.05f, "cut-off corner");
    ExpectNear(At(lo + 2, kMid), Color(1, 0, 0), 0.02f, "straight edge");

    image.cornerRadius = 0.0f;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    // Half of a 100-pixel panel is filled from the left, so the edge falls at kMid; the samples
    // sit 25 pixels to either side of it.
    image.SetFillAmount(0.5f);
    Draw();
    ExpectNear(At(kMid - 25, kMid), Color(1, 0, 0), 0.02f, "filled half");
    ExpectNear(At(kMid + 25, kMid), kSky, 0.02f, "empty half");

    // The label shares the panel's object, and the red image would otherwise fill the area behind
    // the letters.
    image.SetEnabled(false);
    auto& label = panel.AddComponent<Text>();
    label.SetText("HI");
    label.SetFontSize(60);
    label.alignment = TextAnchor::MiddleCenter;
    // The second frame draws from the atlas already on the GPU: its CPU pixels are gone.
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        // Counts nearly white pixels among the panel's 10,000. The sky's red of 0.2 keeps it well
        // below the threshold, and softened glyph edges mostly drop out as well.
        int white = 0;
        for (int y = lo; y < lo + 100; ++y) {
            for (int x = lo; x < lo + 100; ++x)
                white += At(x, y).r > 0.95f && At(x, y).g > 0.95f && At(x, y).b > 0.95f;
        }
        EXPECT_GT(white, 300) << "glyph pixels, frame " << frame;
        // Strokes only: an atlas read from the wrong channel fills each glyph's whole box.
        EXPECT_LT(white, 1400) << "glyph boxes filled, frame " << frame;
    }
    const Texture& atlas = *label.GetFontAsset().Atlas();
    EXPECT_TRUE(atlas.Pixels().empty()) << "the atlas is freed once uploaded";
    // The size stays known after the pixels are freed.
    EXPECT_GT(atlas.Width() * atlas.Height(), 0);
    EXPECT_EQ(atlas.GetPixel(1, 1).a, 0.0f) << "a freed texture reads as clear";
}

}  // namespace
}  // namespace zr::test
