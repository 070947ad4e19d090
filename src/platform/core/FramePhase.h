#pragma once
// FramePhase: the parts of a frame that --profile times, in frame order.

namespace zr {

enum class FramePhase : int {
    Input,       // polling the window or the scripted pointer
    FixedSteps,  // pending Starts, FixedUpdate and physics, with their callbacks
    Update,
    Routines,
    Tweens,
    Ui,  // UI layout and pointer events
    LateUpdate,
    DrawLists,   // building what the camera and the UI show (CPU only)
    GlSubmit,    // handing the draw lists to GL
    EndOfFrame,  // destroys, scene loads
    Present,     // buffer swap (a software renderer draws the frame's pixels here)
    Pacing,      // sleeping out the rest of the frame to hold the target frame rate
    Count
};

const char* FramePhaseName(FramePhase phase);

}  // namespace zr
