// Physics step and query costs for a level's worth of zombies.
//   IdleHorde:       300 zombies (kinematic capsule + 11 idle ragdoll bones each) and a moving
//                    kinematic car; one physics step.
//   RagdollHorde:    the same with 30 of them dead: bones simulated and jointed, like the
//                    game's corpses seven bodies each (forearms and shins ride stiff on their
//                    upper limb's body).
//   OverlapSphere:   300 sphere queries, one around each zombie.
// Step figures report the p99 of single steps as a counter (microseconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// Builds a crowd of zombies on a strip of ground with a car driving through it, then times physics
// steps or sphere queries over it. Horde's constructor makes the objects from the kBones table and
// runs one step. Each benchmark has a Horde of its own and warms it up before measuring. The step
// benchmarks clock Horde::Step by hand and pass the samples to ReportSteps; the ragdoll one also
// switches zombies over with Kill and resets them with Raise.
constexpr int kZombieLayer = 8;
constexpr int kCarLayer = 10;
// The ragdoll benchmark indexes zombies up to 29 * 10 + 3 = 293, so a smaller crowd needs fewer
// dead.
constexpr int kZombies = 300;

// One row of the bone table. A parent's row must come before its children's, because MakeZombie
// looks the parent up among the bones it has already made.
struct BoneSpec {
    const char* name;
    int parent;        // index in the table, -1 for the zombie's root
    glm::vec3 origin;  // joint position, relative to the zombie's root
    glm::vec3 center;  // capsule middle, relative to the bone
    float radius;
    float height;
    // In the table 0 goes with arms, which lie along x, and 1 with upright parts; MakeZombie also
    // picks the joint axes by it.
    int direction;
    float mass;
    bool stiff = false;  // no body of its own: its capsule joins the parent's body
};

// Bone origins sit on the joint with their parent, as in a rigged model.
const BoneSpec kBones[] = {
    {"hips", -1, {0, 1.0f, 0}, {0, 0, 0}, 0.15f, 0.4f, 0, 3},
    {"spine", 0, {0, 1.1f, 0}, {0, 0.25f, 0}, 0.15f, 0.55f, 1, 5},
    {"head", 1, {0, 1.6f, 0}, {0, 0.12f, 0}, 0.11f, 0.25f, 1, 2},
    {"upperArmL", 1, {-0.2f, 1.5f, 0}, {-0.15f, 0, 0}, 0.06f, 0.32f, 0, 1},
    {"lowerArmL", 3, {-0.5f, 1.5f, 0}, {-0.13f, 0, 0}, 0.05f, 0.3f, 0, 1, true},
    {"upperArmR", 1, {0.2f, 1.5f, 0}, {0.15f, 0, 0}, 0.06f, 0.32f, 0, 1},
    {"lowerArmR", 5, {0.5f, 1.5f, 0}, {0.13f, 0, 0}, 0.05f, 0.3f, 0, 1, true},
    {"upperLegL", 0, {-0.12f, 0.95f, 0}, {0, -0.22f, 0}, 0.08f, 0.45f, 1, 2},
    {"lowerLegL", 7, {-0.12f, 0.5f, 0}, {0, -0.22f, 0}, 0.06f, 0.45f, 1, 1.5f, true},
    {"upperLegR", 0, {0.12f, 0.95f, 0}, {0, -0.22f, 0}, 0.08f, 0.45f, 1, 2},
    {"lowerLegR", 9, {0.12f, 0.5f, 0}, {0, -0.22f, 0}, 0.06f, 0.45f, 1, 1.5f, true},
};
constexpr int kBoneCount = static_cast<int>(std::size(kBones));
static_assert(kBoneCount == 11);

// Pointers to objects the world owns, valid as long as the Horde's world. bones and restPositions
// run parallel to kBones, so one index serves all three.
struct Zombie {
    GameObject* root;
    Rigidbody* main;
    CapsuleCollider* capsule;
    std::vector<GameObject*> bones;
    std::vector<glm::vec3> restPositions;  // local
};

