// Sections: shape helpers; obstacles; nitro pickup; finish line; the car's death kit.

#include "content/HazardPrefabs.h"
#include "content/SceneNodes.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "car/BrokenCarController.h"
#include "car/CarController.h"
#include "car/CarInteractionController.h"
#include "car/CarPlayerFinder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "world/FinishLineManager.h"
#include "world/NitroController.h"
#include "world/ObjectLoopAnimationController.h"
#include "world/ObstacleInteractionController.h"

namespace zr {

namespace {

// --- shape helpers ---------------------------------------------------------------------------

constexpr Color kHazardYellow = Color::Hex(0xFFC81E);
constexpr Color kHazardBlack = Color::Hex(0x1A1B20);
constexpr Color kHazardRed = Color::Hex(0xE8322A);
constexpr Color kHazardRedDark = Color::Hex(0x9E1F1A);
constexpr Color kHazardWhite = Color::Hex(0xF7F7F2);
constexpr Color kWood = Color::Hex(0xB07A45);
constexpr Color kWoodDark = Color::Hex(0x8A5A30);
constexpr Color kNitroCyan = Color::Hex(0x3FE6F2);
constexpr Color kSoot = Color::Hex(0x1A1A1C);
constexpr Color kChar = Color::Hex(0x2E2926);
constexpr Color kBurntPaint = Color::Hex(0x4A2622);
constexpr Color kRust = Color::Hex(0x5C3A22);

// Vertex-coloured hazard paint with a faint glow, so it still reads under the night's light.
MaterialPtr HazardPaint(const char* name) {
    // White leaves the colours stored in the mesh vertices unchanged.
    MaterialPtr paint = Material::Create(Color::White(), name);
    paint->emission = Color(0.1f, 0.1f, 0.1f);
    return paint;
}

// Takes the mesh by value and freezes it as const, so several pieces can share one copy. Finish
// all edits and the bounds before calling; callers move a named mesh in, which leaves their own
// variable spent.
MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// The rotation applies first, about the shape's own centre, and the translation second. Swapping
// the two would swing a tilted shape around the origin. Angles are in degrees.
glm::mat4 Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(EulerToQuat(euler));
    return m;
}

// A quad turned to face `outward` whatever order the corners came in.
void FacingQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color,
                glm::vec3 outward) {
    // Swapping b and d reverses the winding but keeps the outline. StripedBoard passes the same
    // corner order for both faces: its normal points to -Z, so the front is kept and the back is
    // swapped.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, d);
    mesh.AddFlatQuad(a, b, c, d, color);
}

