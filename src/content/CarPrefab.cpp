/*
 * Builds the player car as a tree of box and cylinder pieces, then points the driving component at
 * the nodes it has to move. BuildCar makes one CarKit per car, BuildBody uses it for the leaning
 * part and its empty mounts, and BuildWheel runs once for each row of the wheel table. Component
 * order matters: the swerve controller is added before the movement controller. Node names matter
 * too, because the steering wheel is looked up by name once the body exists.
 */
#include "content/CarPrefab.h"
#include "content/SceneNodes.h"

#include <array>
#include <utility>

#include "car/CarMovementController.h"
#include "car/CarNitroController.h"
#include "car/CarSettings.h"
#include "car/CarSwerveController.h"
#include "platform/core/World.h"
#include "platform/path/PathFollower.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace zr {

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// Shapes and looks shared by every piece of one car.
struct CarKit {
    MeshPtr cube = Share(MeshBuilder::Box());
    // Diameter 1 and height 1, so a piece's scale reads directly as its size: the tyre's {1.0,
    // 0.45, 1.0} is 1 across and 0.45 wide.
    MeshPtr tyre = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 12));
    MeshPtr disc = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 10));
    MaterialPtr paint = Material::Create(Color::Hex(0xD93A3A), "CarPaint");
    MaterialPtr stripe = Material::Create(Color::White(), "CarStripe");
    MaterialPtr glass = Material::Create(Color::Hex(0x27313F), "CarGlass");
    MaterialPtr rubber = Material::Create(Color::Hex(0x1E1F24), "CarTyre");
    MaterialPtr hub = Material::Create(Color::Hex(0xB8BEC8), "CarHub");
    MaterialPtr trim = Material::Create(Color::Hex(0x3A3D44), "CarTrim");
    MaterialPtr headLamp = Material::Create(Color::Hex(0xFFF4C2), "CarHeadLamp");
    MaterialPtr tailLamp = Material::Create(Color::Hex(0xFF5A4A), "CarTailLamp");

    CarKit() {
        headLamp->emission = Color(0.6f, 0.55f, 0.3f);
        tailLamp->emission = Color(0.5f, 0.08f, 0.05f);
    }
};

void BuildBody(GameObject& body, const CarKit& kit) {
    Piece(body, "Chassis", kit.cube, kit.paint, {0, 0.75f, 0}, {2.1f, 0.7f, 4.2f});
    Piece(body, "Skirt", kit.cube, kit.trim, {0, 0.42f, 0}, {2.0f, 0.12f, 4.0f});
    Piece(body, "Hood", kit.cube, kit.paint, {0, 1.2f, 1.3f}, {2.0f, 0.25f, 1.5f});
    Piece(body, "Cabin", kit.cube, kit.paint, {0, 1.55f, -0.2f}, {1.9f, 0.95f, 1.5f});
    // Wider than the cabin (1.95 against 1.9) but shorter (1.3 against 1.5), so this one box shows
    // only at the sides, standing out 0.025 on each, and serves as both side windows.
    Piece(body, "Glass", kit.cube, kit.glass, {0, 1.62f, -0.2f}, {1.95f, 0.55f, 1.3f});
    Piece(body, "Windshield", kit.cube, kit.glass, {0, 1.62f, 0.53f}, {1.7f, 0.6f, 0.08f});
    Piece(body, "RearWindow", kit.cube, kit.glass, {0, 1.66f, -0.96f}, {1.6f, 0.5f, 0.06f});
    Piece(body, "Bed", kit.cube, kit.paint, {0, 1.2f, -1.55f}, {2.0f, 0.25f, 1.1f});
    Piece(body, "Tailgate", kit.cube, kit.paint, {0, 1.4f, -2.07f}, {2.0f, 0.4f, 0.1f});
    // One stripe over hood, roof and bed reads as a single band from the chase camera.
    Piece(body, "StripeHood", kit.cube, kit.stripe, {0, 1.34f, 1.3f}, {0.45f, 0.04f, 1.5f});
    // The roof top is at 1.55 + 0.475 = 2.025 and the stripe spans 2.02 to 2.06. Sinking it
    // slightly avoids two faces in the same plane, which would flicker.
    Piece(body, "StripeRoof", kit.cube, kit.stripe, {0, 2.04f, -0.2f}, {0.45f, 0.04f, 1.5f});
    Piece(body, "StripeBed", kit.cube, kit.stripe, {0, 1.34f, -1.55f}, {0.45f, 0.04f, 1.1f});
    for (const float x : {-0.7f, 0.7f}) {
        Piece(body, x < 0 ? "HeadLampL" : "HeadLampR", kit.cube, kit.headLamp, {x, 0.85f, 2.12f},
              {0.4f, 0.2f, 0.06f});
        Piece(body, x < 0 ? "TailLampL" : "TailLampR", kit.cube, kit.tailLamp, {x, 0.85f, -2.12f},
              {0.35f, 0.2f, 0.06f});
    }

    // Rests at (-22, -180, 0): tilted towards the driver; it steers about its own Z.
    GameObject& steering = Node(body, "SteeringWheel", {-0.45f, 1.5f, 0.3f}, {-22, -180, 0});
    Piece(steering, "Rim", kit.disc, kit.trim, {0, 0, 0}, {0.36f, 0.04f, 0.36f}, {90, 0, 0});
    Piece(steering, "Spoke", kit.cube, kit.trim, {0, 0, 0.02f}, {0.34f, 0.05f, 0.03f});

    // EquipCarParts needs these empty nodes. Their places follow the pieces above: z 2.15 is the
    // front face of the head lamps, and the roof mount's y 2.06 is the top of the roof stripe.
    // Move them along when resizing the body.
    Node(body, "FrontBumperMount", {0, 0.7f, 2.15f});
    Node(body, "ArmorSlot1", {0, 0.75f, 0});       // side plates
    Node(body, "ArmorSlot2", {0, 1.34f, 1.3f});    // hood plate
    Node(body, "ArmorSlot3", {0, 1.62f, -0.2f});   // window grilles
    Node(body, "ArmorSlot4", {0, 1.35f, -1.55f});  // rear cage
    Node(body, "RoofWeaponMount", {0, 2.06f, -0.2f});
    Node(body, "RearBoostMount", {0, 0.6f, -2.15f});
}

