// The zombie templates. Sections: looks by type, shared kit (meshes, materials), rig (the
// eleven bones and their ragdoll parts: seven bodies, the forearms and shins stiff), effects and
// income text, wiring (components and their references), registration (layers, settings, prefabs,
// pools).

#include "content/ZombiePrefabs.h"
#include "content/SceneNodes.h"
#include "content/UiNodes.h"

// Sections: looks by type; shared kit; rig; effects and income text; wiring; registration.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ZombieRig.h"
#include "platform/animation/Animator.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/EnumInfo.h"
#include "world/ZombieAnimationController.h"
#include "world/ZombieCarImpactController.h"
#include "world/ZombieController.h"
#include "world/ZombieControllerFinder.h"
#include "world/ZombieFollowController.h"
#include "world/ZombieRagDollController.h"
#include "world/ZombieSettings.h"

namespace zr {

namespace {

// --- looks by type ------------------------------------------------------------------------

enum class Build { Normal, Slim, Wide };
enum class Hair { None, Short, Long, Ponytail };

struct Look {
    Build build;
    std::uint32_t skin, top, bottom, hair;
    Hair hairStyle;
    bool sleeveless;  // upper arms show skin
    bool skirt;       // hips carry a skirt and the lower legs show skin
    bool cap;         // police cap and badge
    bool checks;      // a darker band across the shirt
};

constexpr std::uint32_t kGreen = 0x8FBF6A, kGreyGreen = 0x7E9C7A, kPale = 0xB8C4A8;

constexpr std::array<Look, 9> kLooks{{
    {Build::Normal, kGreen, 0xF2F2F2, 0x3B5BA5, 0x3A2A1E, Hair::Short, false, false, false, false},
    {Build::Normal, kGreyGreen, 0x7A5230, 0x7D8088, 0, Hair::None, false, false, false, false},
    {Build::Slim, kPale, 0xE36FA8, 0xE36FA8, 0x8C4A2F, Hair::Long, true, true, false, false},
    {Build::Slim, kGreen, 0xF0C419, 0x7D4BA8, 0x2B2B2B, Hair::Ponytail, true, true, false, false},
    {Build::Slim, kGreyGreen, 0x3E8E5A, 0x3A3F4A, 0x5A3A22, Hair::Long, false, false, false, false},
    {Build::Wide, kPale, 0xF2F2F2, 0x4A5568, 0, Hair::None, true, false, false, false},
    {Build::Wide, kGreen, 0xC0392B, 0x3B5BA5, 0x3A2A1E, Hair::Short, false, false, false, true},
    {Build::Wide, kGreyGreen, 0xF08A24, 0xF08A24, 0, Hair::None, false, false, false, false},
    {Build::Normal, kPale, 0x1F2D4F, 0x1F2D4F, 0x2B2B2B, Hair::Short, false, false, true, false},
}};

// Proportions of a build; bone positions are relative to the parent bone.
struct Frame {
    float hipHeight;  // hips above the ground
    glm::vec3 hips;   // hip box
    glm::vec3 torso;  // spine box, standing on the spine bone
    glm::vec3 head;   // head box, standing on the head bone
    float shoulderX, shoulderY;
    float upperArmRadius, lowerArmRadius;
    float legX, upperLegRadius, lowerLegRadius;
};

constexpr float kSpineOffset = 0.1f;  // spine bone above the hips
constexpr float kLegOffset = 0.08f;   // leg bones below the hips
constexpr float kUpperArm = 0.34f, kLowerArm = 0.32f;

Frame FrameOf(Build build) {
    switch (build) {
        case Build::Slim:
            return {0.96f,
                    {0.36f, 0.2f, 0.24f},
                    {0.38f, 0.52f, 0.24f},
                    {0.27f, 0.29f, 0.27f},
                    0.25f,
                    0.46f,
                    0.065f,
                    0.055f,
                    0.09f,
                    0.08f,
                    0.07f};
        case Build::Wide:
            return {0.98f,
                    {0.56f, 0.24f, 0.38f},
                    {0.66f, 0.6f, 0.44f},
                    {0.3f, 0.3f, 0.3f},
                    0.40f,
                    0.52f,
                    0.095f,
                    0.085f,
                    0.15f,
                    0.12f,
                    0.105f};
        case Build::Normal:
        default:
            return {1.0f,
                    {0.38f, 0.2f, 0.24f},
                    {0.44f, 0.56f, 0.26f},
                    {0.28f, 0.3f, 0.28f},
                    0.28f,
                    0.5f,
                    0.075f,
                    0.065f,
                    0.1f,
                    0.09f,
                    0.08f};
    }
}

// --- shared kit ---------------------------------------------------------------------------

struct Palette {
    MaterialPtr skin, top, bottom, hair, band, accent, eyes;
};

// The dead look: bruised, darkened flesh with blood blotches, far from the road's grey, so the
// limp body still reads as a body.
MaterialPtr DeadLook() {
    constexpr int kSize = 32;
    auto skin = std::make_shared<Texture>(kSize, kSize, Color::Hex(0x7A4E3E));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // A fixed hash: the same blotches on every corpse and every run.
            const std::uint32_t h = (static_cast<std::uint32_t>(x / 4) * 73856093u) ^
                                    (static_cast<std::uint32_t>(y / 4) * 19349663u);
            const std::uint32_t v = (h ^ (h >> 13)) % 7u;
            if (v == 0) skin->SetPixel(x, y, Color::Hex(0x8E1414));
            if (v == 1) skin->SetPixel(x, y, Color::Hex(0x5A1010));
            if (v == 2) skin->SetPixel(x, y, Color::Hex(0x5E3A2E));
        }
    }
    skin->filterLinear = false;
    MaterialPtr dead = Material::Create(Color::White(), "DeadZombie");
    dead->texture = std::move(skin);
    dead->vertexColors = false;  // the bruises cover the clothes' colours of the body mesh
    return dead;
}