// A black board with slanted yellow stripes on its front (-Z) and back (+Z) faces.
Mesh StripedBoard(glm::vec3 size, int stripes) {
    Mesh mesh = MeshBuilder::Box(size, kHazardBlack);
    // Each stripe leans right by `slant`, so that much width is held back to keep the last one on
    // the board. For a 3.0 by 0.45 board with 6 stripes: slant 0.27, step 0.455, stripe width
    // 0.2275, and the last stripe's top corner ends at x 1.2725, inside the edge at 1.5.
    const float slant = size.y * 0.6f;
    const float usable = size.x - slant;
    const float step = usable / static_cast<float>(stripes);
    const float y0 = -size.y * 0.5f;
    const float y1 = size.y * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // Lifted 0.002 off the board's face, since coplanar surfaces would flicker.
        const float z = side * (size.z * 0.5f + 0.002f);
        for (int i = 0; i < stripes; ++i) {
            const float x = -size.x * 0.5f + step * static_cast<float>(i);
            const float w = step * 0.5f;
            FacingQuad(mesh, {x, y0, z}, {x + slant, y1, z}, {x + slant + w, y1, z}, {x + w, y0, z},
                       kHazardYellow, {0.0f, 0.0f, side});
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

// A slab of black and white squares; `cells` counts them across and up.
Mesh CheckerSlab(glm::vec3 size, glm::ivec2 cells) {
    // Each square is a full-depth box, so the pattern also shows on the back and the edges. The
    // slab is centred on its origin. A 13.2 by 1.4 banner with 22 by 2 cells gets squares of 0.6
    // by 0.7, the first centred at x -6.3.
    Mesh mesh;
    const glm::vec3 cell{size.x / static_cast<float>(cells.x), size.y / static_cast<float>(cells.y),
                         size.z};
    const Mesh unit = MeshBuilder::Box(cell);
    for (int ix = 0; ix < cells.x; ++ix) {
        for (int iy = 0; iy < cells.y; ++iy) {
            const glm::vec3 at{-size.x * 0.5f + cell.x * (static_cast<float>(ix) + 0.5f),
                               -size.y * 0.5f + cell.y * (static_cast<float>(iy) + 0.5f), 0.0f};
            // Neighbours across and up differ by one in the sum, so they always alternate; the
            // lower left square is dark.
            const bool dark = (ix + iy) % 2 == 0;
            mesh.Append(unit, Place(at), dark ? Color::Hex(0x1C1C1F) : Color::White());
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

// A trigger reports overlaps without blocking movement. `center` is relative to the object, whose
// origin for obstacles is at ground level.
BoxCollider& Trigger(GameObject& object, glm::vec3 size, glm::vec3 center) {
    return object.AddComponent<BoxCollider>(
        BoxColliderSettings{.center = center, .size = size, .isTrigger = true});
}

// --- obstacles -------------------------------------------------------------------------------

// A barrier block 3 wide, 1.1 high, wide foot and narrow top, painted in red and white blocks
// that read against the dark road and every ground (grass, sand, snow).
void ConcreteLook(GameObject& root) {
    Mesh mesh;
    // The three layers stack without gaps from the ground: the foot to 0.35, the blocks to 0.85
    // and the top row to 1.10. Changing one height means moving the centres above it.
    mesh.Append(MeshBuilder::Box({3.0f, 0.35f, 0.9f}, kHazardRedDark), Place({0, 0.175f, 0}));
    constexpr int kBlocks = 4;
    const float width = 2.96f / kBlocks;
    for (int i = 0; i < kBlocks; ++i) {
        // Four blocks of 0.74 give centres at -1.11, -0.37, 0.37 and 1.11. The top row takes the
        // opposite colour of the block below it.
        const float x = -1.48f + width * (static_cast<float>(i) + 0.5f);
        const bool red = i % 2 == 0;
        mesh.Append(MeshBuilder::Box({width, 0.5f, 0.6f}, red ? kHazardRed : kHazardWhite),
                    Place({x, 0.6f, 0}));
        mesh.Append(
            MeshBuilder::Box({width * 0.99f, 0.25f, 0.38f}, red ? kHazardWhite : kHazardRed),
            Place({x, 0.975f, 0}));
    }
    mesh.RecalculateBounds();
    Piece(root, "Barrier", Share(std::move(mesh)), HazardPaint("Concrete"), {0, 0, 0});
}

// A striped board on two posts, 3 wide, 1.3 high.
void HazardLook(GameObject& object) {
    // Expects the object's origin on the ground: the posts are 1.3 tall and centred at 0.65. One
    // post, board and foot mesh each serves two pieces.
    const MaterialPtr plain = HazardPaint("Hazard");
    const MeshPtr post = Share(MeshBuilder::Box({0.18f, 1.3f, 0.18f}, kHazardBlack));
    Piece(object, "PostL", post, plain, {-1.3f, 0.65f, 0});
    Piece(object, "PostR", post, plain, {1.3f, 0.65f, 0});
    const MeshPtr board = Share(StripedBoard({3.0f, 0.45f, 0.12f}, 6));
    // At z -0.1 the board's front face is at -0.16, ahead of the posts' front at -0.09, so the
    // stripes are not cut by the posts.
    Piece(object, "BoardTop", board, plain, {0, 1.0f, -0.1f});
    Piece(object, "BoardLow", board, plain, {0, 0.45f, -0.1f});
    const MeshPtr foot = Share(MeshBuilder::Box({0.5f, 0.1f, 0.7f}, kHazardBlack));
    Piece(object, "FootL", foot, plain, {-1.3f, 0.05f, 0});
    Piece(object, "FootR", foot, plain, {1.3f, 0.05f, 0});
}

// Raises the trigger by half its height so it rests on the ground. The trigger and the controller
// must go on the same object as the moving part, which is why the moving obstacle passes its child
// here and not its root.
ObstacleInteractionController& StaticObstacle(GameObject& object, glm::vec3 size) {
    Trigger(object, size, {0, size.y * 0.5f, 0});
    auto& obstacle = object.AddComponent<ObstacleInteractionController>();
    obstacle.obstacleType = ObstacleTypes::Static;
    return obstacle;
}

// --- nitro pickup and finish line ------------------------------------------------------------

void PickupLook(GameObject& canister) {
    // Built around the canister's own centre, because the pickup spins and bobs that node. The
    // lids overlap the tank ends by 0.02: the tank stops at 0.5 and a lid starts at 0.48.
    const MaterialPtr glow = Material::Create(kNitroCyan, "Nitro");
    glow->emission = Color(0.1f, 0.45f, 0.5f);
    const MaterialPtr cap = Material::Create(Color::Hex(0x1F6F7A), "NitroCap");
    Piece(canister, "Tank", Share(MeshBuilder::Cylinder(0.38f, 1.0f, 12)), glow, {0, 0, 0});
    const MeshPtr lid = Share(MeshBuilder::Cylinder(0.4f, 0.14f, 12));
    Piece(canister, "CapTop", lid, cap, {0, 0.55f, 0});
    Piece(canister, "CapLow", lid, cap, {0, -0.55f, 0});
    Piece(canister, "Nozzle", Share(MeshBuilder::Cylinder(0.12f, 0.22f, 8)), cap, {0, 0.72f, 0});
    // A bolt across the tank so the spin reads.
    const MaterialPtr bolt = Material::Create(Color::White(), "NitroBolt");
    bolt->emission = Color(0.4f, 0.4f, 0.4f);
    const MeshPtr bar = Share(MeshBuilder::Box({0.14f, 0.45f, 0.06f}));
    // At z -0.39 the bars straddle the tank's surface, whose radius is 0.38, so they stand out
    // 0.04. They are on one side only, which makes each turn visible.
    Piece(canister, "BoltUp", bar, bolt, {0.05f, 0.12f, -0.39f}, glm::vec3(1.0f), {0, 0, -25});
    Piece(canister, "BoltLow", bar, bolt, {-0.05f, -0.15f, -0.39f}, glm::vec3(1.0f), {0, 0, -25});
}

// --- the car's death kit ---------------------------------------------------------------------

struct WreckKit {
    MeshPtr cube = Share(MeshBuilder::Box());
    // Diameter 1 and height 1, so a piece's scale reads directly as diameter, width, diameter.
    MeshPtr tyre = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 10));
    MeshPtr spike = Share(MeshBuilder::Cone(0.5f, 1.0f, 6));
    MaterialPtr charred = Material::Create(kChar, "WreckChar");
    MaterialPtr paint = Material::Create(kBurntPaint, "WreckPaint");
    MaterialPtr soot = Material::Create(kSoot, "WreckSoot");
    MaterialPtr rust = Material::Create(kRust, "WreckRust");
    MaterialPtr metal = Material::Create(Color::Hex(0x4B4E55), "WreckMetal");
};

// Adds the parts every wreck shows. Armour and wheels are built separately, because they depend on
// what the car carried.
void WreckBody(GameObject& wreck, const WreckKit& kit) {
    // Crumpled: every box sags, tilts or is squashed a little.
    Piece(wreck, "Chassis", kit.cube, kit.paint, {0, 0.58f, 0}, {2.1f, 0.6f, 4.0f}, {3, 0, -4});
    Piece(wreck, "Skirt", kit.cube, kit.soot, {0, 0.3f, 0}, {2.0f, 0.12f, 3.9f}, {2, 0, -4});
    // The hood is two plates tilted opposite ways, -14 and 24 degrees, which reads as a buckled
    // fold.
    Piece(wreck, "HoodBack", kit.cube, kit.paint, {0, 1.02f, 1.05f}, {2.0f, 0.25f, 0.8f},
          {-14, 4, -3});
    Piece(wreck, "HoodFront", kit.cube, kit.charred, {0.05f, 0.92f, 1.75f}, {1.9f, 0.3f, 0.7f},
          {24, -6, 4});
    Piece(wreck, "Cabin", kit.cube, kit.paint, {0.05f, 1.25f, -0.25f}, {1.9f, 0.72f, 1.45f},
          {0, 3, -7});
    // Shares the cabin's tilt, so its extra 0.05 of width shows evenly as burnt windows on both
    // sides.
    Piece(wreck, "Glass", kit.cube, kit.soot, {0.05f, 1.3f, -0.25f}, {1.95f, 0.42f, 1.25f},
          {0, 3, -7});
    Piece(wreck, "Roof", kit.cube, kit.charred, {0.12f, 1.64f, -0.25f}, {1.75f, 0.12f, 1.35f},
          {6, 3, -11});
    Piece(wreck, "Bed", kit.cube, kit.paint, {0, 0.98f, -1.55f}, {2.0f, 0.25f, 1.1f}, {-5, 0, 6});
    Piece(wreck, "Tailgate", kit.cube, kit.charred, {0.1f, 0.8f, -2.18f}, {2.0f, 0.4f, 0.1f},
          {38, 0, 4});
    Piece(wreck, "Bumper", kit.cube, kit.metal, {-0.2f, 0.55f, 2.12f}, {1.9f, 0.22f, 0.2f},
          {0, 12, -8});
    Piece(wreck, "Scorch", kit.cube, kit.rust, {0.3f, 1.16f, 1.1f}, {0.9f, 0.05f, 0.6f},
          {-14, 20, -3});
}

// Returns one group node per armour piece, in the order sides, hood, grilles, cage. Each group
// holds all its plates, so a single SetActive shows or hides the whole piece. Keep the order when
// editing, as the list is handed on without names.
std::vector<Ref<GameObject>> WreckArmor(GameObject& wreck, const WreckKit& kit) {
    std::vector<Ref<GameObject>> armors;
    GameObject& sides = Node(wreck, "ArmorSides");
    Piece(sides, "PlateL", kit.cube, kit.metal, {-1.1f, 0.65f, 0}, {0.08f, 0.55f, 3.2f},
          {0, 2, -6});
    Piece(sides, "PlateR", kit.cube, kit.metal, {1.12f, 0.6f, 0}, {0.08f, 0.55f, 3.2f}, {0, -3, 9});
    armors.emplace_back(sides);
    GameObject& hood = Node(wreck, "ArmorHood");
    Piece(hood, "Plate", kit.cube, kit.metal, {0, 1.12f, 1.1f}, {1.7f, 0.06f, 0.8f}, {-16, 6, -4});
    armors.emplace_back(hood);
    GameObject& grilles = Node(wreck, "ArmorGrilles");
    for (int i = 0; i < 4; ++i) {
        // Four bars on each side, at z -0.8, -0.44, -0.08 and 0.28.
        const float z = -0.8f + 0.36f * static_cast<float>(i);
        Piece(grilles, "BarL", kit.cube, kit.charred, {-1.0f, 1.3f, z}, {0.05f, 0.45f, 0.05f},
              {0, 0, -7});
        Piece(grilles, "BarR", kit.cube, kit.charred, {1.02f, 1.22f, z}, {0.05f, 0.45f, 0.05f},
              {0, 0, -7});
    }
    armors.emplace_back(grilles);
    GameObject& cage = Node(wreck, "ArmorCage");
    for (const float x : {-0.9f, 0.9f}) {
        // The lean follows the side: x of -0.9 gives -5.4 degrees and 0.9 gives 5.4, so the posts
        // tilt in opposite directions.
        Piece(cage, "Post", kit.cube, kit.charred, {x, 1.35f, -2.0f}, {0.07f, 0.7f, 0.07f},
              {10, 0, x * 6});
    }
    Piece(cage, "Top", kit.cube, kit.charred, {0, 1.66f, -1.6f}, {1.85f, 0.07f, 0.07f}, {0, 4, 3});
    Piece(cage, "Rail", kit.cube, kit.charred, {0, 1.66f, -1.6f}, {0.07f, 0.07f, 0.9f}, {0, 4, 3});
    armors.emplace_back(cage);
    return armors;
}

// Builds a full set of four wheels per tyre variant, twelve in all, and returns one named entry
// per variant. The sets stand on the same four corners and would overlap if shown together. The
// names identify the sets, so they must match whatever selects one.
std::vector<BrokenWheels> WreckWheels(GameObject& wreck, const WreckKit& kit) {
    struct Variant {
        const char* name;
        float radius;
        float width;
        bool spikes;
    };
    const std::array<Variant, 3> variants{{{"RoadTyres", 0.5f, 0.42f, false},
                                           {"OffRoadTyres", 0.58f, 0.55f, false},
                                           {"SpikedRims", 0.52f, 0.45f, true}}};
    // Each corner sits crooked: some camber, one wheel nearly off.
    const std::array<glm::vec4, 4> corners{{{-1.1f, 0.45f, 1.35f, 12.0f},
                                            {1.12f, 0.42f, 1.3f, -18.0f},
                                            {-1.05f, 0.5f, -1.35f, -6.0f},
                                            {1.3f, 0.38f, -1.5f, 35.0f}}};
    std::vector<BrokenWheels> wheels;
    for (const Variant& v : variants) {
        BrokenWheels entry{v.name, {}};
        for (const glm::vec4& c : corners) {
            // The first three values of a corner are its position, the fourth its tilt in degrees.
            // A cylinder stands along Y, so 90 degrees about z lays it on its side and the tilt is
            // added to that: 35 gives a roll of 125 and a yaw of 10.5.
            GameObject& wheel = Node(wreck, v.name, {c.x, c.y, c.z}, {0, c.w * 0.3f, 90 + c.w});
            // The mesh has diameter 1, so the radius is doubled: 0.58 becomes a scale of 1.16.
            Piece(wheel, "Tyre", kit.tyre, kit.soot, {0, 0, 0},
                  {v.radius * 2.0f, v.width, v.radius * 2.0f});
            Piece(wheel, "Rim", kit.tyre, kit.metal, {0, c.x > 0 ? 0.22f : -0.22f, 0},
                  {v.radius, 0.04f, v.radius});
            if (v.spikes) {
                // Six arms, 60 degrees apart around the axle. The arm node carries the turn, so
                // each spike keeps the same local offset, 0.52 + 0.1 = 0.62 from the centre, and
                // its 90 degree pitch points it outward.
                for (int i = 0; i < 6; ++i) {
                    const float yaw = 60.0f * static_cast<float>(i);
                    GameObject& arm = Node(wheel, "SpikeArm", {0, 0, 0}, {0, yaw, 0});
                    Piece(arm, "Spike", kit.spike, kit.metal, {0, 0, v.radius + 0.1f},
                          {0.12f, 0.25f, 0.12f}, {90, 0, 0});
                }
            }
            entry.wheelsList.emplace_back(wheel);
        }
        wheels.push_back(std::move(entry));
    }
    return wheels;
}

// Adds two looping effects over the crushed hood. Both nodes are pitched by -90 degrees, which
// turns their local +Z upward.
void WreckSmoke(GameObject& wreck) {
    GameObject& smoke = Node(wreck, "Smoke", {0.1f, 1.3f, 1.3f}, {-90, 0, 0});
    auto& effect = smoke.AddComponent<ParticleEffect>();
    effect.looping = true;
    effect.playOnAwake = true;
    effect.duration = 2.0f;
    effect.emissionRate = 14.0f;
    // Above what can be alive at once: 14 a second for at most 2.4 seconds is about 34. Raise it
    // along with the rate or the lifetime, or the stream will thin out.
    effect.maxParticles = 60;
    effect.startLifetime = {1.6f, 2.4f};
    effect.startSpeed = {1.2f, 2.0f};
    effect.startSize = {0.8f, 1.3f};
    effect.startColor = Color::Hex(0x55565B, 0.75f);
    effect.spreadAngle = 18.0f;
    effect.shapeRadius = 0.4f;
    effect.sizeOverLife = {0.6f, 2.4f};
    // Each key is an alpha and then its time in the particle's life: full at birth, 0.8 at 60
    // percent, gone at the end.
    effect.colorOverLife.alphaKeys = {{1.0f, 0.0f}, {0.8f, 0.6f}, {0.0f, 1.0f}};
    // Emitted puffs stay where they are in the world and do not move along with the wreck.
    effect.simulationSpace = SimulationSpace::World;

    GameObject& fire = Node(wreck, "Embers", {0.1f, 1.1f, 1.6f}, {-90, 0, 0});
    auto& embers = fire.AddComponent<ParticleEffect>();
    embers.looping = true;
    embers.playOnAwake = true;
    embers.emissionRate = 18.0f;
    embers.maxParticles = 30;
    embers.startLifetime = {0.3f, 0.6f};
    embers.startSpeed = {0.8f, 1.6f};
    embers.startSize = {0.25f, 0.45f};
    embers.startColor = Color(1.0f, 0.5f, 0.12f);
    embers.spreadAngle = 25.0f;
    embers.shapeRadius = 0.35f;
    embers.sizeOverLife = {1.0f, 0.2f};
    embers.additive = true;
    embers.simulationSpace = SimulationSpace::World;
}

}  // namespace

// --- templates -------------------------------------------------------------------------------

void BuildStaticObstacle(GameObject& root) {
    ConcreteLook(root);
    // Slightly taller than the 1.1 barrier, and as deep as its foot.
    StaticObstacle(root, {3.0f, 1.2f, 0.9f});
}

void BuildHazardObstacle(GameObject& root) {
    HazardLook(root);
    // Matches the posts' height and the feet's depth, and is 0.1 narrower than the boards, so a
    // graze at the very end does not count.
    StaticObstacle(root, {2.9f, 1.3f, 0.7f});
}

void BuildMovingObstacle(GameObject& root) {
    // Everything that must travel together sits on this child: the look, the trigger, the
    // controller and the shadow. The loop stays on the root and moves the child.
    GameObject& barrier = Node(root, "Barrier");
    HazardLook(barrier);
    StaticObstacle(barrier, {2.9f, 1.3f, 0.7f});
    barrier.AddComponent<BlobShadow>().size = {3.4f, 1.2f};
    auto& loop = root.AddComponent<ObjectLoopAnimationController>();
    loop.rightAndLeftLoop = true;
    loop.rightAndLeftTarget = barrier.GetTransform();
    // The targets come from the root's world position at build time, so the root must already be
    // in place when this runs; moving it later leaves them behind. A root at x 1 swings between
    // 3.5 and -1.5.
    const float x = root.GetTransform().Position().x;
    loop.rightTargetXValue = x + 2.5f;
    loop.leftTargetXValue = x - 2.5f;
    loop.rightMoveDuration = 1.6f;
    loop.leftMoveDuration = 1.6f;
}

void BuildBreakableObstacle(GameObject& root) {
    const MaterialPtr plain = Material::Create(Color::White(), "Fence");
    // The shadow is a node of its own, so the controller can handle it separately from the
    // sections.
    GameObject& shadow = Node(root, "FakeShadow");
    auto& blob = shadow.AddComponent<BlobShadow>();
    blob.size = {10.4f, 1.0f};
    blob.opacity = 0.35f;

    auto& obstacle = root.AddComponent<ObstacleInteractionController>();
    obstacle.obstacleType = ObstacleTypes::Breakable;
    obstacle.useFakeShadow = true;
    obstacle.fakeShadow = shadow.GetTransform();
    obstacle.slowDownCar = true;
    // One trigger spans the whole fence, so a hit anywhere is reported for the obstacle and not
    // for a single section.
    Trigger(root, {10.0f, 1.6f, 0.6f}, {0, 0.8f, 0});

    // The section is modelled around its own middle, so its body turns about that point. Placed at
    // y 0.75, its 1.5 high posts stand on the ground.
    Mesh section;
    for (const float x : {-0.9f, 0.9f}) {
        section.Append(MeshBuilder::Box({0.14f, 1.5f, 0.14f}, kWoodDark), Place({x, 0, 0}));
    }
    for (const float y : {-0.35f, 0.35f}) {
        section.Append(MeshBuilder::Box({2.0f, 0.22f, 0.08f}, kWood), Place({0, y, -0.1f}));
    }
    section.Append(MeshBuilder::Box({2.1f, 0.16f, 0.07f}, kWood),
                   Place({0, 0, -0.16f}, {0, 0, 27}));
    section.RecalculateBounds();
    const MeshPtr sectionMesh = Share(std::move(section));
    const int debris = root.GetWorld().layers.Define(kDebrisLayer);
    for (int i = 0; i < 5; ++i) {
        // Sections 2 wide at -4, -2, 0, 2 and 4 fill the trigger's 10 units exactly.
        const float x = -4.0f + 2.0f * static_cast<float>(i);
        GameObject& part = Piece(root, "Section", sectionMesh, plain, {x, 0.75f, 0});
        // A negative layer number is not applied; the part then keeps the layer it has.
        if (debris >= 0) part.SetLayer(debris);
        // Kinematic bodies ignore gravity and forces, so the fence stands still until they are
        // released. The controller keeps a reference to each one.
        obstacle.breakableParts.emplace_back(part.AddComponent<Rigidbody>(
            RigidbodySettings{.mass = 3.0f, .angularDrag = 0.5f, .isKinematic = true}));
        // Solid, unlike the root's trigger. At 1.95 wide it leaves 0.05 between neighbours, so the
        // sections do not touch each other.
        part.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1.95f, 1.5f, 0.3f}});
    }
}

