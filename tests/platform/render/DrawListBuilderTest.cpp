/*
 * Checks what DrawListBuilder makes of a scene: which renderers are drawn, how they are grouped
 * into batches, and which colours, bones, shadows, light and sprite vertices come with them. The
 * fixture holds a world with one camera, a builder and one DrawList; a test adds objects, calls
 * Build and reads the list. Batches don't hold their instances but name a range in list.instances,
 * so checks go from a batch to its range. Build refills the same list, so a result has to be read
 * before the next Build. The last test leaves the builder out and checks how Camera::Main picks a
 * camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Builder and list live as long as the test, so a second Build also shows that nothing of the
// previous frame is left over.
class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() {
        GameObject& eye = t.world.CreateGameObject("Camera");
        // Distances and heights in the tests rest on this position. With no rotation set, the
        // camera looks along +z.
        eye.GetTransform().SetPosition({0, 2, -10});
        camera = &eye.AddComponent<Camera>();
    }

    // Hands back the renderer so that a test can disable it, swap its material or reach its
    // GameObject to destroy it.
    MeshRenderer& Add(const glm::vec3& at, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material) {
        GameObject& object = t.world.CreateGameObject("Thing");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // Returns the member itself, not a copy: what some tests call drawn and others list is the
    // same object.
    DrawList& Build() {
        builder.Build(t.world, *camera, {720, 1280}, list);
        return list;
    }

    // glm stores matrices by column, and column 3 of an affine matrix is its translation.
    static glm::vec3 Position(const InstanceData& instance) { return glm::vec3(instance.model[3]); }

    test::TestWorld t;
    Camera* camera = nullptr;
    DrawListBuilder builder;
    DrawList list;
    // One mesh object per shape for the whole test. Two calls of Box() would give equal but
    // separate meshes, and those get a batch each.
    std::shared_ptr<const Mesh> cube = std::make_shared<Mesh>(MeshBuilder::Box());
    std::shared_ptr<const Mesh> ball = std::make_shared<Mesh>(MeshBuilder::Sphere());
};

TEST_F(DrawListTest, CrowdIsBatchedByMeshWithEachInstanceItsOwnColour) {
    camera->GetTransform().SetPosition({0, 5, -60});  // far enough back to see them all
    std::vector<std::shared_ptr<Material>> skins;
    // Blue stays at 0.3 in all nine skins, so none of them equals the pure white of the glowing
    // material. The check on emission below relies on that to recognise a glowing ball by its
    // colour.
    for (int i = 0; i < 9; ++i)
        skins.push_back(Material::Create(Color(0.1f * static_cast<float>(i), 0.8f, 0.3f)));
    auto glowing = Material::Create(Color::White());
    glowing->emission = Color(0.5f, 0.2f, 0.0f);
    std::map<std::pair<int, int>, glm::vec4> expected;  // x, z -> colour of the body
    for (int i = 0; i < 300; ++i) {
        // x runs from -10 to 9 and z from 5 to 19, and each i has a cell of its own: i = 47 gives
        // x = -3, z = 7. That makes {x, z} a unique key for expected.
        const int x = i % 20 - 10;
        const int z = 5 + i / 20;
        const auto& skin = skins[static_cast<std::size_t>(i) % skins.size()];
        Add({x, 0, z}, cube, skin);
        // Odd i takes the skin and even i the glowing material, so the balls mix materials and
        // still have to end up in one batch.
        Add({x, 1, z}, ball, i % 2 ? skin : glowing);
        expected[{x, z}] = skin->color.ToVec4();
    }
    const DrawList& drawn = Build();
    ASSERT_EQ(drawn.opaque.size(), 2u);  // one per mesh: colours travel with the instances
    // 600 renderers go in, so drawing each on its own would break this bound.
    EXPECT_LE(drawn.DrawCallCount(), 200);
    int total = 0;
    for (const MeshBatch& batch : drawn.opaque) {
        total += batch.instanceCount;
        for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            const InstanceData& instance = drawn.instances[static_cast<std::size_t>(i)];
            const glm::vec3 p = Position(instance);
            if (batch.mesh == cube) {
                // Truncating to int finds the right cell only because the objects stand on whole
                // coordinates.
                EXPECT_EQ(instance.color,
                          (expected[{static_cast<int>(p.x), static_cast<int>(p.z)}]));
            }
            if (batch.mesh == ball && instance.color == glm::vec4(1.0f)) {
                EXPECT_FLOAT_EQ(instance.emission.r, 0.5f);
            }
        }
    }
    // 300 cubes and 300 balls; a renderer lost or listed twice would change the sum.
    EXPECT_EQ(total, 600);
    EXPECT_EQ(drawn.culledRenderers, 0);
}

// More looks in a frame than the builder has room for up front, then a new set of meshes (as a
// level load brings): every mesh still gets its own batch holding exactly its instances.
TEST_F(DrawListTest, EveryMeshKeepsItsOwnBatchPastTheRoomTakenUpFront) {
    // The grid below spans x from -15 to 14 and z from 0 to 23. It has to be in view as a whole,
    // or culling would change the counts.
    camera->GetTransform().SetPosition({0, 5, -80});
    auto grey = Material::Create(Color::White());
    // Builder and list are kept between the rounds, so the second starts with whatever the first
    // left in them. 700 meshes give 1050 instances, 300 give 450.
    for (const int meshes : {700, 300}) {
        std::vector<GameObject*> made;
        std::map<const Mesh*, int> expected;  // mesh -> instances
        for (int i = 0; i < meshes; ++i) {
            // Equal contents each time but a new mesh object, and so a batch of its own.
            auto mesh = std::make_shared<Mesh>(MeshBuilder::Box());
            // Even i adds one instance and odd i two, so instances put in the wrong batch can show
            // up as a wrong count.
            for (int copy = 0; copy <= i % 2; ++copy) {
                made.push_back(&Add({i % 30 - 15, copy, i / 30}, mesh, grey).GetGameObject());
                ++expected[mesh.get()];
            }
        }
        const DrawList& drawn = Build();
        ASSERT_EQ(drawn.opaque.size(), expected.size());
        for (const MeshBatch& batch : drawn.opaque)
            EXPECT_EQ(batch.instanceCount, expected[batch.mesh.get()]);
        // Empties the scene, so that the next round finds only its own meshes.
        for (GameObject* object : made)
            t.world.DestroyImmediate(*object);
    }
}

TEST_F(DrawListTest, DisabledInactiveAndOffscreenRenderersAreNotDrawn) {
    auto red = Material::Create(Color::Red());
    MeshRenderer& shown = Add({0, 0, 5}, cube, red);
    MeshRenderer& disabled = Add({1, 0, 5}, cube, red);
    MeshRenderer& inactive = Add({2, 0, 5}, cube, red);
    Add({0, 0, -30}, cube, red);  // behind the camera
    disabled.SetEnabled(false);
    inactive.GetGameObject().SetActive(false);
    // Builds anew on each call, so the number reflects the switches as they are at that moment,
    // and list is left filled for the check that follows.
    const auto count = [&] {
        int n = 0;
        for (const MeshBatch& b : Build().opaque)
            n += b.instanceCount;
        return n;
    };
    EXPECT_EQ(count(), 1);
    // Only the cube behind the camera counts as culled; the disabled and the inactive one don't
    // add to this number.
    EXPECT_EQ(list.culledRenderers, 1);
    disabled.SetEnabled(true);
    inactive.GetGameObject().SetActive(true);
    EXPECT_EQ(count(), 3);
    t.world.DestroyImmediate(shown.GetGameObject());
    EXPECT_EQ(count(), 2);
}

TEST_F(DrawListTest, FarRenderersDrawTheirSimplerStandIns) {
    // The camera sits at z = -10 looking along +z: an object at z is (z + 10) away.
    auto detailed = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 12, 8));
    // Each entry is a distance and the mesh drawn from there on: the detailed sphere up to 20,
    // ball from 20 to 50, nothing beyond.
    detailed->fartherDetail = {{20.0f, ball}, {50.0f, nullptr}};
    auto grey = Material::Create(Color(0.5f, 0.5f, 0.5f));
    struct Case {
        float distance;
        const Mesh* drawn;  // null: not drawn at all
    };
    // The distances lie half a unit to either side of each limit, so what happens at exactly 20 or
    // 50 is not pinned down.
    const Case cases[] = {{5.0f, detailed.get()}, {19.5f, detailed.get()}, {20.5f, ball.get()},
                          {49.5f, ball.get()},    {50.5f, nullptr},        {300.0f, nullptr}};
    for (const Case& c : cases) {
        // y = 2 is the camera's height, which leaves z as the only difference: a distance of 20.5
        // puts the object at z = 10.5.
        GameObject& object = Add({0, 2, c.distance - 10.0f}, detailed, grey).GetGameObject();
        const DrawList& drawn = Build();
        const Mesh* mesh = drawn.opaque.empty() ? nullptr : drawn.opaque[0].mesh.get();
        EXPECT_EQ(mesh, c.drawn) << "at " << c.distance;
        EXPECT_EQ(drawn.culledRenderers, 0) << "at " << c.distance;  // hidden by distance only
        // Otherwise the next case would find this object in its list too.
        t.world.DestroyImmediate(object);
    }
    // Stand-ins batch with the plain renderers of the same mesh.
    Add({0, 2, 20}, detailed, grey);
    // Both objects are about 30 away, where detailed gives way to ball.
    Add({1, 2, 20}, ball, grey);
    ASSERT_EQ(Build().opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instanceCount, 2);
}

// Being past the fog's end is not enough to skip an object. It must also be seen against fogged
// floor, which has the same colour there; against the sky, or with no floor drawn behind it, its
// outline would show.
TEST_F(DrawListTest, WhatTheFogHidesAgainstTheFloorIsNotDrawn) {
    // The camera sits at z = -10, 2 above the floor, looking along +z; the fog ends 50 ahead.
    RenderSettings& look = RenderSettings::Of(t.world);
    look.fogStartDistance = 10.0f;
    look.fogEndDistance = 50.0f;
    auto grey = Material::Create(Color(0.5f, 0.5f, 0.5f));
    struct Case {
        const char* what;
        glm::vec3 at;  // a unit cube (bounds radius 0.87) with a blob shadow under it
        bool fog;
        float floorHalfSize;
        bool drawn;
        bool shadowDrawn;  // the shadow lies lower, on the floor
    };
    // The cube's bounds end at 0.5 + 0.87 = 1.37, below the eye at 2; with y = 1.5 they reach
    // 2.37. At z = 40 the centre is 50 away but the near side only 49.1, so it stays. At z = 600 a
    // sight line over the top falls 0.63 in 610 and meets the floor about 1940 away, while one
    // over the low shadow meets it near 620. At z = 900 the latter becomes about 925, so the
    // results need a far plane between 620 and 925.
    const Case cases[] = {
        {"past the fog, below the eye line", {0, 0.5f, 100}, true, 2000, false, false},
        {"partly inside the fog's end", {0, 0.5f, 40}, true, 2000, true, true},
        {"reaching above the eye line, against the sky", {0, 1.5f, 100}, true, 2000, true, false},
        {"so far that the floor behind it is past the far plane",
         {0, 0.5f, 600},
         true,
         2000,
         true,
         false},
        {"so far that the floor behind its shadow is too", {0, 0.5f, 900}, true, 2000, true, true},
        {"past the floor's edge", {0, 0.5f, 100}, true, 80, true, true},
        {"no floor", {0, 0.5f, 100}, true, 0, true, true},
        {"no fog", {0, 0.5f, 100}, false, 2000, true, true},
    };
    for (const Case& c : cases) {
        look.fog = c.fog;
        // One number sets both axes. A half size of 80 ends short of the cube at z = 100, and 0
        // means there is no floor.
        look.floorHalfSize = glm::vec2(c.floorHalfSize);
        MeshRenderer& thing = Add(c.at, cube, grey);
        // The shadow sits on the same object but is judged by itself: in two of the cases the cube
        // is drawn and its shadow is not.
        thing.GetGameObject().AddComponent<BlobShadow>().size = {1.0f, 1.0f};
        const DrawList& drawn = Build();
        EXPECT_EQ(drawn.opaque.size(), c.drawn ? 1u : 0u) << c.what;
        EXPECT_EQ(drawn.shadows.size(), c.shadowDrawn ? 1u : 0u) << c.what;
        t.world.DestroyImmediate(thing.GetGameObject());
    }
    // A mesh's stand-in for the fog takes over where all of it is past the fog's end.
    auto pine = std::make_shared<Mesh>(MeshBuilder::Cone());
    pine->inFog = ball;
    look.fog = true;
    look.floorHalfSize = glm::vec2(2000.0f);
    // At y = 2 the cone reaches above the eye line, so it is drawn at each of these distances and
    // only the mesh changes: 110 away gives ball, 49 and 30 keep the cone.
    const std::pair<glm::vec3, const Mesh*> inFog[] = {
        {{0, 2, 100}, ball.get()}, {{0, 2, 39}, pine.get()}, {{0, 2, 20}, pine.get()}};
    for (const auto& [at, mesh] : inFog) {
        MeshRenderer& thing = Add(at, pine, grey);
        ASSERT_EQ(Build().opaque.size(), 1u);
        EXPECT_EQ(list.opaque[0].mesh.get(), mesh) << "at " << at.z;
        t.world.DestroyImmediate(thing.GetGameObject());
    }
}

TEST_F(DrawListTest, SkinnedBodiesBringTheirBonesAndCullAroundTheFirst) {
    auto grey = Material::Create(Color(0.5f, 0.5f, 0.5f));
    // Only the hips are placed while the root stays at the origin, in view of the camera. Culling
    // around the root instead of the first bone would therefore keep the body that should be
    // culled.
    const auto body = [&](glm::vec3 at, float reach) -> SkinnedMeshRenderer& {
        GameObject& root = t.world.CreateGameObject("Body");
        GameObject& hips = t.world.CreateGameObject("Hips", &root);
        GameObject& hand = t.world.CreateGameObject("Hand", &hips);
        hips.GetTransform().SetPosition(at);
        hand.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        // The order matters: the first bone is the centre for culling, and reach is the radius
        // around it.
        std::vector<Ref<Transform>> bones{&hips.GetTransform(), &hand.GetTransform()};
        return root.AddComponent<SkinnedMeshRenderer>(cube, grey, std::move(bones), reach);
    };
    body({0, 0, 5}, 1.0f);
    body({3, 0, 8}, 1.0f);
    body({0, 0, -12}, 1.0f);   // behind the camera
    body({0, 0, -12}, 30.0f);  // behind, but it reaches into the view
    SkinnedMeshRenderer& gone = body({1, 0, 5}, 1.0f);
    // The renderer sits on the root and outlives its bones. It must drop out of the frame, and it
    // isn't counted as culled either, as the count of 1 below shows.
    t.world.DestroyImmediate(gone.bones[0]->GetGameObject());  // its hand goes with it

    const DrawList& drawn = Build();
    ASSERT_EQ(drawn.opaque.size(), 1u);
    const MeshBatch& batch = drawn.opaque[0];
    EXPECT_TRUE(batch.skinned);
    // The bodies at z = 5 and z = 8, and the one at z = -12 with the reach of 30.
    EXPECT_EQ(batch.instanceCount, 3);
    EXPECT_EQ(drawn.culledRenderers, 1);
    // The bone array is filled up to whole rows of the bone texture, so its size may exceed what
    // the bones need.
    EXPECT_EQ(drawn.bones.size() % DrawList::kBoneTextureWidth, 0u);
    std::vector<glm::vec3> hips;
    for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
        // For a skinned instance emission.w carries the index of the body's first bone. A bone
        // takes three vec4s, so bone 2 starts at element 6, and the two bones of a body end at
        // first + 5.
        const auto first = static_cast<std::size_t>(drawn.instances[i].emission.w) * 3;
        ASSERT_LT(first + 5, drawn.bones.size());
        // Rows of the 3x4 matrix: the translation is in each row's w; the hand 2 ahead.
        const glm::vec3 hip(drawn.bones[first].w, drawn.bones[first + 1].w,
                            drawn.bones[first + 2].w);
        const glm::vec3 hand(drawn.bones[first + 3].w, drawn.bones[first + 4].w,
                             drawn.bones[first + 5].w);
        EXPECT_EQ(hand - hip, glm::vec3(0, 0, 2));
        hips.push_back(hip);
    }
    // The order inside the batch is not under test, so the hips are sorted by z, which differs for
    // each body.
    std::sort(hips.begin(), hips.end(), [](glm::vec3 a, glm::vec3 b) { return a.z < b.z; });
    EXPECT_EQ(hips, (std::vector<glm::vec3>{{0, 0, -12}, {0, 0, 5}, {3, 0, 8}}));
}

TEST_F(DrawListTest, MaterialSwapChangesTheLookAndTheBlendPhase) {
    MeshRenderer& zombie = Add({0, 0, 5}, cube, Material::Create(Color::Hex(0x8FBF6A)));
    Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    // The mesh stays the same, so only the instance colour can tell that the new material has
    // arrived.
    zombie.SetMaterial(Material::Create(Color(0.5f, 0.5f, 0.5f)));
    Build();
    EXPECT_EQ(list.instances[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Alpha below 1 is the only change here, and it alone moves the renderer from the opaque to
    // the transparent list.
    zombie.SetMaterial(Material::Create(Color(0.5f, 0.5f, 0.5f, 0.4f)));  // fading out
    Build();
    EXPECT_TRUE(list.opaque.empty());
    ASSERT_EQ(list.transparent.size(), 1u);
    // Without a material the renderer is left out of both lists.
    zombie.SetMaterial(nullptr);
    Build();
    EXPECT_TRUE(list.opaque.empty() && list.transparent.empty());
}

// Blending depends on the drawing order, so equal meshes may share a batch only if they are
// neighbours in depth. Joining the cube at 20 with those at 10 and 5 would put it on the wrong
// side of the ball at 15.
TEST_F(DrawListTest, TransparentIsSortedFarToNearAndNeighboursShareBatches) {
    auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    Add({0, 0, 5}, cube, glass);
    Add({0, 0, 20}, cube, glass);
    Add({0, 0, 10}, cube, glass);
    Add({0, 0, 15}, ball, glass);
    Build();
    ASSERT_EQ(list.transparent.size(), 3u);  // cube 20 | ball 15 | cubes 10 and 5
    EXPECT_EQ(list.transparent[0].mesh, cube);
    EXPECT_EQ(list.transparent[1].mesh, ball);
    EXPECT_EQ(list.transparent[2].instanceCount, 2);
    std::vector<float> depths;
    for (const MeshBatch& b : list.transparent) {
        // Batches, and the instances in each, are walked in drawing order; z can stand for depth
        // because the camera looks along +z.
        for (int i = 0; i < b.instanceCount; ++i)
            depths.push_back(
                Position(list.instances[static_cast<std::size_t>(b.firstInstance + i)]).z);
    }
    EXPECT_EQ(depths, (std::vector<float>{20, 15, 10, 5}));
}

TEST_F(DrawListTest, BlobShadowsLieOnTheGroundAndFadeWithHeight) {
    const auto shadowAt = [&](float height) {
        GameObject& object = t.world.CreateGameObject("Jumper");
        object.GetTransform().SetPosition({0, height, 5});
        auto& shadow = object.AddComponent<BlobShadow>();
        // The two sizes become the lengths of the model matrix's x and z columns, and as they
        // differ, swapped axes would be noticed.
        shadow.size = {2.0f, 3.0f};
        shadow.opacity = 0.5f;
        shadow.fadeHeight = 4.0f;
        return &object;
    };
    GameObject* low = shadowAt(0.0f);
    Build();
    ASSERT_EQ(list.shadows.size(), 1u);
    // Refers into list.instances and is good only until the next Build, hence the fresh lookup
    // further down.
    const InstanceData& flat =
        list.instances[static_cast<std::size_t>(list.shadows[0].firstInstance)];
    // The object stands at exactly 0, yet its shadow lies slightly above the ground.
    EXPECT_NEAR(Position(flat).y, 0.03f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(flat.model[0])), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(flat.model[2])), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(flat.color.a, 0.5f);
    // The expected alpha fits a linear fade: 0.5 * (1 - 2 / 4) = 0.25. At height 5, beyond
    // fadeHeight, no shadow is listed at all.
    low->GetTransform().SetPosition({0, 2, 5});
    Build();
    EXPECT_NEAR(list.instances[static_cast<std::size_t>(list.shadows[0].firstInstance)].color.a,
                0.25f, 1e-4f);
    low->GetTransform().SetPosition({0, 5, 5});
    Build();
    EXPECT_TRUE(list.shadows.empty());
}

TEST_F(DrawListTest, LightAndSettingsReachTheList) {
    GameObject& sun = t.world.CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    auto& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.5f, 0.25f);
    light.intensity = 2.0f;
    RenderSettings::Of(t.world).fogEndDistance = 77.0f;
    Build();
    EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-4f);
    // Colour times intensity: (1, 0.5, 0.25) * 2.
    EXPECT_EQ(list.lightColor, glm::vec3(2.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(list.settings.fogEndDistance, 77.0f);
    EXPECT_NEAR(list.settings.skybox.sunDirection.y, 1.0f, 1e-4f);  // opposite the light
    // With no enabled light the colour must become zero, not keep the value of the previous frame.
    light.SetEnabled(false);
    Build();
    EXPECT_EQ(list.lightColor, glm::vec3(0.0f));
}

TEST_F(DrawListTest, ParticlesFaceTheCameraAndTrailsBecomeRibbons) {
    GameObject& emitter = t.world.CreateGameObject("Sparks");
    emitter.GetTransform().SetPosition({0, 2, 10});
    auto& effect = emitter.AddComponent<ParticleEffect>();
    // Particles that stand still and measure exactly 1 give quads whose size is known in advance.
    effect.startSpeed = {0.0f, 0.0f};
    effect.startSize = {1.0f, 1.0f};
    effect.additive = true;
    effect.Emit(5);

    GameObject& runner = t.world.CreateGameObject("Runner");
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.startWidth = 1.0f;
    trail.endWidth = 1.0f;
    trail.minVertexDistance = 0.5f;
    // The positions are 1 apart, twice minVertexDistance, so each move is long enough to leave a
    // point in the trail.
    for (int i = 0; i < 4; ++i) {
        runner.GetTransform().SetPosition({static_cast<float>(i), 0, 10});
        t.Step();
    }
    Build();
    ASSERT_EQ(list.particles.size(), 1u);
    EXPECT_EQ(list.particles[0].blend, BlendMode::Additive);
    EXPECT_EQ(list.particles[0].indexCount, 5 * 6);
    const glm::vec3 viewAxis = glm::normalize(camera->GetTransform().Forward());
    for (int q = 0; q < 5; ++q) {
        const auto& v = list.spriteVertices;
        // The particle quads come first in spriteVertices with four vertices each, so quad 2
        // starts at vertex 8.
        const std::size_t base = static_cast<std::size_t>(q) * 4;
        const glm::vec3 n = glm::cross(v[base + 1].position - v[base].position,
                                       v[base + 2].position - v[base].position);
        // The sign of the normal depends on the winding, so only its alignment counts: 1 means the
        // quad lies square to the view axis.
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(n), viewAxis)), 1.0f, 1e-3f);
        EXPECT_NEAR(glm::length(v[base + 2].position - v[base + 1].position), 1.0f, 1e-3f);
    }
    ASSERT_EQ(list.trails.size(), 1u);
    const int points = static_cast<int>(trail.Points().size()) + 1;  // plus the live head
    EXPECT_GE(points, 4);
    // Two triangles for each stretch between neighbouring points: 4 points make 3 stretches and 18
    // indices.
    EXPECT_EQ(list.trails[0].indexCount, (points - 1) * 6);
    // The trail's vertices follow those of the particles and end with the pair at the head, one on
    // each side, so their distance is the trail's width.
    const SpriteVertex* head = &list.spriteVertices[list.spriteVertices.size() - 2];
    EXPECT_NEAR(glm::length(head[1].position - head[0].position), 1.0f, 1e-3f);

    // The trail is disabled, while the effect stays enabled but has no particles; neither may
    // leave an empty batch behind.
    trail.SetEnabled(false);
    effect.Clear();
    Build();
    EXPECT_TRUE(list.particles.empty() && list.trails.empty());
}

// Particles and trails are drawn from the lists they join when enabled: switching one off,
// hiding its parent or destroying it takes it out of the very next frame, and only switching
// it on again brings it back.
TEST_F(DrawListTest, SwitchedOffHiddenOrDestroyedSpritesAreNeverDrawn) {
    enum class Gone { Disabled, ParentInactive, Destroyed };
    for (const Gone gone : {Gone::Disabled, Gone::ParentInactive, Gone::Destroyed}) {
        // A failure names its case by number: 0 for disabled, 1 for the inactive parent, 2 for
        // destroyed.
        SCOPED_TRACE(static_cast<int>(gone));
        GameObject& holder = t.world.CreateGameObject("Holder");
        GameObject& emitter = t.world.CreateGameObject("Sparks", &holder);
        emitter.GetTransform().SetPosition({0, 2, 10});
        auto& effect = emitter.AddComponent<ParticleEffect>();
        effect.startSpeed = {0.0f, 0.0f};
        effect.Emit(3);
        auto& trail = emitter.AddComponent<TrailRenderer>();
        for (int i = 0; i < 3; ++i) {
            emitter.GetTransform().SetPosition({static_cast<float>(i), 2, 10});
            t.Step();
        }
        Build();
        // Both must be drawn at first, or the empty lists after the switch would prove nothing.
        ASSERT_EQ(list.particles.size(), 1u);
        ASSERT_EQ(list.trails.size(), 1u);
        switch (gone) {
            case Gone::Disabled:
                effect.SetEnabled(false);
                trail.SetEnabled(false);
                break;
            case Gone::ParentInactive:
                // Only the parent is switched; both components stay enabled themselves.
                holder.SetActive(false);
                break;
            case Gone::Destroyed:
                t.world.Destroy(holder);
                break;
        }
        t.Step();
        Build();
        EXPECT_TRUE(list.particles.empty());
        EXPECT_TRUE(list.trails.empty());
        // effect, trail and holder refer to destroyed objects in this case, so nothing below may
        // touch them.
        if (gone == Gone::Destroyed) continue;
        // Turns on all three switches, which undoes either of the remaining cases.
        effect.SetEnabled(true);
        trail.SetEnabled(true);
        holder.SetActive(true);
        // New particles, so the check doesn't depend on the earlier ones having lived through the
        // switch.
        effect.Emit(3);
        Build();
        EXPECT_EQ(list.particles.size(), 1u);
        EXPECT_EQ(list.trails.size(), 1u);
        t.world.DestroyImmediate(holder);
    }
}

// A usable camera tagged MainCamera wins, then the first enabled one, then null. A camera on an
// inactive object is passed over and wins again once the object is active.
TEST_F(DrawListTest, MainCameraFollowsEnablingAndDestruction) {
    GameObject& other = t.world.CreateGameObject("Other");
    Camera& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(t.world), camera);  // untagged: the first enabled
    other.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(t.world), &second);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(t.world), camera);
    other.SetActive(true);
    t.world.DestroyImmediate(camera->GetGameObject());
    // The camera went with its object, so the fixture's pointer would dangle.
    camera = nullptr;
    EXPECT_EQ(Camera::Main(t.world), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.world), nullptr);
}

}  // namespace
}  // namespace zr
