// Pop-in elements and popup lists: the scale curve, the timed reveal and its break points.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"
#include "ui/AnimationPopup.h"
#include "ui/AnimationPopupList.h"

namespace zr::test {
namespace {

// 1/32 s frames: a quarter of the built-in pop, and an eighth of a second in four frames.
constexpr float kFrame = 1.0f / 32.0f;

// Four frames take 4/32 = 0.125 s and reach the middle of the curve, so a whole pop lasts eight
// frames or 0.25 s. The curve is a factor on the design scale of 2: at its middle it gives 1.1,
// hence 2 x 1.1 = 2.2.
TEST(AnimationPopup, PopsFromNothingThroughAnOvershootToTheDesignScale) {
    TestWorld t(kFrame);
    GameObject& element = t.world.CreateGameObject("element");
    element.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Hidden before the component is added, so that the pop begins with SetActive in the loop and
    // not here.
    element.SetActive(false);
    auto& popup = element.AddComponent<AnimationPopup>();

    // The second pass shows that hiding the element makes it ready to pop again from zero.
    for (int showing = 0; showing < 2; ++showing) {
        element.SetActive(true);
        // Already zero before any frame has run, otherwise the element would flash at full size.
        EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(0.0f));
        t.Step(4);  // curve time 0.5
        EXPECT_NEAR(element.GetTransform().LocalScale().x, 2.2f, 1e-5f);
        t.Step(4);
        EXPECT_FALSE(popup.startAnimation);
        EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(2.0f));
        element.SetActive(false);
    }

    element.SetActive(true);
    t.Step(8);
    // The reverse run starts at the design scale and ends at zero. Halfway it is at the same curve
    // point as the forward run, so it also passes through 2.2.
    popup.StartPopup(true);  // shrinks away along the curve
    EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(2.0f));
    t.Step(4);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 2.2f, 1e-5f);
    t.Step(4);
    EXPECT_FALSE(popup.startAnimation);
    EXPECT_EQ(element.GetTransform().LocalScale(), glm::vec3(0.0f));
}

// A panel with a popup list whose groups are children of the panel, all hidden at first.
class PopupList : public ::testing::Test {
  protected:
    PopupList() : t(kFrame) {
        // breakPoints is static and shared by all lists, so a list left waiting by one test would
        // be released by another.
        AnimationPopupList::breakPoints.clear();
        t.world.time.timeScale = 0.0f;  // the reveal runs on real time
    }
    // The destructor body runs before t is destroyed, so the lists are dropped while their objects
    // still exist.
    ~PopupList() override { AnimationPopupList::breakPoints.clear(); }

    // breakPointGroups: indices of groups marked as break points (break-point mode then).
    AnimationPopupList& MakeList(const char* name, int groups,
                                 std::initializer_list<int> breakPointGroups = {},
                                 bool onlyList = true) {
        GameObject& panel = t.world.CreateGameObject(name);
        // Hidden before the list is added and filled, so nothing is revealed until a test calls
        // Show.
        panel.SetActive(false);
        auto& list = panel.AddComponent<AnimationPopupList>();
        list.onlyAnimationList = onlyList;
        for (int g = 0; g < groups; ++g) {
            GameObject& element = t.world.CreateGameObject(std::to_string(g), &panel);
            element.SetActive(false);
            AnimationPopupList::ChildList group;
            group.child.emplace_back(element);
            list.parentList.childList.push_back(group);
        }
        // The indices are not checked and must be below groups.
        for (int g : breakPointGroups)
            list.parentList.childList[static_cast<std::size_t>(g)].isBreakPoint = true;
        return list;
    }
    // Reads the first entry of a group through ActiveSelf, which ignores the parent. A group
    // revealed earlier therefore still counts as shown while its panel is hidden.
    static std::vector<bool> Shown(const AnimationPopupList& list) {
        std::vector<bool> shown;
        for (const auto& group : list.parentList.childList)
            shown.push_back(group.child[0]->ActiveSelf());
        return shown;
    }
    static void Show(AnimationPopupList& list, bool show) { list.GetGameObject().SetActive(show); }

    TestWorld t;
};

using Groups = std::vector<bool>;

TEST_F(PopupList, ListOnlyRevealsAGroupEveryEighthOfASecondAndReplaysWhenShownAgain) {
    AnimationPopupList& list = MakeList("panel", 3);
    // An element that pops, to see it pop again on every showing.
    auto& pop = list.parentList.childList[0].child[0]->AddComponent<AnimationPopup>();
    Show(list, true);
    // The first group appears at once; the delay applies between groups.
    EXPECT_EQ(Shown(list), (Groups{true, false, false}));
    // 3/32 = 0.094 s, still short of the 0.125 s at which the second group is due.
    t.Step(3);
    EXPECT_EQ(Shown(list), (Groups{true, false, false}));
    t.Step(1);  // 0.125 s
    EXPECT_EQ(Shown(list), (Groups{true, true, false}));
    t.Step(2);  // 0.1875 s: hidden before the third group is due
    // The third group was due at 0.25 s. In list-only mode hiding the panel switches its groups
    // off and drops the rest of the reveal, as the 20 idle frames confirm.
    Show(list, false);
    EXPECT_EQ(Shown(list), (Groups{false, false, false}));
    t.Step(20);
    EXPECT_EQ(Shown(list), (Groups{false, false, false}));

    // Cleared by hand, so finding it true after the next showing proves that the pop was started
    // again.
    pop.startAnimation = false;
    Show(list, true);
    EXPECT_EQ(Shown(list), (Groups{true, false, false}));
    EXPECT_TRUE(pop.startAnimation);
    // Eight frames are 0.25 s, just enough for the second group at 0.125 s and the third at 0.25
    // s.
    t.Step(8);
    EXPECT_EQ(Shown(list), (Groups{true, true, true}));
}