void BuildNitroPickup(GameObject& root) {
    // Only this child bobs and spins. The trigger and the shadow are on the root, so the area that
    // collects the pickup stays put.
    GameObject& canister = Node(root, "Canister", {0, 1.1f, 0});
    PickupLook(canister);
    Trigger(root, {1.8f, 2.2f, 1.8f}, {0, 1.1f, 0});
    root.AddComponent<NitroController>().nitroAmount = 10.0f;
    root.AddComponent<BlobShadow>().size = {1.1f, 1.1f};
    auto& loop = root.AddComponent<ObjectLoopAnimationController>();
    loop.upAndDownLoop = true;
    loop.upAndDownTarget = canister.GetTransform();
    loop.increaseYValue = 0.4f;
    loop.moveUpDuration = 0.7f;
    loop.moveDownDuration = 0.7f;
    // Works on the same node as the bobbing: one changes its height, the other its turn about y.
    loop.rotateAroundLoop = true;
    loop.rotateAroundTarget = canister.GetTransform();
    loop.rotateSpeed = 120.0f;
    loop.clockwise = true;
    loop.yAxis = true;
}

void BuildFinishLine(GameObject& root) {
    const MaterialPtr plain = Material::Create(Color::White(), "Finish");
    // Tall enough for the driving camera (6 up) to follow the car under the banner.
    const MeshPtr pillar = Share(CheckerSlab({0.8f, 9.0f, 0.8f}, {2, 22}));
    Piece(root, "PillarL", pillar, plain, {-6.2f, 4.5f, 0});
    Piece(root, "PillarR", pillar, plain, {6.2f, 4.5f, 0});
    // 13.2 wide to end flush with the pillars' outer faces at 6.6. Its lower edge at 8.7 overlaps
    // the pillar tops at 9.0, so no gap shows.
    Piece(root, "Banner", Share(CheckerSlab({13.2f, 1.4f, 0.3f}, {22, 2})), plain, {0, 9.4f, 0});
    // The slab is built upright, and 90 degrees about x lays it on the road. It spans y 0.01 to
    // 0.03, just clear of the surface.
    Piece(root, "Stripe", Share(CheckerSlab({9.0f, 1.5f, 0.02f}, {12, 2})), plain, {0, 0.02f, 0},
          glm::vec3(1.0f), {90, 0, 0});
    // Reaches x 6.0 on both sides, past the pillars' inner faces at 5.8, so a car cannot slip
    // between trigger and pillar.
    Trigger(root, {12.0f, 6.0f, 1.0f}, {0, 3.0f, 0});
    // The position handed to the manager lies 20 units beyond the line along the root's +Z.
    root.AddComponent<FinishLineManager>().playerPosSetter =
        Node(root, "PlayerPos", {0, 0, 20}).GetTransform();
}

