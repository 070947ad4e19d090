// The object model remembers what it would otherwise recompute (active in hierarchy, which
// component types match a look-up, which system is which). A stale answer would hide objects
// or run hooks on the wrong ones, so each is checked against the plain definition.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/FrameProfile.h"
#include "support/TestWorld.h"

namespace zr {
namespace {

// The plain definition used as the reference: an object is active when its own flag and that of
// each ancestor are on. It walks the chain anew on each call, so it can't repeat a stale
// remembered answer.
bool WalkedActive(const GameObject& object) {
    for (const GameObject* node = &object; node; node = node->GetParent()) {
        if (!node->ActiveSelf()) return false;
    }
    return true;
}

// Handles to a chain a > b > c > d and a separate root, other. Cases receive it by reference so
// that they can replace a pointer, as the late child does.
struct Tree {
    GameObject* a;
    GameObject* b;
    GameObject* c;
    GameObject* d;
    GameObject* other;
};

TEST(ObjectModelCache, ActiveInHierarchyFollowsEveryChange) {
    struct Case {
        const char* name;
        std::function<void(World&, Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"deactivate the root", [](World&, Tree& t) { t.a->SetActive(false); }},
        {"deactivate a middle node", [](World&, Tree& t) { t.b->SetActive(false); }},
        {"off then on again",
         [](World&, Tree& t) {
             // The flag of b ends up on while a is off, so b, c and d must all stay inactive.
             t.b->SetActive(false);
             t.a->SetActive(false);
             t.b->SetActive(true);
         }},
        {"move under an inactive parent",
         [](World&, Tree& t) {
             t.other->SetActive(false);
             t.b->SetParent(t.other);
         }},
        {"move out from under an inactive parent",
         [](World&, Tree& t) {
             t.b->SetActive(false);
             // Once c is a root of its own, the inactive b no longer counts, and both c and d must
             // read as active.
             t.c->SetParent(nullptr);
         }},
        {"child created below an inactive node",
         [](World& w, Tree& t) {
             t.b->SetActive(false);
             // Replaces the old d in the tree, so the check below examines the new object, which
             // must be born inactive although its direct parent c has its own flag on.
             t.d = &w.CreateGameObject("late", t.c);
         }},
        {"inactive child moved under an active parent",
         [](World&, Tree& t) {
             t.c->SetActive(false);
             // The move happens while c is off, so switching it on must consult the new parent,
             // not the one it had when it was switched off.
             t.c->SetParent(t.other);
             t.c->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        Tree t;
        t.a = &w.world.CreateGameObject("a");
        t.b = &w.world.CreateGameObject("b", t.a);
        t.c = &w.world.CreateGameObject("c", t.b);
        t.d = &w.world.CreateGameObject("d", t.c);
        t.other = &w.world.CreateGameObject("other");
        c.change(w.world, t);
        // All five nodes are compared, not just the changed one, because a change has to reach
        // descendants and leave unrelated objects alone.
        for (GameObject* node : {t.a, t.b, t.c, t.d, t.other})
            EXPECT_EQ(node->ActiveInHierarchy(), WalkedActive(*node)) << node->GetName();
    }
}

// Not a Component, so finding one through a game object needs a cast across to a sibling base
// class.
class Hittable {
  public:
    virtual ~Hittable() = default;
    virtual int Id() const = 0;
};
class Body : public Component {};
// Has two polymorphic bases, so its Hittable part lies at a different address from its Component
// part. A look-up that remembered only a match and reinterpreted the pointer would return the
// wrong address.
class Limb final : public Body, public Hittable {
  public:
    int Id() const override { return 7; }
};
class Other final : public Component {};

TEST(ObjectModelCache, TypeLookupsMatchAsDynamicCastWouldAskedTwice) {
    test::TestWorld w;
    GameObject& root = w.world.CreateGameObject("root");
    // Gives the root a component that is not a Body, so the look-up for Body has to reject
    // something instead of finding an empty object.
    root.AddComponent<Other>();
    GameObject& child = w.world.CreateGameObject("child", &root);
    Limb& limb = child.AddComponent<Limb>();
    for (int round = 0; round < 2; ++round) {  // the second round reads remembered answers
        EXPECT_EQ(root.GetComponent<Body>(), nullptr);
        EXPECT_EQ(root.GetComponentInChildren<Body>(), &limb);
        Hittable* hittable = child.GetComponent<Hittable>();
        ASSERT_EQ(hittable, dynamic_cast<Hittable*>(&limb));  // the interface's own address
        EXPECT_EQ(hittable->Id(), 7);
        // Just Other and Limb: the transforms of the two objects are not part of the result.
        EXPECT_EQ(root.GetComponentsInChildren<Component>().size(), 2u);
        EXPECT_EQ(w.world.FindAll<Other>().size(), 1u);
        EXPECT_EQ(&ComponentList<Limb>::Of(w.world), &ComponentList<Limb>::Of(w.world));
        // Null although the list for Limb exists by now: the look-up tells one list type from
        // another and, as the second round shows, does not create what it fails to find.
        EXPECT_EQ(w.world.FindSystem<ComponentList<Other>>(), nullptr);
    }
}

// The world answers FindAll from lists kept by type; the answer must be the tree's own
// depth-first order (an object's components before its children's) whatever moved.
TEST(ObjectModelCache, FindAllKeepsHierarchyOrderAcrossMovesAndDestruction) {
    test::TestWorld w;
    GameObject& a = w.world.CreateGameObject("a");
    GameObject& b = w.world.CreateGameObject("b");
    GameObject& child = w.world.CreateGameObject("child", &a);
    // The deepest component is added first, so creation order (deep, first, second, other) differs
    // from hierarchy order (first, second, deep, other) and can't pass for it.
    Body& deep = child.AddComponent<Limb>();
    Body& first = a.AddComponent<Body>();
    Body& second = a.AddComponent<Limb>();
    Body& other = b.AddComponent<Body>();
    using Found = std::vector<Body*>;
    EXPECT_EQ(w.world.FindAll<Body>(), (Found{&first, &second, &deep, &other}));
    // Makes b the first root, which moves its component to the front without adding or removing
    // anything.
    b.SetSiblingIndex(0);
    EXPECT_EQ(w.world.FindAll<Body>(), (Found{&other, &first, &second, &deep}));
    EXPECT_EQ(w.world.FindFirst<Limb>(), &second);
    // The child now follows b's own component, so deep jumps ahead of first and second.
    child.SetParent(&b);
    EXPECT_EQ(w.world.FindAll<Body>(), (Found{&other, &deep, &first, &second}));
    // Hides deep along with other, because the child now sits under b; passing true still finds
    // all four.
    b.SetActive(false);
    EXPECT_EQ(w.world.FindAll<Body>(), (Found{&first, &second}));
    EXPECT_EQ(w.world.FindAll<Body>(true).size(), 4u);
    // Two kinds of removal in a row: second goes at once, while a and its remaining component stay
    // until the step.
    w.world.DestroyImmediate(second);
    w.world.Destroy(a);
    EXPECT_EQ(w.world.FindFirst<Limb>(), nullptr);  // the deep one is inactive
    w.Step();
    EXPECT_EQ(w.world.FindAll<Body>(true), (Found{&other, &deep}));
}

TEST(ObjectModelCache, LiveObjectsCountCreationsAndDestructions) {
    test::TestWorld w;
    GameObject& root = w.world.CreateGameObject("root");
    w.world.CreateGameObject("child", &root);
    w.world.CreateGameObject("loose");
    EXPECT_EQ(w.world.LiveObjectCount(), 3);
    // Takes the child along, so 3 live objects become 1, the loose one.
    w.world.Destroy(root);
    w.Step();
    EXPECT_EQ(w.world.LiveObjectCount(), 1);
}

TEST(FrameProfileTable, BooksPhasesPerFrameAndWritesOneCsvRowEach) {
    test::TestWorld w;
    FrameProfile profile;
    int frames = 0;
    // The callable counts its own calls, so the 3 expected in the third frame's row means it is
    // sampled once per frame.
    profile.AddCounter("frames seen", [&frames] { return static_cast<double>(++frames); });
    for (int i = 0; i < 3; ++i) {
        profile.BeginFrame();
        profile.Mark(FramePhase::Update);
        profile.Mark(FramePhase::Present);
        profile.Mark(FramePhase::Pacing);
        profile.EndFrame();
    }
    profile.Mark(FramePhase::Update);  // outside a frame: ignored
    ASSERT_EQ(profile.FrameCount(), 3);
    EXPECT_GE(profile.PhaseMs(2, FramePhase::Update), 0.0f);
    // Exact equality holds because Update is the only simulation phase marked in these frames, so
    // the others add nothing to the sum.
    EXPECT_EQ(profile.SimulationMs(0), profile.PhaseMs(0, FramePhase::Update));
    const std::string table = profile.Summary();
    for (const char* row : {"fixed steps + physics", "draw lists", "present", "pacing wait",
                            "simulation + draw lists", "whole frame, busy", "frames seen"})
        EXPECT_NE(table.find(row), std::string::npos) << row;

    const auto csv = (w.data.Path() / "profile.csv").string();
    ASSERT_TRUE(profile.WriteCsv(csv));
    std::ifstream in(csv);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One header line plus a row for each of the three frames.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 12), "frame,input,");
    EXPECT_EQ(lines[3].substr(lines[3].rfind(',') + 1), "3");
    // Nothing creates the directory "missing", so the file can't be opened and the failure comes
    // back as false.
    EXPECT_FALSE(profile.WriteCsv((w.data.Path() / "missing" / "p.csv").string()));
}

}  // namespace
}  // namespace zr
