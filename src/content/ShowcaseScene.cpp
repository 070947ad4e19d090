// Sections: the two small behaviours (driver, orbit); the shared kit of shapes and looks; the
// car, zombies, trees and houses; effects (splash, nitro, pickup trail, tyre trails); the UI;
// the scene itself.

#include "content/ShowcaseScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/TrailRenderer.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RoadMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

// Drives the car down the path (the follower only moves when told to) and weaves its body
// from side to side, so the tyre trails draw curves.
class ShowcaseDriver final : public Component {
  public:
    // The car's visible part, a child of the object the follower moves. Weaving the child leaves
    // the position along the path alone.
    Ref<Transform> body;
    float weaveWidth = 1.2f;  // world units either side
    float weaveSpeed = 2.0f;  // radians per second

    // The yaw follows the cosine because that is the rate of change of the sine offset: the nose
    // turns most while crossing the middle and points straight ahead at either edge. Sideways
    // speed peaks at 1.2 * 2 = 2.4 units per second, which against a forward 14 is a slope of
    // about 9.7 degrees, close to the 8 used here.
    void Update() override {
        if (auto* follower = GetGameObject().GetComponent<PathFollower>()) follower->Advance();
        if (Transform* t = body.Get()) {
            const auto phase = static_cast<float>(GetWorld().time.time) * weaveSpeed;
            t->SetLocalPosition({std::sin(phase) * weaveWidth, 0.0f, 0.0f});
            t->SetLocalEulerAngles({0.0f, std::cos(phase) * 8.0f, 0.0f});
        }
    }
};

// Placement from a fixed seed, so every run (and every screenshot) shows the same scene.
class Scatter {
  public:
    // Each call advances the one shared engine, so adding, removing or reordering a call shifts
    // the values drawn after it and with them the rest of the layout. `min` must not exceed `max`.
    // The distribution's exact results depend on the standard library, so another one may place
    // things differently.
    float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }

  private:
    std::mt19937 engine_{7};
};

// Circles its object round the point it started at (the pickup with its glowing trail).
class ShowcaseOrbit final : public Component {
  public:
    float radius = 2.5f;  // world units
    float speed = 4.0f;   // radians per second

    // The object must be in place before Start runs. Update then writes absolute positions from
    // this centre, so moving the object later has no lasting effect.
    void Start() override { centre_ = GetTransform().Position(); }
    // The bob runs at twice the angle, giving two rises and falls of 0.4 units per lap. At 4
    // radians per second a lap takes about 1.6 seconds.
    void Update() override {
        const auto angle = static_cast<float>(GetWorld().time.time) * speed;
        const float bob = std::sin(angle * 2.0f) * 0.4f;
        GetTransform().SetPosition(
            centre_ + glm::vec3(std::cos(angle) * radius, bob, std::sin(angle) * radius));
    }

  private:
    glm::vec3 centre_{0.0f};
};

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<Material>;