// The pieces of a body as they lie on its bones, gathered while the rig is built. Every copy
// of a type lays the same pieces on the same bones in the same order, so the type's skinned
// mesh is made once (Kit::BodyMesh) and each copy only brings its bones.
struct BodyPlan {
    enum class Shape { Box, Limb };
    struct Part {
        int bone;
        Shape shape;
        Color colour;
        glm::vec3 position, scale;
    };
    std::vector<Ref<Transform>> bones;
    std::vector<Part> parts;

    void Add(GameObject& bone, Shape shape, const MaterialPtr& look, glm::vec3 position,
             glm::vec3 scale) {
        Transform* at = &bone.GetTransform();
        auto known = std::find(bones.begin(), bones.end(), at);
        if (known == bones.end()) known = bones.insert(bones.end(), Ref<Transform>(at));
        parts.push_back(
            {static_cast<int>(known - bones.begin()), shape, look->color, position, scale});
    }
    // A capsule hanging from its bone, `length` long.
    void Limb(GameObject& bone, const MaterialPtr& look, float radius, float length) {
        Add(bone, Shape::Limb, look, {0.0f, -length * 0.5f, 0.0f},
            {radius * 2.0f, length * 0.5f, radius * 2.0f});
    }

    // The pieces merged in their bones' spaces, each in its colour, with `limb` for the limbs.
    Mesh Merge(const Mesh& box, const Mesh& limb) const {
        Mesh mesh;
        for (const Part& part : parts) {
            const std::size_t first = mesh.vertices.size();
            const glm::mat4 place = glm::translate(glm::mat4(1.0f), part.position) *
                                    glm::scale(glm::mat4(1.0f), part.scale);
            mesh.Append(part.shape == Shape::Box ? box : limb, place, part.colour);
            for (std::size_t v = first; v < mesh.vertices.size(); ++v)
                mesh.vertices[v].bone = static_cast<float>(part.bone);
        }
        mesh.RecalculateBounds();
        return mesh;
    }
};

// Every vertex of a body stays this close to the hips, however the ragdoll folds (the longest
// chain, hips to a hand, is about 1.3 at scale 1).
constexpr float kBodyReach = 1.8f;

// What every copy shares: the meshes, each type's materials and body mesh, the dead look,
// each type's settings and the animator's motions.
struct Kit {
    MeshPtr box = std::make_shared<const Mesh>(MeshBuilder::Box());
    // Limbs by distance: a limb is a few pixels wide from about 18 units on, where six sides
    // look the same as eight (two cap rings keep the joints' shading), and a pixel or two from
    // 40 on, where a box does.
    Mesh limbNear = MeshBuilder::Capsule(0.5f, 2.0f, 8, 2);
    Mesh limbMid = MeshBuilder::Capsule(0.5f, 2.0f, 6, 2);
    Mesh limbFar = MeshBuilder::Box({1.0f, 2.0f, 1.0f});
    static constexpr float kMidFrom = 18.0f, kFarFrom = 40.0f;
    MaterialPtr body = Material::Create(Color::White(), "ZombieBody");  // colours in the mesh
    MaterialPtr dead = DeadLook();
    MeshPtr stain = std::make_shared<const Mesh>(MeshBuilder::Plane(1.0f, 1.0f));
    std::shared_ptr<Texture> blob = Texture::RadialBlob(64, 0.55f);
    std::array<Palette, 9> palettes;
    ZombiePrefabs::KindSettings settings;
    mutable std::array<MeshPtr, 9> bodies;  // by type, made by the first copy
    std::shared_ptr<const Animator::Motions> motions = Animator::Share(ZombieRig::Motions());