// Ties each prefab name to the function that fills its root object. The names must be the ones the
// spawning code asks for.
void RegisterHazardPrefabs(World& world) {
    world.prefabs.Register(kStaticObstaclePrefab, BuildStaticObstacle);
    world.prefabs.Register(kHazardObstaclePrefab, BuildHazardObstacle);
    world.prefabs.Register(kMovingObstaclePrefab, BuildMovingObstacle);
    world.prefabs.Register(kBreakableObstaclePrefab, BuildBreakableObstacle);
    world.prefabs.Register(kNitroPickupPrefab, BuildNitroPickup);
    world.prefabs.Register(kFinishLinePrefab, BuildFinishLine);
}

// --- the car's death kit ---------------------------------------------------------------------

GameObject& BuildCarWreck(GameObject& parent) {
    World& world = parent.GetWorld();
    // This build section nests inside the one EquipCarDeath opens, so each BeginBuild needs its
    // own EndBuild on the way out.
    world.BeginBuild();
    const WreckKit kit;
    GameObject& wreck = Node(parent, "Wreck");
    WreckBody(wreck, kit);
    auto& broken = wreck.AddComponent<BrokenCarController>();
    broken.armors = WreckArmor(wreck, kit);
    // The armour starts hidden, so a wreck shows none until pieces are switched on.
    for (const Ref<GameObject>& armor : broken.armors)
        armor->SetActive(false);
    broken.brokenWheels = WreckWheels(wreck, kit);
    WreckSmoke(wreck);
    // EquipCarDeath finds these nodes by name, so rename them in both places. They sit just above
    // the roof, the hood and the bed: the roof's centre top is at 1.70 and its seat at 1.72.
    Node(wreck, "JumpSeat1", {0.1f, 1.72f, -0.25f});
    Node(wreck, "JumpSeat2", {0, 1.15f, 1.2f});
    Node(wreck, "JumpSeat3", {0, 1.12f, -1.6f});
    // Hidden as a whole until the car breaks.
    wreck.SetActive(false);
    world.EndBuild();
    return wreck;
}

