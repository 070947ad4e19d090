/*
 * Builds the roadside props out of simple shapes and registers them as prefabs, then registers
 * three environments that list those props by name. PropMesh merges the coloured shapes of a prop
 * into one mesh, and RegisterProp ties that mesh, with an optional glowing part, to a prefab name.
 * Those names are the only link between a prop and an environment's list, so a rename must be made
 * in both places.
 */
#include "content/SceneryPrefabs.h"
#include "content/SceneNodes.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "world/EnvironmentScenery.h"

namespace zr {

namespace {

// Unit shapes the props are made of.
struct Shapes {
    Mesh box = MeshBuilder::Box();
    // Radius 0.5 and height 1 make the scale passed to PropMesh::Add read as plain size: {0.35,
    // 1.8, 0.35} is a post 0.35 thick and 1.8 high.
    Mesh cylinder = MeshBuilder::Cylinder(0.5f, 1.0f, 8);
    Mesh prism = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
    Mesh cone = MeshBuilder::Cone(0.5f, 1.0f, 8);
    Mesh sphere = MeshBuilder::Sphere(0.5f, 8, 5);
    Mesh rock = MeshBuilder::Sphere(0.5f, 6, 3);
};

// One prop mesh, put together from shapes in vertex colours.
class PropMesh {
  public:
    PropMesh& Add(const Mesh& shape, glm::vec3 position, glm::vec3 scale, unsigned color,
                  glm::vec3 euler = glm::vec3(0.0f)) {
        // Applied from right to left: scale, turn, then move. The scale therefore follows the
        // shape's own axes, and a cylinder of {0.9, 0.4, 0.9} turned 90 degrees about Z becomes a
        // wheel 0.4 wide along X.
        const glm::mat4 transform = glm::translate(glm::mat4(1.0f), position) *
                                    glm::mat4_cast(EulerToQuat(euler)) *
                                    glm::scale(glm::mat4(1.0f), scale);
        // Colour goes into the mesh itself, so parts of many colours share one material and one
        // renderer.
        mesh_.Append(shape, transform, Color::Hex(color));
        return *this;
    }
    // With a stand-in for the distance that lacks the flat undersides: every camera of the
    // game looks down on far props, so those faces only cost vertex work there.
    // `inFog`: the parts that reach above the eye line, drawn where the fog leaves only the
    // outline above it (Mesh::inFog); null: the whole prop.
    MeshPtr Done(const PropMesh* inFog = nullptr) {
        mesh_.RecalculateBounds();
        Mesh far = MeshBuilder::WithoutUndersides(mesh_);
        // A shape with no flat undersides loses no triangles, and then no second copy of the same
        // mesh is kept.
        if (far.indices.size() < mesh_.indices.size())
            mesh_.fartherDetail = {{kUndersidesFrom, std::make_shared<const Mesh>(std::move(far))}};
        if (inFog)
            mesh_.inFog =
                std::make_shared<const Mesh>(MeshBuilder::WithoutUndersides(inFog->mesh_));
        // The mesh is moved out, so Done is the last call on a PropMesh. The one passed as inFog
        // is only read and stays whole.
        return std::make_shared<const Mesh>(std::move(mesh_));
    }
    static constexpr float kUndersidesFrom = 50.0f;