    const MeshPtr& BodyMesh(std::size_t type, const BodyPlan& plan) const {
        MeshPtr& made = bodies[type];
        if (!made) {
            // Only the GPU reads a body once it is drawn.
            const auto merged = [&](const Mesh& limb) {
                Mesh mesh = plan.Merge(*box, limb);
                mesh.releaseAfterUpload = true;
                return mesh;
            };
            Mesh mesh = merged(limbNear);
            mesh.fartherDetail = {{kMidFrom, std::make_shared<const Mesh>(merged(limbMid))},
                                  {kFarFrom, std::make_shared<const Mesh>(merged(limbFar))}};
            made = std::make_shared<const Mesh>(std::move(mesh));
        }
        return made;
    }

    explicit Kit(ZombiePrefabs::KindSettings kinds) : settings(std::move(kinds)) {
        const MaterialPtr eyes = Material::Create(Color::Hex(0x5A0F12), "ZombieEyes");
        eyes->emission = Color(0.25f, 0.02f, 0.02f);
        for (std::size_t i = 0; i < kLooks.size(); ++i) {
            const Look& look = kLooks[i];
            const std::string type = EnumInfo<ZombieTypes>::names[i];
            Color band = Color::Hex(look.top);
            band = Color(band.r * 0.55f, band.g * 0.55f, band.b * 0.55f);
            palettes[i] = {Material::Create(Color::Hex(look.skin), type + " skin"),
                           Material::Create(Color::Hex(look.top), type + " top"),
                           Material::Create(Color::Hex(look.bottom), type + " bottom"),
                           Material::Create(Color::Hex(look.hair), type + " hair"),
                           Material::Create(band, type + " band"),
                           Material::Create(Color::Hex(0xE8C547), type + " badge"),
                           eyes};
        }
    }
};

// --- rig ----------------------------------------------------------------------------------

// A bone at `position` under `parent`: a kinematic body, its collider (off until the ragdoll
// takes over) and a joint to the parent bone's body.
GameObject& Bone(GameObject& parent, const char* name, glm::vec3 position, float mass, int layer,
                 Rigidbody* parentBody, bool sweep = false) {
    GameObject& bone = parent.GetWorld().CreateGameObject(name, &parent);
    bone.SetLayer(layer);
    bone.GetTransform().SetLocalPosition(position);
    RigidbodySettings body;
    body.mass = mass;
    body.drag = 0.1f;
    body.angularDrag = 0.8f;
    body.isKinematic = true;
    // Swept motion is costly; the heavy core bones get it so the car cannot pass through them.
    body.collisionDetectionMode =
        sweep ? CollisionDetectionMode::ContinuousDynamic : CollisionDetectionMode::Discrete;
    bone.AddComponent<Rigidbody>(body);
    if (parentBody) {
        CharacterJointSettings joint;
        joint.connectedBody = parentBody;
        bone.AddComponent<CharacterJoint>(joint);
    }
    return bone;
}

// A forearm or shin: posed by the animator like any bone, but no body of its own. Its collider
// joins its parent's body, so in the ragdoll the limb stays as stiff as it was at the death,
// hanging from the one joint at the shoulder or the hip: two bodies and joints fewer a limb
// for the physics to step, and a limp body looks no different for it.
GameObject& StiffBone(GameObject& parent, const char* name, glm::vec3 position, int layer) {
    GameObject& bone = parent.GetWorld().CreateGameObject(name, &parent);
    bone.SetLayer(layer);
    bone.GetTransform().SetLocalPosition(position);
    return bone;
}

void BoxShape(GameObject& bone, glm::vec3 center, glm::vec3 size) {
    bone.AddComponent<BoxCollider>(BoxColliderSettings{center, size, false}).SetEnabled(false);
}

void CapsuleShape(GameObject& bone, float radius, float length) {
    CapsuleColliderSettings shape;
    shape.center = {0.0f, -length * 0.5f, 0.0f};
    shape.radius = radius;
    shape.height = length;
    bone.AddComponent<CapsuleCollider>(shape).SetEnabled(false);
}

