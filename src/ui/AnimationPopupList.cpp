#include "ui/AnimationPopupList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "shell/SA.h"

namespace zr {

namespace {
constexpr float kStepSeconds = 0.125f;  // real time between two groups
}  // namespace

void AnimationPopupList::OnEnable() {
    if (onlyAnimationList) {
        ActivateElementOld();
    } else {
        ActivateElement();
    }
}

void AnimationPopupList::OnDisable() {
    // A disabled list must not go on revealing, even while its object stays shown.
    StopRoutine(nextStep_);
    nextStep_ = {};
    if (onlyAnimationList) {
        DisableAllChildrenOld();
        currentIndex = 0;
    } else {
        DisableAllChildren();
    }
}

void AnimationPopupList::ActivateElementOld() {
    if (currentIndex >= static_cast<int>(parentList.childList.size())) return;
    ActivateGroup(currentIndex);
    currentIndex += 1;
    ScheduleNextStep();
}

void AnimationPopupList::ActivateElement() {
    if (currentIndex >= static_cast<int>(parentList.childList.size())) return;
    ChildList& group = parentList.childList[static_cast<std::size_t>(currentIndex)];
    const bool breakPoint = group.isBreakPoint;
    group.activated = true;
    ActivateGroup(currentIndex);
    if (breakPoint) {
        AddBreakPoint();
        LogInfo("ret");
        return;
    }
    currentIndex += 1;
    ScheduleNextStep();
}

void AnimationPopupList::ActivateGroup(int index) {
    for (const Ref<GameObject>& entry :
         parentList.childList[static_cast<std::size_t>(index)].child) {
        if (GameObject* element = entry.Get()) {
            element->SetActive(true);
        } else {
            LogWarning("AnimationPopupList on \"{}\": an entry of group {} is null; skipped",
                       GetGameObject().GetName(), index);
        }
    }
}

void AnimationPopupList::ScheduleNextStep() {
    nextStep_ = StartRoutine(SA::Timer(kStepSeconds, [this] { ActivateElement(); }));
}

void AnimationPopupList::DisableAllChildrenOld() {
    for (const ChildList& group : parentList.childList) {
        for (const Ref<GameObject>& entry : group.child) {
            if (GameObject* element = entry.Get()) element->SetActive(false);
        }
    }
}

void AnimationPopupList::DisableAllChildren() {
    for (const ChildList& group : parentList.childList) {
        if (group.activated) continue;
        for (const Ref<GameObject>& entry : group.child) {
            if (GameObject* element = entry.Get()) element->SetActive(false);
        }
    }
}

void AnimationPopupList::AddBreakPoint() {
    // Shown again while waiting, the list reaches the same break point again: listing it twice
    // would make a later release skip one of its groups.
    const bool listed = std::any_of(breakPoints.begin(), breakPoints.end(),
                                    [this](const Ref<AnimationPopupList>& l) { return l == this; });
    if (!listed) breakPoints.emplace_back(this);
}

void AnimationPopupList::RemoveBreakPoint() {
    if (GetGameObject().ActiveInHierarchy()) ActivateElement();
}

void AnimationPopupList::RemoveLastBreakPoint() {
    while (!breakPoints.empty() && !breakPoints.back())
        breakPoints.pop_back();
    if (breakPoints.empty()) return;
    AnimationPopupList& list = *breakPoints.back();
    // Off the list before it goes on, so that it (or a list it reveals) may wait again.
    breakPoints.pop_back();
    list.currentIndex += 1;
    list.RemoveBreakPoint();
}

}  // namespace zr