  private:
    Mesh mesh_;
};

// Makes a new material on each call, because setting emission on the shared scenery material would
// light up every prop.
MaterialPtr Glow(unsigned color, Color emission) {
    auto material = Material::Create(Color::Hex(color), "glow");
    material->emission = emission;
    return material;
}

void RegisterProp(World& world, const std::string& name, MeshPtr body, MaterialPtr look,
                  MeshPtr glow = nullptr, MaterialPtr glowLook = nullptr) {
    // The captures are copies of the shared pointers. They keep the meshes and materials alive
    // after this function returns, and all objects made from the prefab share them.
    world.prefabs.Register(name, [=](GameObject& root) {
        root.AddComponent<MeshRenderer>(body, look);
        if (!glow) return;
        GameObject& part = root.GetWorld().CreateGameObject("Glow", &root);
        part.AddComponent<MeshRenderer>(glow, glowLook);
    });
}

void RegisterSuburb(World& world, const Shapes& s, const MaterialPtr& look) {
    const unsigned walls[] = {0xF6D8AE, 0xBFD9F2, 0xF2C1C1, 0xCDEBC0};
    const unsigned roofs[] = {0xB5523B, 0x6B7A8F, 0xB5523B, 0x8A5A3B};
    // The four houses differ only in colour. Both arrays need an entry for each i, and the names
    // run from House1 to House4 to match the loop in RegisterSceneryPrefabs.
    for (int i = 0; i < 4; ++i) {
        PropMesh house;
        // A centre at half the height stands a part on the ground: 1.6 for walls 3.2 high. The
        // front wall ends at z = 2.5, and the door and windows reach from 2.48 to 2.56, so they
        // stand out from it instead of flickering in the same plane.
        house.Add(s.box, {0, 1.6f, 0}, {6.0f, 3.2f, 5.0f}, walls[i])
            .Add(s.box, {-1.5f, 3.9f, 0}, {3.6f, 0.3f, 5.6f}, roofs[i], {0, 0, 35})
            .Add(s.box, {1.5f, 3.9f, 0}, {3.6f, 0.3f, 5.6f}, roofs[i], {0, 0, -35})
            .Add(s.box, {1.6f, 4.6f, -1.2f}, {0.6f, 1.4f, 0.6f}, 0x9A4A3A)
            .Add(s.box, {0, 0.95f, 2.52f}, {1.0f, 1.9f, 0.08f}, 0x7A5230)
            .Add(s.box, {-1.9f, 1.9f, 2.52f}, {1.1f, 0.9f, 0.08f}, 0x27313F)
            .Add(s.box, {1.9f, 1.9f, 2.52f}, {1.1f, 0.9f, 0.08f}, 0x27313F);
        RegisterProp(world, "Scenery/House" + std::to_string(i + 1), house.Done(), look);
    }
    PropMesh tree;
    tree.Add(s.cylinder, {0, 0.9f, 0}, {0.35f, 1.8f, 0.35f}, 0x8A5A3B)
        .Add(s.sphere, {0, 2.5f, 0}, {2.3f, 2.1f, 2.3f}, 0x3E9E4F)
        .Add(s.sphere, {0.5f, 3.2f, 0.2f}, {1.3f, 1.2f, 1.3f}, 0x57B45A);
    RegisterProp(world, "Scenery/Tree", tree.Done(), look);

    PropMesh fence;
    // Posts stand at x = -2, -1, 0, 1 and 2; the 4.2-long rails reach 2.1 each way, just past the
    // outer posts.
    for (int i = 0; i < 5; ++i)
        fence.Add(s.box, {-2.0f + static_cast<float>(i), 0.5f, 0}, {0.14f, 1.0f, 0.14f}, 0xF4F4F0);
    fence.Add(s.box, {0, 0.4f, 0.08f}, {4.2f, 0.12f, 0.05f}, 0xF4F4F0)
        .Add(s.box, {0, 0.8f, 0.08f}, {4.2f, 0.12f, 0.05f}, 0xF4F4F0);
    RegisterProp(world, "Scenery/Fence", fence.Done(), look);

    PropMesh mailbox;
    mailbox.Add(s.box, {0, 0.55f, 0}, {0.12f, 1.1f, 0.12f}, 0x8A5A3B)
        .Add(s.box, {0, 1.2f, 0.05f}, {0.36f, 0.34f, 0.6f}, 0x3B5BA5)
        .Add(s.box, {0.2f, 1.35f, 0.1f}, {0.04f, 0.3f, 0.12f}, 0xD93A3A);
    RegisterProp(world, "Scenery/Mailbox", mailbox.Done(), look);

    PropMesh lamp;
    lamp.Add(s.cylinder, {0, 2.5f, 0}, {0.18f, 5.0f, 0.18f}, 0x5A5F6B)
        .Add(s.box, {0, 5.0f, 0.7f}, {0.12f, 0.12f, 1.6f}, 0x5A5F6B);
    // The lamp head is a mesh of its own because it needs the glowing material, while the pole
    // keeps the shared one.
    PropMesh lampHead;
    lampHead.Add(s.box, {0, 4.85f, 1.45f}, {0.45f, 0.2f, 0.7f}, 0xFFFFFF);
    RegisterProp(world, "Scenery/StreetLamp", lamp.Done(), look, lampHead.Done(),
                 Glow(0xFFF4C2, Color(0.6f, 0.55f, 0.3f)));
}

void RegisterDesert(World& world, const Shapes& s, const MaterialPtr& look) {
    PropMesh cactus;
    // Each arm is a box joined to an upright cylinder: the right box spans x from 0.2, inside the
    // trunk, to 0.9, the centre of its upright.
    cactus.Add(s.cylinder, {0, 1.6f, 0}, {0.6f, 3.2f, 0.6f}, 0x3F8F4A)
        .Add(s.box, {0.55f, 1.4f, 0}, {0.7f, 0.35f, 0.35f}, 0x3F8F4A)
        .Add(s.cylinder, {0.9f, 1.95f, 0}, {0.4f, 1.1f, 0.4f}, 0x3F8F4A)
        .Add(s.box, {-0.5f, 2.0f, 0}, {0.6f, 0.3f, 0.3f}, 0x3F8F4A)
        .Add(s.cylinder, {-0.8f, 2.45f, 0}, {0.35f, 0.9f, 0.35f}, 0x3F8F4A);
    RegisterProp(world, "Scenery/Cactus", cactus.Done(), look);

    PropMesh mesa;
    // The layers stack without gaps: 0 to 7, 7 to 9 and 9 to 10. The upper two share the same turn
    // and centre.
    mesa.Add(s.prism, {0, 3.5f, 0}, {20.0f, 7.0f, 15.0f}, 0xC2683F)
        .Add(s.prism, {0.5f, 8.0f, -0.5f}, {15.0f, 2.0f, 11.0f}, 0xD98A55, {0, 20, 0})
        .Add(s.prism, {0.5f, 9.5f, -0.5f}, {13.0f, 1.0f, 9.5f}, 0xB85E38, {0, 20, 0});
    RegisterProp(world, "Scenery/Mesa", mesa.Done(), look);

    PropMesh rock;
    // Before its tilt the big stone reaches down to 0.35 - 0.55 = -0.2, so it sits partly in the
    // ground.
    rock.Add(s.rock, {0, 0.35f, 0}, {1.7f, 1.1f, 1.3f}, 0xB07A52, {0, 0, 8})
        .Add(s.rock, {0.9f, 0.2f, 0.5f}, {0.8f, 0.6f, 0.7f}, 0x9C6A46);
    RegisterProp(world, "Scenery/Rock", rock.Done(), look);

    PropMesh deadTree;
    deadTree.Add(s.cylinder, {0, 1.5f, 0}, {0.3f, 3.0f, 0.3f}, 0x6B4A32)
        .Add(s.box, {0.45f, 2.3f, 0}, {0.12f, 1.2f, 0.12f}, 0x6B4A32, {0, 0, -40})
        .Add(s.box, {-0.4f, 2.7f, 0.1f}, {0.1f, 1.0f, 0.1f}, 0x6B4A32, {0, 0, 45})
        .Add(s.box, {0.1f, 3.1f, -0.3f}, {0.08f, 0.8f, 0.08f}, 0x6B4A32, {30, 0, 0});
    RegisterProp(world, "Scenery/DeadTree", deadTree.Done(), look);

    PropMesh wreck;
    // Body and cabin lean by the same 6 degrees so that they stay together. There are three
    // wheels; the corner at +x, -z is bare.
    wreck.Add(s.box, {0, 0.6f, 0}, {2.0f, 0.8f, 4.2f}, 0x8C4A2F, {0, 0, 6})
        .Add(s.box, {0.05f, 1.3f, -0.3f}, {1.8f, 0.7f, 1.6f}, 0x6E3A26, {0, 0, 6})
        .Add(s.cylinder, {-1.05f, 0.35f, 1.3f}, {0.9f, 0.4f, 0.9f}, 0x2A2A2E, {0, 0, 90})
        .Add(s.cylinder, {1.1f, 0.45f, 1.3f}, {0.9f, 0.4f, 0.9f}, 0x2A2A2E, {0, 0, 90})
        .Add(s.cylinder, {-1.05f, 0.3f, -1.3f}, {0.9f, 0.4f, 0.9f}, 0x2A2A2E, {0, 0, 90});
    RegisterProp(world, "Scenery/WreckedCar", wreck.Done(), look);

    PropMesh billboard;
    // The two painted areas span z from -0.09 to 0.13 and the board from -0.1 to 0.1, so they
    // stand out 0.03 at the front and stay hidden at the back.
    billboard.Add(s.box, {-2.2f, 2.0f, 0}, {0.25f, 4.0f, 0.25f}, 0x6B4A32)
        .Add(s.box, {2.2f, 2.0f, 0}, {0.25f, 4.0f, 0.25f}, 0x6B4A32)
        .Add(s.box, {0, 5.0f, 0}, {6.0f, 3.0f, 0.2f}, 0xF2E2C4)
        .Add(s.box, {0, 4.2f, 0.02f}, {6.0f, 0.6f, 0.22f}, 0xD93A3A)
        .Add(s.box, {-1.2f, 5.5f, 0.02f}, {2.4f, 1.2f, 0.22f}, 0x3FE6F2);
    RegisterProp(world, "Scenery/Billboard", billboard.Done(), look);
}

void RegisterFrozen(World& world, const Shapes& s, const MaterialPtr& look) {
    // In the fog the trunk, always below the eye line, goes.
    PropMesh crown;
    crown.Add(s.cone, {0, 2.2f, 0}, {3.2f, 2.6f, 3.2f}, 0x1F5E45)
        .Add(s.cone, {0, 3.5f, 0}, {2.5f, 2.2f, 2.5f}, 0x236B4E)
        .Add(s.cone, {0, 4.7f, 0}, {1.7f, 2.0f, 1.7f}, 0x287656)
        .Add(s.cone, {0, 5.4f, 0}, {0.9f, 0.8f, 0.9f}, 0xF4F8FC);
    // The copy is taken before the trunk is added, which leaves crown as the fog outline. Adding
    // the trunk to crown first would bring it back into the fog mesh.
    PropMesh pine = crown;
    pine.Add(s.cylinder, {0, 0.6f, 0}, {0.4f, 1.2f, 0.4f}, 0x5C3D2A);
    RegisterProp(world, "Scenery/Pine", pine.Done(&crown), look);

    PropMesh rock;
    // The pale cap is flatter and narrower, and its top at 1.2 rises over the stone's at 1.05, so
    // it shows as a layer of snow.
    rock.Add(s.rock, {0, 0.45f, 0}, {2.0f, 1.2f, 1.7f}, 0x7D8794)
        .Add(s.rock, {0, 0.95f, 0}, {1.7f, 0.5f, 1.4f}, 0xF4F8FC);
    RegisterProp(world, "Scenery/SnowyRock", rock.Done(), look);

    PropMesh barrel;
    // The hoops are 0.94 across against the barrel's 0.9 and so stand out by 0.02 all round.
    barrel.Add(s.cylinder, {0, 0.6f, 0}, {0.9f, 1.2f, 0.9f}, 0x8C4A2F)
        .Add(s.cylinder, {0, 0.3f, 0}, {0.94f, 0.08f, 0.94f}, 0x3A3A3A)
        .Add(s.cylinder, {0, 0.9f, 0}, {0.94f, 0.08f, 0.94f}, 0x3A3A3A);
    PropMesh fire;
    fire.Add(s.cone, {0, 1.6f, 0}, {0.75f, 0.9f, 0.75f}, 0xFFFFFF)
        .Add(s.cone, {0.15f, 1.45f, 0.1f}, {0.45f, 0.7f, 0.45f}, 0xFFE08A);
    RegisterProp(world, "Scenery/BurningBarrel", barrel.Done(), look, fire.Done(),
                 Glow(0xFF8A2A, Color(0.9f, 0.45f, 0.1f)));

    PropMesh lamp;
    lamp.Add(s.cylinder, {0, 2.0f, 0}, {0.16f, 4.0f, 0.16f}, 0x3A4152);
    PropMesh bulb;
    bulb.Add(s.sphere, {0, 4.2f, 0}, {0.6f, 0.6f, 0.6f}, 0xFFFFFF);
    RegisterProp(world, "Scenery/GlowingLamp", lamp.Done(), look, bulb.Done(),
                 Glow(0xBFE3FF, Color(0.45f, 0.6f, 0.8f)));
}

// The prefab keeps its own copy of the list, and each environment made from it gets another, so
// changing one object's props does not affect the next.
void RegisterScenery(World& world, const std::string& name, std::vector<SceneryProp> props) {
    world.prefabs.Register(
        name, [props](GameObject& root) { root.AddComponent<EnvironmentScenery>().props = props; });
}

}  // namespace

void RegisterSceneryPrefabs(World& world) {
    // Needed only while registering: Add copies the shapes into each prop's mesh, so nothing
    // refers to them after this function ends.
    const Shapes shapes;
    // One material for the plain parts of all three sets; white leaves the colouring to the
    // vertices.
    const MaterialPtr look = Material::Create(Color::White(), "scenery");
    RegisterSuburb(world, shapes, look);
    RegisterDesert(world, shapes, look);
    RegisterFrozen(world, shapes, look);

    std::vector<SceneryProp> suburb;
    for (int i = 1; i <= 4; ++i)
        suburb.push_back({"Scenery/House" + std::to_string(i), 1.0f, 15.0f, 40.0f, true});
    suburb.push_back({"Scenery/Tree", 3.0f, 9.0f, 40.0f, false, 0.8f, 1.3f});
    suburb.push_back({"Scenery/Fence", 2.0f, 8.0f, 10.5f, true});
    suburb.push_back({"Scenery/Mailbox", 0.6f, 8.0f, 9.5f, true});
    suburb.push_back({"Scenery/StreetLamp", 0.8f, 8.0f, 9.0f, true});
    RegisterScenery(world, "Environment/Suburb", std::move(suburb));

    // Entries that stop early, such as the wrecked car's, leave the remaining fields at the
    // defaults of SceneryProp.
    RegisterScenery(world, "Environment/Desert",
                    {{"Scenery/Cactus", 3.0f, 8.0f, 40.0f, false, 0.8f, 1.4f},
                     {"Scenery/Rock", 2.0f, 8.0f, 40.0f, false, 0.6f, 1.6f},
                     {"Scenery/DeadTree", 1.0f, 9.0f, 40.0f, false, 0.8f, 1.2f},
                     {"Scenery/WreckedCar", 0.6f, 10.0f, 25.0f},
                     {"Scenery/Billboard", 0.4f, 12.0f, 20.0f, true},
                     {"Scenery/Mesa", 1.2f, 30.0f, 40.0f, false, 0.7f, 1.2f}});

    // The names must match those registered in RegisterFrozen, which has already run by this
    // point.
    RegisterScenery(world, "Environment/Frozen",
                    {{"Scenery/Pine", 4.0f, 9.0f, 40.0f, false, 0.8f, 1.4f},
                     {"Scenery/SnowyRock", 2.0f, 8.0f, 40.0f, false, 0.6f, 1.5f},
                     {"Scenery/BurningBarrel", 0.8f, 8.0f, 11.0f},
                     {"Scenery/GlowingLamp", 0.8f, 8.0f, 9.0f, true}});
}

}  // namespace zr