// Moves the mesh into shared, read-only ownership, so many renderers can use one copy and none can
// alter it for the others.
MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// Position, scale and rotation are local to `parent`, so a part given to another part as its child
// also takes on that part's scale and rotation. The new part is returned to allow such nesting, as
// the wheel hubs do.
GameObject& Part(World& world, GameObject& parent, const char* name, MeshPtr mesh,
                 MaterialPtr material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                 glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& part = world.CreateGameObject(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(scale);
    part.GetTransform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// The shared shapes and looks, made once per scene build.
struct Kit {
    // Most shapes measure one unit across, so a part's scale reads directly as its size. The
    // capsule is two units tall: a vertical scale of 0.55 makes legs 1.1 units high.
    MeshPtr cube = Share(MeshBuilder::Box());
    MeshPtr wheel = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 12));
    MeshPtr capsule = Share(MeshBuilder::Capsule(0.5f, 2.0f, 6, 2));
    MeshPtr sphere = Share(MeshBuilder::Sphere(0.5f, 8, 5));
    MeshPtr head = Share(MeshBuilder::Sphere(0.5f, 6, 4));
    MeshPtr cone = Share(MeshBuilder::Cone(0.5f, 1.0f, 8));
    MeshPtr trunk = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 6));
    // Parts hold these materials by shared pointer, so changing one later changes each object that
    // uses it. The pointers also keep them alive after the kit itself is gone.
    MaterialPtr carRed = Material::Create(Color::Hex(0xD93A3A), "car");
    MaterialPtr stripe = Material::Create(Color::White(), "stripe");
    MaterialPtr glass = Material::Create(Color::Hex(0x27313F), "glass");
    MaterialPtr tyre = Material::Create(Color::Hex(0x1E1F24), "tyre");
    MaterialPtr hub = Material::Create(Color::Hex(0xB8BEC8), "hub");
    MaterialPtr lamp = Material::Create(Color::Hex(0xFFF4C2), "lamp");
    std::array<MaterialPtr, 3> skins{Material::Create(Color::Hex(0x8FBF6A)),
                                     Material::Create(Color::Hex(0x7E9C7A)),
                                     Material::Create(Color::Hex(0xB8C4A8))};
    std::array<MaterialPtr, 5> clothes{
        Material::Create(Color::Hex(0xF2F2F2)), Material::Create(Color::Hex(0x3B5BA5)),
        Material::Create(Color::Hex(0x7A5230)), Material::Create(Color::Hex(0xE36FA8)),
        Material::Create(Color::Hex(0xF0C419))};
    MaterialPtr trousers = Material::Create(Color::Hex(0x4A5568));
    MaterialPtr bark = Material::Create(Color::Hex(0x8A5A3B));
    MaterialPtr leaves = Material::Create(Color::Hex(0x3E9E4F));
    std::array<MaterialPtr, 3> walls{Material::Create(Color::Hex(0xF6D8AE)),
                                     Material::Create(Color::Hex(0xBFD9F2)),
                                     Material::Create(Color::Hex(0xF2C1C1))};
    MaterialPtr roof = Material::Create(Color::Hex(0xB5523B));
    MaterialPtr hazard = Material::Create(Color::Hex(0xF28C28));

    // Member initialisers run before this body, so `lamp` already points to its material here.
    Kit() { lamp->emission = Color(0.6f, 0.55f, 0.3f); }
};

// An empty root with one "Body" child that holds the visible parts. The path follower moves the
// root and the driver weaves the body. BuildScene looks the child up by the name "Body", so the
// two must change together. The front is towards +Z.
GameObject& BuildCar(World& world, const Kit& kit) {
    GameObject& car = world.CreateGameObject("Car");
    GameObject& body = world.CreateGameObject("Body", &car);
    Part(world, body, "Chassis", kit.cube, kit.carRed, {0, 0.75f, 0}, {2.1f, 0.7f, 4.2f});
    Part(world, body, "Hood", kit.cube, kit.carRed, {0, 1.2f, 1.25f}, {2.0f, 0.25f, 1.6f});
    // The hood's top is at 1.2 + 0.125 = 1.325 and the stripe reaches 1.36, so it stands slightly
    // proud and the two surfaces do not flicker against each other. The windows, 1.95 wide on a
    // 1.9 cabin, use the same trick.
    Part(world, body, "Stripe", kit.cube, kit.stripe, {0, 1.34f, 1.25f}, {0.45f, 0.04f, 1.6f});
    Part(world, body, "Cabin", kit.cube, kit.carRed, {0, 1.55f, -0.2f}, {1.9f, 0.95f, 1.5f});
    Part(world, body, "Windows", kit.cube, kit.glass, {0, 1.62f, -0.2f}, {1.95f, 0.55f, 1.3f});
    Part(world, body, "Windshield", kit.cube, kit.glass, {0, 1.62f, 0.52f}, {1.7f, 0.6f, 0.08f});
    Part(world, body, "RearWindow", kit.cube, kit.glass, {0, 1.66f, -0.96f}, {1.6f, 0.5f, 0.06f});
    Part(world, body, "Bed", kit.cube, kit.carRed, {0, 1.2f, -1.55f}, {2.0f, 0.25f, 1.1f});
    Part(world, body, "LampL", kit.cube, kit.lamp, {-0.7f, 0.85f, 2.12f}, {0.4f, 0.2f, 0.06f});
    Part(world, body, "LampR", kit.cube, kit.lamp, {0.7f, 0.85f, 2.12f}, {0.4f, 0.2f, 0.06f});
    for (const float x : {-1.1f, 1.1f}) {
        for (const float z : {-1.35f, 1.35f}) {
            // Turned 90 degrees about Z so the cylinder's axis lies across the car. It is one unit
            // in diameter with its centre at 0.5, so it just touches the ground.
            GameObject& wheel = Part(world, body, "Wheel", kit.wheel, kit.tyre, {x, 0.5f, z},
                                     {1.0f, 0.45f, 1.0f}, {0, 0, 90});
            // In the wheel's own space, where Y runs along the axle and is scaled by 0.45. The hub
            // spans 0.48 to 0.56 against the wheel's half height of 0.5, so it sticks out about
            // 0.03 units.
            Part(world, wheel, "Hub", kit.wheel, kit.hub, {0, x > 0 ? 0.52f : -0.52f, 0},
                 {0.5f, 0.08f, 0.5f});
        }
    }
    // On the body rather than the root, so the shadow weaves with what is seen.
    auto& shadow = body.AddComponent<BlobShadow>();
    shadow.size = {3.0f, 5.4f};
    shadow.opacity = 0.55f;
    return car;
}