void SetLimits(GameObject& bone, float lowTwist, float highTwist, float swing) {
    auto* joint = bone.GetComponent<CharacterJoint>();
    if (!joint) return;
    CharacterJointSettings settings = joint->Settings();
    settings.lowTwistLimit = lowTwist;
    settings.highTwistLimit = highTwist;
    settings.swing1Limit = swing;
    settings.swing2Limit = swing;
    joint->SetSettings(settings);
}

struct RigParts {
    GameObject* hips;
    GameObject* spine;
};

RigParts BuildRig(GameObject& root, const Kit& kit, const Look& look, const Palette& colours,
                  float m, BodyPlan& body) {
    using Shape = BodyPlan::Shape;
    const Frame f = FrameOf(look.build);
    const int layer = root.GetWorld().layers.Define(ZombiePrefabs::kDeadZombieLayer);
    const float upperLeg = (f.hipHeight - kLegOffset) * 0.5f;
    const float lowerLeg = upperLeg;

    GameObject& hips =
        Bone(root, ZombieRig::kHips, {0, f.hipHeight, 0}, 10 * m, layer, nullptr, true);
    BoxShape(hips, glm::vec3(0.0f), f.hips);
    body.Add(hips, Shape::Box, colours.bottom, glm::vec3(0.0f), f.hips);
    if (look.skirt) {
        const glm::vec3 skirt{f.hips.x + 0.08f, 0.36f, f.hips.z + 0.08f};
        body.Add(hips, Shape::Box, colours.bottom, {0, -0.16f, 0}, skirt);
    }

    Rigidbody* hipBody = hips.GetComponent<Rigidbody>();
    GameObject& spine =
        Bone(hips, ZombieRig::kSpine, {0, kSpineOffset, 0}, 15 * m, layer, hipBody, true);
    BoxShape(spine, {0, f.torso.y * 0.5f, 0}, f.torso);
    SetLimits(spine, -20, 30, 20);
    body.Add(spine, Shape::Box, colours.top, {0, f.torso.y * 0.5f, 0}, f.torso);
    if (look.checks) {
        body.Add(spine, Shape::Box, colours.band, {0, f.torso.y * 0.55f, 0},
                 {f.torso.x + 0.02f, 0.12f, f.torso.z + 0.02f});
    }
    if (look.cap) {
        body.Add(spine, Shape::Box, colours.accent,
                 {-f.torso.x * 0.25f, f.torso.y * 0.75f, f.torso.z * 0.5f + 0.01f},
                 {0.08f, 0.1f, 0.03f});
    }

    Rigidbody* spineBody = spine.GetComponent<Rigidbody>();
    GameObject& head =
        Bone(spine, ZombieRig::kHead, {0, f.torso.y + 0.04f, 0}, 5 * m, layer, spineBody);
    BoxShape(head, {0, f.head.y * 0.5f, 0}, f.head);
    SetLimits(head, -30, 30, 30);
    body.Add(head, Shape::Box, colours.skin, {0, f.head.y * 0.5f, 0}, f.head);
    Piece(head, "Eyes", kit.box, colours.eyes, {0, f.head.y * 0.62f, f.head.z * 0.5f},
          {f.head.x * 0.7f, 0.05f, 0.02f});
    switch (look.hairStyle) {
        case Hair::Short:
            if (!look.cap) {
                body.Add(head, Shape::Box, colours.hair, {0, f.head.y + 0.025f, -0.01f},
                         {f.head.x + 0.02f, 0.06f, f.head.z + 0.02f});
            }
            break;
        case Hair::Long:
            body.Add(head, Shape::Box, colours.hair, {0, f.head.y * 0.55f, -f.head.z * 0.3f},
                     {f.head.x + 0.04f, f.head.y * 1.25f, f.head.z * 0.5f});
            break;
        case Hair::Ponytail:
            body.Add(head, Shape::Box, colours.hair, {0, f.head.y * 0.8f, -f.head.z * 0.55f},
                     {0.1f, f.head.y * 0.7f, 0.12f});
            break;
        case Hair::None:
            break;
    }
    if (look.cap) {
        body.Add(head, Shape::Box, colours.top, {0, f.head.y + 0.04f, 0},
                 {f.head.x + 0.04f, 0.09f, f.head.z + 0.04f});
        body.Add(head, Shape::Box, colours.hair, {0, f.head.y + 0.01f, f.head.z * 0.5f + 0.06f},
                 {f.head.x, 0.03f, 0.12f});
    }

    const MaterialPtr& sleeve = look.sleeveless ? colours.skin : colours.top;
    const MaterialPtr& shin = look.skirt ? colours.skin : colours.bottom;
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        // Each limb's body carries the mass of both its bones.
        GameObject& upperArm = Bone(spine, left ? ZombieRig::kUpperArmL : ZombieRig::kUpperArmR,
                                    {side * f.shoulderX, f.shoulderY, 0}, 5 * m, layer, spineBody);
        CapsuleShape(upperArm, f.upperArmRadius, kUpperArm);
        SetLimits(upperArm, -70, 70, 60);
        body.Limb(upperArm, sleeve, f.upperArmRadius, kUpperArm);
        GameObject& lowerArm =
            StiffBone(upperArm, left ? ZombieRig::kLowerArmL : ZombieRig::kLowerArmR,
                      {0, -kUpperArm, 0}, layer);
        CapsuleShape(lowerArm, f.lowerArmRadius, kLowerArm);
        body.Limb(lowerArm, colours.skin, f.lowerArmRadius, kLowerArm);

        GameObject& upperLegBone = Bone(hips, left ? ZombieRig::kUpperLegL : ZombieRig::kUpperLegR,
                                        {side * f.legX, -kLegOffset, 0}, 11 * m, layer, hipBody);
        CapsuleShape(upperLegBone, f.upperLegRadius, upperLeg);
        SetLimits(upperLegBone, -80, 30, 30);
        body.Limb(upperLegBone, look.skirt ? colours.skin : colours.bottom, f.upperLegRadius,
                  upperLeg);
        GameObject& lowerLegBone =
            StiffBone(upperLegBone, left ? ZombieRig::kLowerLegL : ZombieRig::kLowerLegR,
                      {0, -upperLeg, 0}, layer);
        CapsuleShape(lowerLegBone, f.lowerLegRadius, lowerLeg);
        body.Limb(lowerLegBone, shin, f.lowerLegRadius, lowerLeg);
    }
    return {&hips, &spine};
}