TEST_F(PopupList, ADisabledListStopsRevealingWhileItsObjectStaysShown) {
    AnimationPopupList& list = MakeList("panel", 3);
    Show(list, true);
    list.SetEnabled(false);
    // Switched on by hand, so the first value below does not depend on what disabling did to it.
    // The other two were due within 0.25 s and must still be off after 20 frames, 0.625 s.
    list.parentList.childList[0].child[0]->SetActive(true);
    t.Step(20);
    EXPECT_EQ(Shown(list), (Groups{true, false, false}));
}

TEST_F(PopupList, BreakPointsHoldTheRevealUntilReleased) {
    AnimationPopupList& list = MakeList("panel", 4, {1, 2}, false);
    Show(list, true);
    // 12 frames are 0.375 s, time enough for all four groups. A break point group is itself shown,
    // and the reveal holds after it, so groups 0 and 1 are on.
    t.Step(12);
    EXPECT_EQ(Shown(list), (Groups{true, true, false, false}));
    ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "ret"));

    // The release shows group 2 at once. That group is a break point as well, so the list goes
    // straight back to waiting.
    AnimationPopupList::RemoveLastBreakPoint();  // at once, no wait
    EXPECT_EQ(Shown(list), (Groups{true, true, true, false}));
    EXPECT_EQ(AnimationPopupList::breakPoints.size(), 1u);  // waiting again, listed once

    // Group 3 is the last and no break point, so nothing is left waiting afterwards.
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_EQ(Shown(list), (Groups{true, true, true, true}));
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
    AnimationPopupList::RemoveLastBreakPoint();  // nothing waits: nothing happens
    t.Step(12);
    EXPECT_EQ(Shown(list), (Groups{true, true, true, true}));
}

TEST_F(PopupList, HidingKeepsWhatWasRevealedAndShowingAgainWaitsAtTheSamePoint) {
    AnimationPopupList& list = MakeList("panel", 3, {1}, false);
    Show(list, true);
    t.Step(12);
    // Unlike list-only mode, break-point mode keeps the revealed groups when the panel is hidden.
    Show(list, false);
    EXPECT_EQ(Shown(list), (Groups{true, true, false}));
    Show(list, true);
    t.Step(12);
    EXPECT_EQ(Shown(list), (Groups{true, true, false}));
    // Listed once, so one release goes on to the group after the break point.
    ASSERT_EQ(AnimationPopupList::breakPoints.size(), 1u);
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_EQ(Shown(list), (Groups{true, true, true}));
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
}

TEST_F(PopupList, TheListThatStoppedLastIsReleasedFirst) {
    // Group 0 is the break point in each list, so a list starts waiting as soon as it is shown, in
    // the order of the Show calls.
    AnimationPopupList& first = MakeList("first", 2, {0}, false);
    AnimationPopupList& second = MakeList("second", 2, {0}, false);
    AnimationPopupList& gone = MakeList("gone", 2, {0}, false);
    Show(first, true);
    Show(second, true);
    Show(gone, true);
    t.world.DestroyImmediate(gone.GetGameObject());  // destroyed while waiting

    // The destroyed list stopped last and would be next. This one call has to skip it and still
    // release the second list.
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_EQ(Shown(second), (Groups{true, true}));
    EXPECT_EQ(Shown(first), (Groups{true, false}));
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_EQ(Shown(first), (Groups{true, true}));
}

TEST_F(PopupList, AReleaseOfAHiddenListAdvancesWithoutRevealing) {
    AnimationPopupList& list = MakeList("panel", 3, {0}, false);
    Show(list, true);
    Show(list, false);
    // The list leaves the waiting state and moves past group 0, but shows nothing while hidden.
    // The next showing therefore begins with group 1 at once.
    AnimationPopupList::RemoveLastBreakPoint();
    EXPECT_TRUE(AnimationPopupList::breakPoints.empty());
    EXPECT_EQ(Shown(list), (Groups{true, false, false}));
    Show(list, true);  // goes on after the break point
    EXPECT_EQ(Shown(list), (Groups{true, true, false}));
}

TEST_F(PopupList, NullEntriesAreSkippedWithAWarning) {
    AnimationPopupList& list = MakeList("panel", 1);
    GameObject& other = t.world.CreateGameObject("other", &list.GetGameObject());
    other.SetActive(false);
    auto& entries = list.parentList.childList[0].child;
    // The null sits between two valid entries, so the entry after it shows whether the loop
    // carries on.
    entries.emplace_back(nullptr);
    entries.emplace_back(other);
    Show(list, true);
    EXPECT_TRUE(entries[0]->ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf());
    EXPECT_EQ(t.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "AnimationPopupList"));
}

}  // namespace
}  // namespace zr::test