// `look` picks skin and shirt separately, by remainders of 3 and 5, so a run of consecutive
// numbers gives 15 different pairs before one repeats. Number 7 gets skin 1 and shirt 2. `at` is
// the point on the ground between the feet.
GameObject& BuildZombie(World& world, const Kit& kit, int look, const glm::vec3& at, float yaw) {
    GameObject& zombie = world.CreateGameObject("Zombie");
    zombie.GetTransform().SetPosition(at);
    zombie.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    const MaterialPtr& skin = kit.skins[look % kit.skins.size()];
    const MaterialPtr& shirt = kit.clothes[look % kit.clothes.size()];
    Part(world, zombie, "Legs", kit.capsule, kit.trousers, {0, 0.55f, 0}, {0.55f, 0.55f, 0.4f});
    // Spans 0.8 to 1.7: it overlaps the legs, which end at 1.1, and meets the head, which starts
    // at 1.7, so no gap shows.
    Part(world, zombie, "Torso", kit.capsule, shirt, {0, 1.25f, 0}, {0.7f, 0.45f, 0.45f});
    Part(world, zombie, "Head", kit.head, skin, {0, 1.95f, 0.05f}, glm::vec3(0.5f));
    for (const float x : {-0.42f, 0.42f}) {
        Part(world, zombie, "Arm", kit.cube, skin, {x, 1.45f, 0.35f}, {0.18f, 0.18f, 0.7f},
             {-8, 0, 0});
    }
    auto& shadow = zombie.AddComponent<BlobShadow>();
    shadow.size = {1.3f, 1.3f};
    return zombie;
}

// Sizes and heights grow together with `size`, which keeps the trunk's foot on the ground. At size
// 1 the trunk ends at 1.8, inside the crown that begins at 1.3.
void BuildTree(World& world, const Kit& kit, const glm::vec3& at, float size) {
    GameObject& tree = world.CreateGameObject("Tree");
    tree.GetTransform().SetPosition(at);
    Part(world, tree, "Trunk", kit.trunk, kit.bark, {0, 0.9f * size, 0},
         {0.35f * size, 1.8f * size, 0.35f * size});
    Part(world, tree, "Crown", kit.sphere, kit.leaves, {0, 2.4f * size, 0}, glm::vec3(2.2f * size));
}