// --- effects and income text ----------------------------------------------------------------

// Keeps the income text square to the camera whichever way the zombie faces. The camera is
// looked up once each time the text shows, not every frame: the search walks the whole scene.
class FaceCamera final : public Component {
  public:
    void OnEnable() override { lookedUp_ = false; }
    void LateUpdate() override {
        if (!lookedUp_) {
            camera_ = Camera::Main(GetWorld());
            lookedUp_ = true;
        }
        Camera* camera = camera_.Get();
        if (!camera) return;
        Transform& own = GetTransform();
        own.SetRotation(camera->GetTransform().Rotation());
        // The driving camera passes close by the text: up close it would fill the screen.
        const float distance = glm::length(own.Position() - camera->GetTransform().Position());
        own.SetLocalScale(glm::vec3(distance < kNearCamera ? 0.0f : kTextScale));
    }

    static constexpr float kNearCamera = 11.0f;  // world units
    static constexpr float kTextScale = 0.01f;   // canvas units to world units

  private:
    Ref<Camera> camera_;
    bool lookedUp_ = false;
};

ParticleEffect& Splash(GameObject& root, const char* name, const Color& colour) {
    GameObject& object = root.GetWorld().CreateGameObject(name, &root);
    object.GetTransform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    object.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.duration = 0.5f;
    effect.burstCount = 30;
    effect.emissionRate = 0.0f;
    effect.maxParticles = 40;
    effect.startLifetime = {0.5f, 0.9f};
    effect.startSpeed = {3.0f, 6.5f};
    effect.startSize = {0.15f, 0.32f};
    effect.startColor = colour;
    effect.spreadAngle = 65.0f;
    effect.shapeRadius = 0.2f;
    effect.gravityModifier = 1.2f;
    effect.sizeOverLife = {1.0f, 0.4f};
    effect.simulationSpace = SimulationSpace::World;
    return effect;
}

ParticleEffect& Puff(GameObject& root) {
    GameObject& object = root.GetWorld().CreateGameObject("DeathPuff", &root);
    object.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.duration = 0.4f;
    effect.burstCount = 12;
    effect.emissionRate = 0.0f;
    effect.maxParticles = 12;
    effect.startLifetime = {0.4f, 0.7f};
    effect.startSpeed = {1.0f, 2.2f};
    effect.startSize = {0.45f, 0.8f};
    effect.startColor = Color(0.85f, 0.85f, 0.8f, 0.7f);
    effect.spreadAngle = 180.0f;
    effect.sizeOverLife = {0.6f, 1.4f};
    effect.colorOverLife =
        Gradient{{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}};
    effect.simulationSpace = SimulationSpace::World;
    return effect;
}

