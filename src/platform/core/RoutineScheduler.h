#pragma once
// RoutineScheduler: runs the timed routines of a world once per frame, after Update.

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zr {

class Component;
struct Time;

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    // Runs the routine up to its first wait; it then resumes from Tick.
    RoutineHandle Start(Component& owner, Routine routine, std::int64_t frame);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // Resumes every routine whose wait is over; routines started this frame wait for the next.
    void Tick(const Time& time);
    int RunningCount() const;
    void Clear();

  private:
    struct Entry {
        RoutineState state;
        const Component* owner = nullptr;
        LifelineWatch ownerLife;
        std::vector<Routine::Handle> stack;  // awaited routines on top of their callers
        std::int64_t lastRunFrame = -1;
        bool stopped = false;
        bool running = false;
    };
    void Run(Entry& entry, std::int64_t frame);
    static void Release(Entry& entry);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Finished entries, reused by Start, and Sweep's buffer: routines in play allocate nothing.
    std::vector<std::unique_ptr<Entry>> spare_;
    std::vector<std::unique_ptr<Entry>> removed_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while Tick walks the entries
};

}  // namespace zr