void BuildHouse(World& world, const Kit& kit, const glm::vec3& at, float yaw, int look) {
    GameObject& house = world.CreateGameObject("House");
    house.GetTransform().SetPosition(at);
    house.GetTransform().SetEulerAngles({0, yaw, 0});
    Part(world, house, "Walls", kit.cube, kit.walls[look % kit.walls.size()], {0, 1.6f, 0},
         {6.0f, 3.2f, 5.0f});
    // The two slabs tilt in opposite directions so their inner ends rise and meet at the middle:
    // 1.8 * cos 35° is about 1.47, almost the 1.5 they are set off from the centre.
    Part(world, house, "RoofL", kit.cube, kit.roof, {-1.5f, 3.9f, 0}, {3.6f, 0.3f, 5.6f},
         {0, 0, 35});
    Part(world, house, "RoofR", kit.cube, kit.roof, {1.5f, 3.9f, 0}, {3.6f, 0.3f, 5.6f},
         {0, 0, -35});
    Part(world, house, "Door", kit.cube, kit.glass, {0, 0.9f, -2.52f}, {1.0f, 1.8f, 0.08f});
}

// `body` must be the car's weaving child: the flame and the tyre marks are attached to it and move
// along. The splash and the pickup stand free at the world positions given.
void BuildEffects(World& world, GameObject& body, const glm::vec3& burstAt,
                  const glm::vec3& pickupAt) {
    GameObject& burst = world.CreateGameObject("Splash");
    burst.GetTransform().SetPosition(burstAt);
    // Pitched up by 90 degrees so that the spray goes upwards instead of along the ground.
    burst.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& splash = burst.AddComponent<ParticleEffect>();
    splash.duration = 0.8f;
    splash.looping = true;
    splash.playOnAwake = true;
    // The effect emits in bursts alone, with the steady rate set to zero. Particles live up to 1.2
    // seconds and a loop lasts 0.8, so at most two bursts overlap: 80 particles, within the limit
    // of 120.
    splash.burstCount = 40;
    splash.emissionRate = 0.0f;
    splash.maxParticles = 120;
    splash.startLifetime = {0.7f, 1.2f};
    splash.startSpeed = {4.0f, 8.0f};
    splash.startSize = {0.35f, 0.7f};
    splash.startColor = Color::Hex(0x7BE04A);
    splash.spreadAngle = 50.0f;
    splash.gravityModifier = 1.2f;
    splash.sizeOverLife = {1.0f, 0.3f};
    splash.simulationSpace = SimulationSpace::World;

    GameObject& exhaust = world.CreateGameObject("Nitro", &body);
    exhaust.GetTransform().SetLocalPosition({0.0f, 0.7f, -2.3f});
    // Turned round so the flame shoots backwards from just behind the chassis, whose rear face is
    // at -2.1.
    exhaust.GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto& flame = exhaust.AddComponent<ParticleEffect>();
    flame.looping = true;
    flame.playOnAwake = true;
    flame.emissionRate = 90.0f;
    // 90 particles a second living at most 0.35 seconds makes about 32 at once, so this limit is
    // not reached.
    flame.maxParticles = 80;
    flame.startLifetime = {0.2f, 0.35f};
    flame.startSpeed = {5.0f, 7.0f};
    flame.startSize = {0.5f, 0.8f};
    flame.startColor = Color(1.0f, 0.55f, 0.15f);
    flame.spreadAngle = 10.0f;
    flame.sizeOverLife = {1.0f, 0.2f};
    flame.additive = true;
    // Simulated in world space, so flames already emitted stay behind as the car drives on instead
    // of being carried with it.
    flame.simulationSpace = SimulationSpace::World;

    GameObject& pickup = world.CreateGameObject("Pickup");
    pickup.GetTransform().SetPosition(pickupAt);
    auto pickupLook = Material::Create(Color::Hex(0x3FE6F2), "pickup");
    pickupLook->emission = Color(0.1f, 0.45f, 0.5f);
    pickup.AddComponent<MeshRenderer>(Share(MeshBuilder::Sphere(0.5f, 8, 5)), pickupLook);
    pickup.GetTransform().SetLocalScale(glm::vec3(0.8f));
    pickup.AddComponent<ShowcaseOrbit>();
    auto& glow = pickup.AddComponent<TrailRenderer>();
    // The pickup circles at 2.5 * 4 = 10 units per second, so the trail is about 7 units long, a
    // little under half of its 15.7-unit circle.
    glow.time = 0.7f;
    glow.startWidth = 0.6f;
    glow.endWidth = 0.0f;
    glow.minVertexDistance = 0.15f;
    glow.additive = true;
    glow.SetColor(Color(0.25f, 0.9f, 1.0f, 0.9f));
    pickup.AddComponent<BlobShadow>().size = {1.0f, 1.0f};

    for (const float x : {-1.1f, 1.1f}) {
        GameObject& tyreMark = world.CreateGameObject("Skid", &body);
        // The offsets match the rear wheels, and the small height lifts the marks clear of the
        // road surface. As children of the body they also follow its weave, which is what bends
        // the marks.
        tyreMark.GetTransform().SetLocalPosition({x, 0.06f, -1.35f});
        auto& trail = tyreMark.AddComponent<TrailRenderer>();
        // At the follower's 14 units per second this leaves marks about 22 units long. Equal start
        // and end widths keep them from tapering.
        trail.time = 1.6f;
        trail.startWidth = 0.45f;
        trail.endWidth = 0.45f;
        trail.minVertexDistance = 0.4f;
        trail.SetColor(Color(0.08f, 0.08f, 0.1f, 0.55f));
    }
}