// The "+N" text: a small world-space canvas that rises for a second over the corpse.
GameObject& IncomeText(GameObject& root, Text*& text, TweenAnimation*& rise) {
    GameObject& income = root.GetWorld().CreateGameObject("Income", &root);
    income.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    income.GetTransform().SetLocalScale(glm::vec3(FaceCamera::kTextScale));
    income.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    RectTransform::Of(income).SetSizeDelta({300.0f, 100.0f});
    text = &OutlinedLabel(income, "", 36, TextType::t4, 3.0f);  // small: coins carry the money
    text->SetColor(Color::Hex(0xFFD23F));
    TweenAnimationSettings up;
    up.type = TweenAnimationType::LocalMove;
    up.endValue = {0.0f, 1.5f, 0.0f};
    up.isRelative = true;
    up.duration = 1.0f;
    up.ease = Ease::OutQuad;
    up.autoPlay = false;
    rise = &income.AddComponent<TweenAnimation>(up);
    income.AddComponent<FaceCamera>();
    return income;
}

// --- wiring -------------------------------------------------------------------------------

void BuildZombie(GameObject& root, ZombieTypes type, const Kit& kit) {
    World& world = root.GetWorld();
    const auto index = static_cast<std::size_t>(type);
    const Look& look = kLooks[index];
    const Palette& colours = kit.palettes[index];
    const Frame frame = FrameOf(look.build);
    const std::shared_ptr<ZombieSettings>& settings = kit.settings[index];
    const ZombieSettings kind = settings ? *settings : ZombieSettings{};
    // Shapes take the scale they are built under. A size or mass of 0 or less (bad data) would
    // fold the zombie away or break the physics: such values stay at 1.
    const float scale = kind.BodyScale > 0.0f ? kind.BodyScale : 1.0f;
    const float mass = kind.MassScale > 0.0f ? kind.MassScale : 1.0f;
    root.GetTransform().SetLocalScale(glm::vec3(scale));
    const float radius = kind.CheckRadiusAmount;
    root.SetLayer(world.layers.Define(ZombiePrefabs::kSightLayer));

    auto& controller = root.AddComponent<ZombieController>();
    auto& ragdoll = root.AddComponent<ZombieRagDollController>();
    auto& follow = root.AddComponent<ZombieFollowController>();
    auto& animation = root.AddComponent<ZombieAnimationController>();
    auto& animator = root.AddComponent<Animator>(kit.motions);
    auto& sight = root.AddComponent<SphereCollider>(SphereColliderSettings{{}, radius, true});

    GameObject& body = world.CreateGameObject("Body", &root);
    body.SetLayer(world.layers.Define(ZombiePrefabs::kZombieLayer));
    RigidbodySettings main;
    main.mass = 60.0f * mass;
    main.useGravity = false;
    main.freezeRotation = true;
    auto& mainBody = body.AddComponent<Rigidbody>(main);
    CapsuleColliderSettings mainShape;
    mainShape.center = {0.0f, 1.0f, 0.0f};
    mainShape.radius = frame.torso.x * 0.5f + 0.06f;
    mainShape.height = 1.8f;
    mainShape.isTrigger = true;
    auto& capsule = body.AddComponent<CapsuleCollider>(mainShape);
    body.AddComponent<ZombieControllerFinder>().ZombieController = &controller;
    body.AddComponent<ZombieCarImpactController>().zombieAnimationController = &animation;

    BodyPlan plan;
    const RigParts rig = BuildRig(root, kit, look, colours, mass, plan);
    // One instance for the whole body (the eyes glow, so they stay a piece of their own).
    world.CreateGameObject("Mesh", rig.hips)
        .AddComponent<SkinnedMeshRenderer>(kit.BodyMesh(index, plan), kit.body, plan.bones,
                                           kBodyReach);
    GameObject& aim = world.CreateGameObject(ZombieRig::kBulletTarget, rig.spine);
    aim.SetLayer(body.GetLayer());
    aim.GetTransform().SetLocalPosition({0.0f, frame.torso.y * 0.5f, 0.0f});

    GameObject& push = world.CreateGameObject("HitForce", &root);
    push.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    push.GetTransform().SetLocalEulerAngles({-25.0f, 180.0f, 0.0f});

    GameObject& shadow = world.CreateGameObject("FakeShadow", &root);
    shadow.AddComponent<BlobShadow>().size = glm::vec2(frame.torso.x * 2.4f);

    Text* text = nullptr;
    TweenAnimation* rise = nullptr;
    IncomeText(root, text, rise);

    controller.zombieSettings = settings;
    controller.zombieRagDollController = &ragdoll;
    controller.zombieFollowController = &follow;
    controller.incomeAnimation = rise;
    controller.incomeText = text;
    controller.zombieObject = &body;
    controller.fakeShadow = &shadow;
    controller.deadZombie = kit.dead;
    controller.animator = &animator;
    controller.bulletTarget = &aim.GetTransform();
    controller.hitForceDirection = &push.GetTransform();
    controller.ragDollHip = rig.hips;
    controller.mainRigidbody = &mainBody;
    controller.mainCapsuleCollider = &capsule;
    controller.deadParticle = {&Splash(root, "BloodRed", Color::Hex(0xB3121B)),
                               &Splash(root, "BloodGreen", Color::Hex(0x6BD13A))};
    controller.deathFeedback = &Puff(root);
    // Its own material: each stain fades on its own.
    MaterialPtr stainLook = Material::Create(Color::Hex(0x6E0B0B, 0.85f), "BloodStain");
    stainLook->texture = kit.blob;
    stainLook->blend = BlendMode::Alpha;
    const float turn = static_cast<float>((root.GetInstanceID() * 47) % 360);
    GameObject& stain = Piece(root, "BloodStain", kit.stain, stainLook, {0.0f, 0.03f, 0.0f},
                              {2.2f, 1.0f, 1.6f}, {0.0f, turn, 0.0f});
    stain.SetActive(false);
    controller.bloodDecal = stain.GetComponent<MeshRenderer>();
    for (MeshRenderer* renderer : rig.hips->GetComponentsInChildren<MeshRenderer>(true))
        controller.skinnedMeshRenderer.emplace_back(renderer);

    ragdoll.zombieController = &controller;
    follow.zombieSettings = settings;
    follow.moveSpeed = kind.MoveSpeed;
    follow.zombieAnimationController = &animation;
    follow.sphereCollider = &sight;
    animation.animator = &animator;
    animation.zombieController = &controller;
}

}  // namespace

