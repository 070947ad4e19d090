#pragma once
// WorldSystem: an engine service that runs at fixed points of the frame (physics, tweens,
// rendering). Frame order: input, fixed steps (FixedUpdate, then FixedStep), Update, routines,
// AfterRoutines, LateUpdate, Render, end of frame.

#include "platform/core/FramePhase.h"

namespace zr {

class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // Where --profile books this system's AfterRoutines time.
    virtual FramePhase AfterRoutinesPhase() const { return FramePhase::Tweens; }
    virtual void FixedStep() {}
    virtual void AfterRoutines() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

}  // namespace zr