// Both anchors are the same point, so the element does not stretch with its parent and `size` is
// its real size. Positions count from that point: an anchor at the top needs a negative y to move
// down into view.
RectTransform& Element(World& world, GameObject& parent, const char* name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size) {
    GameObject& object = world.CreateGameObject(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Adds its own Text and Outline, so use it once per object.
Text& Label(GameObject& object, const char* text, int size) {
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.alignment = TextAnchor::MiddleCenter;
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Otherwise the caption lying over a button could catch the taps meant for it.
    label.SetRaycastTarget(false);
    auto& outline = object.AddComponent<Outline>();
    outline.effectDistance = {2.5f, -2.5f};
    outline.effectColor = Color(0.08f, 0.09f, 0.14f, 0.9f);
    return label;
}

void BuildInterface(World& world) {
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();

    RectTransform& title = Element(world, root, "Title", {0.5f, 1.0f}, {0, -120}, {640, 110});
    Text& titleText = Label(title.GetGameObject(), "ZED RALLY", 84);
    titleText.resizeTextForBestFit = true;
    titleText.resizeTextMinSize = 40;
    titleText.resizeTextMaxSize = 84;
    auto& shadow = title.GetGameObject().AddComponent<Shadow>();
    shadow.effectDistance = {0, -7};
    shadow.effectColor = Color(0, 0, 0, 0.35f);

    RectTransform& bar = Element(world, root, "NitroBar", {0.5f, 1.0f}, {0, -215}, {420, 34});
    auto& back = bar.GetGameObject().AddComponent<Image>();
    back.SetColor(Color(0.1f, 0.12f, 0.18f, 0.75f));
    back.cornerRadius = 17.0f;
    // Leaves a rim of 6 units at the ends and 5 above and below. Each corner radius is half its
    // bar's height, 17 of 34 and 12 of 24, so both have round ends.
    RectTransform& fill =
        Element(world, bar.GetGameObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {408, 24});
    auto& fillImage = fill.GetGameObject().AddComponent<Image>();
    fillImage.SetColor(Color::Hex(0x38E0F0));
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.SetFillAmount(0.65f);
    fillImage.cornerRadius = 12.0f;

    RectTransform& button = Element(world, root, "StartButton", {0.5f, 0.0f}, {0, 170}, {460, 120});
    auto& face = button.GetGameObject().AddComponent<Image>();
    face.SetColor(Color::Hex(0xF5B82E));
    face.cornerRadius = 30.0f;
    button.GetGameObject().AddComponent<Button>();
    auto& buttonShadow = button.GetGameObject().AddComponent<Shadow>();
    buttonShadow.effectDistance = {0, -8};
    buttonShadow.effectColor = Color(0.45f, 0.25f, 0.0f, 0.9f);
    RectTransform& caption =
        Element(world, button.GetGameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {440, 100});
    Label(caption.GetGameObject(), "TAP TO START", 46);
}

// The order matters: props, road and car are placed from the path, so it comes first, and the
// effects and the camera need the finished car. The random source is created afresh here, so
// loading the scene again gives the same layout.
void BuildScene(World& world, const ShowcaseOptions& showcase) {
    Scatter random;
    const Kit kit;

    RenderSettings& look = RenderSettings::Of(world);
    // Starts from the defaults, so nothing set by an earlier scene carries over into this one.
    look = RenderSettings{};
    look.skybox.topColor = Color::Hex(0x5BA8F5);
    look.skybox.horizonColor = Color::Hex(0xCFE9FF);
    look.skybox.groundColor = Color::Hex(0xCFE9FF);
    // The same colour as the horizon and the sky's lower half, so the distant ground fades into
    // the sky without a visible edge.
    look.fogColor = Color::Hex(0xCFE9FF);
    look.fogStartDistance = 30.0f;
    look.fogEndDistance = 120.0f;
    // Places the sun drawn in the sky. The light has its own rotation below, so changing one does
    // not move the other.
    look.skybox.sunDirection = {0.55f, 0.15f, 1.0f};
    look.skybox.sunSize = 2.2f;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -70.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.color = Color(1.0f, 0.96f, 0.88f);
    light.intensity = 0.7f;

    GameObject& ground = world.CreateGameObject("Ground");
    ground.AddComponent<MeshRenderer>(Share(MeshBuilder::Plane(600.0f, 600.0f)),
                                      Material::Create(Color::Hex(0x7CC15A), "grass"));

    GameObject& pathObject = world.CreateGameObject("Path");
    // The follower keeps a pointer to this component, so the path object has to live as long as
    // the car.
    auto& path = pathObject.AddComponent<SplinePath>(std::vector<glm::vec3>{{0, 0, -20},
                                                                            {0, 0, 20},
                                                                            {10, 0, 60},
                                                                            {4, 0, 100},
                                                                            {-14, 0, 140},
                                                                            {-8, 0, 190},
                                                                            {6, 0, 240}});
    GameObject& road = world.CreateGameObject("Road");
    road.AddComponent<MeshRenderer>(Share(BuildRoadMesh(path)),
                                    Material::Create(Color::White(), "road"));

    for (int i = 0; i < showcase.zombies; ++i) {
        // Spreads the zombies evenly from 58 up to, but not including, 148. With nine of them the
        // gap is 10 units: 58, 68 and so on to 138.
        const float along = 58.0f + 90.0f * static_cast<float>(i) / std::max(showcase.zombies, 1);
        const glm::vec3 centre = path.PositionAt(along);
        const glm::vec3 tangent = path.TangentAt(along);
        // The tangent turned a quarter circle on the ground, pointing to the right of travel: a
        // tangent of (0, 0, 1) gives (1, 0, 0).
        const glm::vec3 right(tangent.z, 0.0f, -tangent.x);
        const glm::vec3 at = centre + right * random.Range(-3.8f, 3.8f);
        // Faces back against +Z, give or take 40 degrees. The yaw is in world terms and does not
        // follow the road's bends.
        BuildZombie(world, kit, i, at, 180.0f + random.Range(-40.0f, 40.0f));
    }
    for (int i = 0; i < 26; ++i) {
        const float along = -10.0f + static_cast<float>(i) * 9.0f;
        const glm::vec3 centre = path.PositionAt(along);
        const glm::vec3 tangent = path.TangentAt(along);
        const glm::vec3 right(tangent.z, 0.0f, -tangent.x);
        // Even numbers go left and odd ones right, so neighbours on the same side are 18 units
        // apart along the road.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Picks 2, 7, 12, 17 and 22: five houses among 21 trees. Since 5 is odd, the houses switch
        // sides each time too. They stand further out than the trees because they are much wider.
        if (i % 5 == 2) {
            const glm::vec3 at = centre + right * side * random.Range(15.0f, 19.0f);
            BuildHouse(world, kit, at, side > 0 ? -90.0f : 90.0f, i);
        } else {
            // Drawn in its own statement, ahead of the size. Two draws inside one argument list
            // would have no fixed order, and the layout could vary between compilers.
            const glm::vec3 at = centre + right * side * random.Range(8.5f, 14.0f);
            BuildTree(world, kit, at, random.Range(0.8f, 1.3f));
        }
    }

    for (int i = 0; i < 8; ++i) {  // traffic cones along the right kerb
        const float along = 40.0f + static_cast<float>(i) * 4.0f;
        const glm::vec3 tangent = path.TangentAt(along);
        const glm::vec3 right(tangent.z, 0.0f, -tangent.x);
        GameObject& cone = world.CreateGameObject("Cone");
        // Outside the 3.8 units the zombies keep to, so cones and zombies do not share ground
        // where their stretches overlap.
        cone.GetTransform().SetPosition(path.PositionAt(along) + right * 5.6f);
        Part(world, cone, "Body", kit.cone, kit.hazard, {0, 0.4f, 0}, {0.5f, 0.8f, 0.5f});
        Part(world, cone, "Foot", kit.cube, kit.hazard, {0, 0.03f, 0}, {0.6f, 0.06f, 0.6f});
    }

    GameObject& car = BuildCar(world, kit);
    auto& follower = car.AddComponent<PathFollower>();
    follower.followSpeed = 14.0f;
    follower.SetPath(&path);
    // The first zombie stands at 58, so the car has 38 units, or about 2.7 seconds, before it gets
    // there.
    follower.SetDistance(20.0f);
    // The result is used without a null check, so it relies on BuildCar naming the child "Body".
    GameObject& body = car.GetTransform().Find("Body")->GetGameObject();
    car.AddComponent<ShowcaseDriver>().body = &body.GetTransform();
    // The burst sits a little beyond the pickup, which circles 1.6 units up and, with its bob,
    // stays between 1.2 and 2.0.
    BuildEffects(world, body, path.PositionAt(66.0f) + glm::vec3(2.0f, 0.4f, 0.0f),
                 path.PositionAt(60.0f) + glm::vec3(0.0f, 1.6f, 0.0f));

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 62.0f;
    // The brain sits on the real camera, while the shot itself is described by the virtual camera
    // on a separate object.
    cameraObject.AddComponent<CameraBrain>();
    GameObject& rig = world.CreateGameObject("Driving Camera");
    auto& view = rig.AddComponent<VirtualCamera>();
    // Follows the car's root, not the weaving body, so the view stays steady while the car sways.
    // Aiming 12 units ahead keeps the road in front in the picture.
    view.follow = &car.GetTransform();
    view.followOffset = {0.0f, 6.0f, -9.0f};
    view.lookAt = &car.GetTransform();
    view.lookAtOffset = {0.0f, 0.0f, 12.0f};
    view.fieldOfView = 62.0f;

    BuildInterface(world);
}

}  // namespace

void BuildShowcaseScene(World& world, const ShowcaseOptions& showcase) {
    // The builder is stored and may run again on a later load, so it captures the options by
    // value; a reference could outlive the caller's object.
    world.scenes.Register(0, "Showcase", [showcase](World& w) { BuildScene(w, showcase); });
    world.scenes.LoadNow(world, 0);
}

// The application's options have no effect on this scene: it is built with the default showcase
// options.
void BuildShowcaseScene(World& world, const AppOptions& /*options*/) {
    BuildShowcaseScene(world, ShowcaseOptions{});
}

}  // namespace zr