// --- registration -----------------------------------------------------------------------------

namespace {
// --profile's "zombies alive": gathered again only on frames when objects came or went.
void CountZombies(World& world) {
    struct Census {
        std::uint64_t version = ~0ull;
        std::vector<Ref<ZombieController>> zombies;
    };
    auto census = std::make_shared<Census>();
    world.profile->AddCounter("zombies alive", [&world, census] {
        if (census->version != world.HierarchyVersion()) {
            census->version = world.HierarchyVersion();
            census->zombies.clear();
            for (ZombieController* zombie : world.FindAll<ZombieController>(true))
                census->zombies.emplace_back(zombie);
        }
        int alive = 0;
        for (const Ref<ZombieController>& ref : census->zombies) {
            const ZombieController* zombie = ref.Get();
            if (zombie && !zombie->isDead && zombie->GetGameObject().ActiveInHierarchy()) ++alive;
        }
        return static_cast<double>(alive);
    });
}

// The play values of a kind pulled into what the game can carry (a typo like a mass of 500
// would throw the physics, a brake of 50 stop the car dead), each change logged.
void KeepKindInRange(ZombieSettings& kind, const std::string& asset) {
    struct Range {
        const char* name;
        float& value;
        float low, high;
    };
    for (const Range& r : {Range{"BodyScale", kind.BodyScale, 0.5f, 2.0f},
                           Range{"MassScale", kind.MassScale, 0.2f, 5.0f},
                           Range{"MoveSpeed", kind.MoveSpeed, 0.0f, 20.0f},
                           Range{"HitBrakeMultiplier", kind.HitBrakeMultiplier, 0.2f, 3.0f}}) {
        const float kept = std::clamp(r.value, r.low, r.high);
        if (kept != r.value) {
            LogWarning("ZombiePrefabs: {} {} = {} is outside {}..{}; {} is used", asset, r.name,
                       r.value, r.low, r.high, kept);
            r.value = kept;
        }
    }
}
}  // namespace

std::shared_ptr<ZombieSettings> ZombiePrefabs::Install(World& world, std::uint32_t carLayers) {
    if (world.profile) CountZombies(world);
    DefineLayers(world, carLayers);
    std::shared_ptr<ZombieSettings> settings = LoadSettings(world, carLayers);
    Register(world, LoadKindSettings(world, settings, carLayers));
    return settings;
}

std::string ZombiePrefabs::PrefabName(ZombieTypes type) {
    return std::string("Zombie ") + ToString(type);
}

