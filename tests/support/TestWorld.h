#pragma once
// TestWorld: a headless world for tests. Steps frames on a fixed dt, scripts the pointer,
// captures log lines and gives each test its own temporary data folder.

#include <filesystem>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace zr::test {

// A fresh, empty temporary folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class TestWorld {
  public:
    explicit TestWorld(float dt = 1.0f / 60.0f);

    World world;
    ScriptedInput input;
    LogCapture log;
    TempFolder data;
    float dt;

    // Steps `frames` frames of dt seconds (real time; scaled by world.time.timeScale).
    void Step(int frames = 1);
    // Steps until `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Pointer helpers in window pixels.
    void Press(glm::vec2 position) { input.Down(position); }
    void Drag(glm::vec2 position) { input.MoveTo(position); }
    void Release() { input.Up(); }
};

}  // namespace zr::test