// A single burst: the steady rate is 0 and the 45 particles fit under the cap of 60. Full gravity
// pulls them down again after they fly out.
ParticleEffect& BuildCrashEffect(GameObject& parent) {
    GameObject& crash = Node(parent, "Crash", {0, 1.0f, 1.2f}, {-90, 0, 0});
    auto& effect = crash.AddComponent<ParticleEffect>();
    effect.duration = 0.3f;
    effect.burstCount = 45;
    effect.emissionRate = 0.0f;
    effect.maxParticles = 60;
    effect.startLifetime = {0.5f, 1.1f};
    effect.startSpeed = {4.0f, 9.0f};
    effect.startSize = {0.3f, 0.8f};
    effect.startColor = Color(1.0f, 0.55f, 0.16f);
    effect.colorOverLife.colorKeys = {{Color::White(), 0.0f}, {Color::Hex(0x3A3A3A), 0.7f}};
    effect.spreadAngle = 70.0f;
    effect.shapeRadius = 0.6f;
    effect.gravityModifier = 1.0f;
    effect.sizeOverLife = {1.0f, 0.4f};
    effect.simulationSpace = SimulationSpace::World;
    return effect;
}

CarController* EquipCarDeath(GameObject& carRoot) {
    Transform* swerve = carRoot.GetTransform().Find("Swerve");
    // Each lookup depends on the one before, so a missing link leaves the rest null. The test
    // below then returns before anything has been added to the car.
    Transform* model = swerve ? swerve->Find("CarModel") : nullptr;
    Transform* body = model ? model->Find("Body") : nullptr;
    Transform* wheels = model ? model->Find("Wheels") : nullptr;
    if (!body || !wheels) {
        LogError("EquipCarDeath: {} has no Swerve/CarModel/Body and Wheels; no death kit",
                 carRoot.GetName());
        return nullptr;
    }
    World& world = carRoot.GetWorld();
    world.BeginBuild();
    GameObject& modelObject = model->GetGameObject();
    GameObject& contact = Node(modelObject, "Contact", {0, 0.9f, 0});
    contact.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    // The node is already raised by 0.9, so the box needs no offset of its own. It is 0.1 larger
    // than the pusher in each dimension, so it overlaps things 0.05 before the solid box touches
    // them.
    Trigger(contact, {2.1f, 1.4f, 4.3f}, glm::vec3(0.0f));
    contact.AddComponent<CarInteractionController>();
    contact.AddComponent<CarPlayerFinder>().playerCar = carRoot.GetTransform();
    // Solid, on its own body: on the contact object it would report every entry twice.
    GameObject& pusher = Node(modelObject, "Pusher", {0, 0.9f, 0});
    pusher.AddComponent<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    pusher.AddComponent<BoxCollider>(BoxColliderSettings{.size = {2.0f, 1.3f, 4.2f}});

    GameObject& wreck = BuildCarWreck(modelObject);
    auto& controller = carRoot.AddComponent<CarController>();
    // The garage's shells are children of Body, so this one reference covers whichever car is
    // shown.
    controller.unBrokenBody = body->GetGameObject();
    controller.unBrokenWheels = wheels->GetGameObject();
    controller.brokenBody = wreck;
    // Placed under the model and not under the wreck, so it does not depend on the wreck being
    // active.
    controller.crashParticle = BuildCrashEffect(modelObject);
    for (const char* seat : {"JumpSeat1", "JumpSeat2", "JumpSeat3"})
        controller.zombieJumpPositions.emplace_back(wreck.GetTransform().Find(seat));
    world.EndBuild();
    return &controller;
}

}  // namespace zr
