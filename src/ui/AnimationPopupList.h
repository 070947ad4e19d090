#pragma once
// AnimationPopupList: builds a UI panel up piece by piece. When the list's object is shown, its
// groups of elements are switched on one group after another, 0.125 s of real time apart.
//
// List-only mode (onlyAnimationList): hiding the panel hides every group and rewinds, so every
// showing replays the whole reveal. Break-point mode: a group marked isBreakPoint stops the
// reveal after it; the list waits in `breakPoints` until RemoveLastBreakPoint lets the list
// that stopped last go on. Hiding keeps the revealed groups and the position; showing again
// continues from there. Groups are expected to start hidden.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zr {

class GameObject;

class AnimationPopupList : public Component {
  public:
    // One group: elements switched on together.
    struct ChildList {
        std::vector<Ref<GameObject>> child;
        bool isBreakPoint = false;  // break-point mode only: stop after this group
        bool activated = false;     // run time: revealed by the break-point-aware step
    };
    struct Parent {
        std::vector<ChildList> childList;  // in reveal order
    };

    bool onlyAnimationList = true;  // true: list-only mode; false: break-point mode
    Parent parentList;
    // Lists waiting at a break point, the most recent last; shared by all lists of the app.
    static inline std::vector<Ref<AnimationPopupList>> breakPoints;

    // First step of list-only mode: reveal the current group, next step in 0.125 s.
    void ActivateElementOld();
    // Every further step (both modes): reveal the current group; at a break point wait,
    // else the next step in 0.125 s.
    void ActivateElement();
    // Hides every group.
    void DisableAllChildrenOld();
    // Hides every group not yet revealed by ActivateElement.
    void DisableAllChildren();
    // Lists this list as waiting (once, however often it reaches the same break point).
    void AddBreakPoint();
    // The next step at once, if the list's object is shown.
    void RemoveBreakPoint();
    // Lets the list that stopped last go on past its break point: its next step runs at once
    // (if its object is shown). Lists destroyed while waiting are dropped first.
    static void RemoveLastBreakPoint();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Shows every element of the group at `index`; a null entry is skipped with a warning.
    void ActivateGroup(int index);
    void ScheduleNextStep();

    int currentIndex = 0;  // the next group to reveal
    RoutineHandle nextStep_{};
};

}  // namespace zr