void ZombiePrefabs::DefineLayers(World& world, std::uint32_t carLayers) {
    const int zombie = world.layers.Define(kZombieLayer);
    const int dead = world.layers.Define(kDeadZombieLayer);
    const int sight = world.layers.Define(kSightLayer);
    if (zombie < 0 || dead < 0 || sight < 0) {
        LogError("ZombiePrefabs: no free layer for the zombies");
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    // The sight spheres are large and many: they only ever look for the car.
    for (int layer = 0; layer < 32; ++layer)
        physics.SetLayerCollision(sight, layer, ((carLayers >> layer) & 1u) != 0);
    physics.SetLayerCollision(zombie, zombie, false);
    physics.SetLayerCollision(zombie, dead, false);
    // Corpses pass through each other: a heap of ragdolls in front of the car is the
    // costliest thing physics could do, and nobody sees limbs cross in the tumble.
    physics.SetLayerCollision(dead, dead, false);
}

std::shared_ptr<ZombieSettings> ZombiePrefabs::LoadSettings(World& world, std::uint32_t carLayers) {
    std::optional<ZombieSettings> loaded = world.assets.Load<ZombieSettings>(kSettingsAsset);
    if (!loaded) {
        LogWarning("ZombiePrefabs: no asset \"{}\"; zombies use the defaults", kSettingsAsset);
        loaded.emplace();
    }
    if (loaded->CheckLayers == 0) loaded->CheckLayers = carLayers;
    KeepKindInRange(*loaded, kSettingsAsset);
    return std::make_shared<ZombieSettings>(*loaded);
}

std::string ZombiePrefabs::FamilyName(ZombieTypes type) {
    std::string name = ToString(type);
    // "FatV2" → "Fat": the numbered variants of a kind share its play data.
    const std::size_t v = name.find_last_of('V');
    if (v != std::string::npos && v > 0 && v + 1 < name.size() &&
        name.find_first_not_of("0123456789", v + 1) == std::string::npos) {
        name.resize(v);
    }
    return name;
}

ZombiePrefabs::KindSettings ZombiePrefabs::LoadKindSettings(
    World& world, const std::shared_ptr<ZombieSettings>& shared, std::uint32_t carLayers) {
    const std::optional<Json> base = world.assets.ReadJson(kSettingsAsset);
    std::map<std::string, std::shared_ptr<ZombieSettings>> families;
    KindSettings kinds;
    for (const ZombieTypes type : EnumValues<ZombieTypes>()) {
        const std::string family = FamilyName(type);
        std::shared_ptr<ZombieSettings>& settings = families[family];
        if (!settings) {
            settings = shared;
            const std::string name = kSettingsAsset + family;
            if (world.assets.Exists(name)) {
                std::optional<Json> own = world.assets.ReadJson(name);
                const bool usable =
                    own && own->is_object() &&
                    (!own->contains("$type") || own->at("$type") == ZombieSettings::kAssetType);
                if (!usable) {
                    LogError(
                        "ZombiePrefabs: asset \"{}\" is not a ZombieSettings object; the "
                        "{} zombies use the shared settings",
                        name, family);
                } else {
                    // The kind's file lists only what differs from the shared asset.
                    Json merged = base && base->is_object() ? *base : Json::object();
                    merged.merge_patch(*own);
                    ZombieSettings value;
                    JsonReport report{world.assets.PathOf(name).string(), {}, {}};
                    ReadJsonValue(merged, value, "", report);
                    for (const auto& e : report.errors)
                        LogError("{}", e);
                    for (const auto& w : report.warnings)
                        LogWarning("{}", w);
                    if (value.CheckLayers == 0) value.CheckLayers = carLayers;
                    KeepKindInRange(value, name);
                    settings = std::make_shared<ZombieSettings>(value);
                }
            }
        }
        kinds[static_cast<std::size_t>(type)] = settings;
    }
    return kinds;
}

void ZombiePrefabs::Register(World& world, std::shared_ptr<ZombieSettings> settings) {
    KindSettings kinds;
    kinds.fill(settings);
    Register(world, std::move(kinds));
}

void ZombiePrefabs::Register(World& world, KindSettings settings) {
    auto kit = std::make_shared<const Kit>(std::move(settings));
    for (const ZombieTypes type : EnumValues<ZombieTypes>()) {
        world.prefabs.Register(PrefabName(type),
                               [kit, type](GameObject& root) { BuildZombie(root, type, *kit); });
    }
}

PoolSettings ZombiePrefabs::MakePoolGroup(int preloadAmount, int incrementSize) {
    PoolSettings group;
    group.name = "Zombies";
    for (const ZombieTypes type : EnumValues<ZombieTypes>()) {
        auto pool = std::make_shared<Pool>();
        pool->prefab = Prefab{PrefabName(type)};
        pool->PreloadAmount = preloadAmount;
        pool->IncrementSize = incrementSize;
        group.PoolObjects.push_back(std::move(pool));
    }
    return group;
}

}  // namespace zr