struct WheelPlace {
    const char* name;
    glm::vec3 position;
};

// Uses two nested nodes so that steering and rolling stay separate rotations: the returned outer
// node takes the steering angle, while the inner one can spin without disturbing it.
Transform& BuildWheel(GameObject& wheels, const CarKit& kit, const WheelPlace& place) {
    GameObject& wheel = Node(wheels, place.name, place.position);
    GameObject& spin = Node(wheel, "Spin");
    // The cylinder stands on Y; lying it on its side puts the axle along the spin axis X.
    Piece(spin, "Tyre", kit.tyre, kit.rubber, {0, 0, 0}, {1.0f, 0.45f, 1.0f}, {0, 0, 90});
    // The sign of x picks the side facing away from the car. The tyre's half width is 0.225, so a
    // hub centred at 0.23 and 0.04 thick reaches 0.25 and shows outside the rubber; the cap goes
    // on to about 0.273.
    const float outward = place.position.x > 0 ? 0.23f : -0.23f;
    Piece(spin, "Hub", kit.disc, kit.hub, {outward, 0, 0}, {0.5f, 0.04f, 0.5f}, {0, 0, 90});
    Piece(spin, "HubCap", kit.cube, kit.trim, {outward * 1.1f, 0, 0}, {0.04f, 0.12f, 0.3f});
    return wheel.GetTransform();
}

}  // namespace

void BuildCar(GameObject& root, std::shared_ptr<CarSettings> settings) {
    World& world = root.GetWorld();
    // Stays open until EndBuild, after the last reference is wired. A return added in between
    // would leave the build open.
    world.BeginBuild();
    const CarKit kit;

    GameObject& swerveObject = Node(root, "Swerve");
    // Added first so the movement step reads this frame's lateral input.
    auto& swerve = swerveObject.AddComponent<CarSwerveController>();
    swerve.carSettings = settings;

    GameObject& model = Node(swerveObject, "CarModel");
    auto& shadow = model.AddComponent<BlobShadow>();
    shadow.size = {3.0f, 5.4f};
    shadow.opacity = 0.55f;

    GameObject& body = Node(model, "Body");
    BuildBody(body, kit);

    GameObject& wheelGroup = Node(model, "Wheels");
    const std::array<WheelPlace, 4> places{{{"WheelFL", {-1.1f, 0.5f, 1.35f}},
                                            {"WheelFR", {1.1f, 0.5f, 1.35f}},
                                            {"WheelRL", {-1.1f, 0.5f, -1.35f}},
                                            {"WheelRR", {1.1f, 0.5f, -1.35f}}}};

    auto& follower = root.AddComponent<PathFollower>();
    auto& nitro = root.AddComponent<CarNitroController>();
    auto& movement = root.AddComponent<CarMovementController>();
    // Last use of the pointer, so it can be moved; the swerve controller has already taken its
    // copy, and both share one settings object.
    movement.carSettings = std::move(settings);
    movement.playerSwerveController = &swerve;
    movement.carNitroController = &nitro;
    movement.pathFollower = &follower;
    movement.car = &model.GetTransform();
    movement.body = &body.GetTransform();
    // Must match the node name used in BuildBody and run after it.
    movement.steeringWheel = body.GetTransform().Find("SteeringWheel");
    // Wheels are appended in table order, so reordering the table changes which index means which
    // wheel.
    for (const WheelPlace& place : places)
        movement.wheels.emplace_back(&BuildWheel(wheelGroup, kit, place));
    world.EndBuild();
}

void RegisterCarPrefab(World& world, std::shared_ptr<CarSettings> settings) {
    // The lambda keeps its own shared pointer and passes a copy to each build, so the template can
    // be built repeatedly and the settings outlive this call.
    world.prefabs.Register("Car", [settings](GameObject& root) { BuildCar(root, settings); });
}

}  // namespace zr