struct Horde {
    test::TestWorld t{0.02f};
    // Initialised from t, so it must stay declared after it.
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    GameObject* car = nullptr;
    std::vector<Zombie> zombies;
    float carZ = -10.0f;

    Horde() {
        World& world = t.world;
        GameObject& ground = world.CreateGameObject("ground");
        // The top face lies at y = 0, and the box reaches from z = -25 to 115, which holds all
        // rows of zombies (0 to 87) and the car's whole run (-10 to 100).
        ground.GetTransform().SetPosition({0, -0.5f, 45});
        ground.AddComponent<BoxCollider>(BoxColliderSettings{.size = {40, 1, 140}});

        car = &world.CreateGameObject("car");
        car->SetLayer(kCarLayer);
        car->GetTransform().SetPosition({0, 0.8f, carZ});
        car->AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        car->AddComponent<BoxCollider>(BoxColliderSettings{.size = {2, 1.2f, 4}});
        // A trigger around the car's body, 0.1 wider on each side and 0.2 longer at each end; as a
        // child of the car it moves along with it.
        GameObject& contact = world.CreateGameObject("contact", car);
        contact.GetTransform().SetLocalPosition({0, 0, 0});
        contact.AddComponent<BoxCollider>(
            BoxColliderSettings{.size = {2.2f, 1.4f, 4.4f}, .isTrigger = true});

        for (int i = 0; i < kZombies; ++i) {
            // Ten columns 2 m apart and thirty rows 3 m apart: zombie 37 is in column 7 of row 3,
            // at x = 5, z = 9.
            const glm::vec3 at{-9.0f + 2.0f * (i % 10), 0, 3.0f * (i / 10)};
            zombies.push_back(MakeZombie(world, at));
        }
        Step();  // build everything
    }

    Zombie MakeZombie(World& world, const glm::vec3& at) {
        Zombie z;
        z.root = &world.CreateGameObject("zombie");
        z.root->SetLayer(kZombieLayer);
        z.root->GetTransform().SetPosition(at);
        z.main = &z.root->AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        z.capsule = &z.root->AddComponent<CapsuleCollider>(
            CapsuleColliderSettings{.center = {0, 0.9f, 0}, .radius = 0.35f, .height = 1.8f});
        for (const BoneSpec& spec : kBones) {
            GameObject* parent = spec.parent < 0 ? z.root : z.bones[spec.parent];
            GameObject& bone = world.CreateGameObject(spec.name, parent);
            bone.SetLayer(kZombieLayer);
            // The table's origins are relative to the zombie, not to the parent bone, so the world
            // position is set and the local one read back for Raise: the head at 1.6 on a spine at
            // 1.1 gets a local height of 0.5.
            bone.GetTransform().SetPosition(at + spec.origin);
            z.restPositions.push_back(bone.GetTransform().LocalPosition());
            if (!spec.stiff) {
                bone.AddComponent<Rigidbody>(
                    RigidbodySettings{.mass = spec.mass, .isKinematic = true});
            }
            // Off while the zombie lives, when the root's capsule stands for the whole figure;
            // Kill swaps the two.
            bone.AddComponent<CapsuleCollider>(CapsuleColliderSettings{.center = spec.center,
                                                                       .radius = spec.radius,
                                                                       .height = spec.height,
                                                                       .direction = spec.direction})
                .SetEnabled(false);
            // The hips have no parent bone and so no joint, which leaves six per zombie. The
            // parent of a jointed bone must have a Rigidbody itself, so a row that is not stiff
            // cannot hang from a stiff one.
            if (spec.parent >= 0 && !spec.stiff) {
                // The joint's axis follows the limb, x for arms and y for the rest, with the swing
                // axis at right angles to it.
                const bool arm = spec.direction == 0;
                bone.AddComponent<CharacterJoint>(CharacterJointSettings{
                    .connectedBody = parent->GetComponent<Rigidbody>(),
                    .axis = arm ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0),
                    .swingAxis = arm ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)});
            }
            z.bones.push_back(&bone);
        }
        return z;
    }

    // What the zombie's ragdoll switch does on death.
    static void Kill(Zombie& z) {
        for (GameObject* bone : z.bones) {
            bone->GetComponent<CapsuleCollider>()->SetEnabled(true);
            // Stiff bones have no Rigidbody, hence the check; their capsules are still switched
            // on.
            if (auto* body = bone->GetComponent<Rigidbody>()) body->SetKinematic(false);
        }
        // The root's capsule fills the same space as the bones, so it must go once they collide
        // themselves.
        z.capsule->SetEnabled(false);
        z.main->SetKinematic(true);
    }

    // Stands a dead zombie up again so that its ragdoll keeps falling.
    static void Raise(Zombie& z) {
        for (int b = 0; b < kBoneCount; ++b) {
            Transform& t = z.bones[b]->GetTransform();
            // Undoes the fall in local space; the root stays kinematic and was never moved, so the
            // figure stands where it was built.
            t.SetLocalPosition(z.restPositions[b]);
            t.SetLocalRotation(glm::quat(1, 0, 0, 0));
            auto* body = z.bones[b]->GetComponent<Rigidbody>();
            if (!body) continue;
            // Without this the speed of the last fall would carry over into the new one.
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
            // The push grows along the table, from 40 for the hips to 400 for the right upper leg,
            // so the bodies are driven unevenly and the figure does not just drop straight down.
            body->AddForce({0, 0, 40.0f * (b + 1)});
        }
    }

    void Step() {
        // 0.6 m in a step of 0.02 s. From -10 the car passes 100 on the 184th step and starts
        // over.
        carZ += 0.6f;  // 30 m/s
        if (carZ > 100.0f) carZ = -10.0f;
        car->GetTransform().SetPosition({0, 0.8f, carZ});
        physics.FixedStep();
    }
};

// Sorts the caller's samples in place. With 3000 of them p99 is entry 2970, which leaves 29 above
// it; with none, no counters are set.
void ReportSteps(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

void BM_IdleHordeStep(benchmark::State& state) {
    Horde horde;
    // One second of simulated time, left out of the samples.
    for (int i = 0; i < 50; ++i)
        horde.Step();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        horde.Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The benchmark is registered with UseManualTime, so this is the time it reports; storing
        // the sample comes after the clock is read and costs the figure nothing.
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    ReportSteps(state, micros);
    state.counters["objects"] = horde.physics.SimulatedObjectCount();
}
// A fixed count gives the percentiles the same number of samples in every run: one minute of
// simulated time.
BENCHMARK(BM_IdleHordeStep)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RagdollHordeStep(benchmark::State& state) {
    Horde horde;
    constexpr int kDead = 30;
    // Takes column 3 of each of the 30 rows, at x = -3, beside the car's path, whose trigger
    // reaches only 1.1 from the middle.
    for (int i = 0; i < kDead; ++i)
        Horde::Kill(horde.zombies[i * 10 + 3]);
    // Takes the first step after the switch to simulated bodies out of the samples.
    horde.Step();
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // 50 steps of 0.02 s; 3000 iterations raise the corpses 60 times.
        if (++frame % 50 == 0) {
            // Every second the corpses stand up again, outside the measured step.
            for (int i = 0; i < kDead; ++i)
                Horde::Raise(horde.zombies[i * 10 + 3]);
        }
        const auto start = std::chrono::steady_clock::now();
        horde.Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    ReportSteps(state, micros);
    state.counters["objects"] = horde.physics.SimulatedObjectCount();
}
BENCHMARK(BM_RagdollHordeStep)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere300(benchmark::State& state) {
    Horde horde;
    for (int i = 0; i < 5; ++i)
        horde.Step();
    std::vector<Collider*> found;
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Zombie& z : horde.zombies) {
            // The mask has only bit 8 set (256), the zombies' layer, which leaves out the car and
            // the ground.
            hits += horde.physics.OverlapSphere(z.root->GetTransform().Position(), 6.0f,
                                                1u << kZombieLayer, found);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kZombies);
    // One iteration is 300 queries, so a pass of 600 microseconds shows as 2 per query.
    state.counters["seconds_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kZombies),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits_per_query"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kZombies);
}
BENCHMARK(BM_OverlapSphere300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
